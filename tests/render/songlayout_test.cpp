// A song's text laid out into line records: kinds, ranges and heights.
#include "logcapture.h"
#include "songfixture.h"
#include "textmetrics.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>

#include <string_view>
#include <tuple>

namespace {

// "T" title, "S" subtitle, "C" chorus, "B" tab, "G" grid row, "I" image, "P" page break, "-" ordinary line.
QString kindOf(const LineInfo &line)
{
    // The letters are appended in a fixed order, so a record with several flags reads as one
    // string, such as "TP" for a title on a new page; the dash stands only for a record with no
    // flag at all.
    QString kind;
    if (line.title)
        kind += u'T';
    if (line.subtitle)
        kind += u'S';
    if (line.chorus)
        kind += u'C';
    if (line.tab)
        kind += u'B';
    if (line.gridCells)
        kind += u'G';
    if (!line.image.isNull())
        kind += u'I';
    if (line.newPage)
        kind += u'P';
    // An empty string never comes back, so every record adds exactly one entry to the lists that
    // kinds() builds.
    return kind.isEmpty() ? QStringLiteral("-") : kind;
}

} // namespace

// Each test lays out text through the fixture's layOut, then reads the resulting records, fonts
// and chord lists back from the fixture's view.
class SongLayoutTest : public SongFixture
{
protected:
    // Titles start hidden, so the "{title: Test}" line that layOutSong puts first yields no record
    // and the expected lists begin with the body's first line.
    SongLayoutTest() { prefs.setShowTitleSubtitle(false); }

    // A song of this format (it has a title, so it is no tab song) with the body as its text after the title.
    void layOutSong(const QString &body, float width = 400) { layOut(QStringLiteral("{title: Test}\n") + body, width); }

    // One entry per record in the view's order, so a test compares kinds, count and order in a
    // single equality.
    QStringList kinds() const
    {
        QStringList result;
        for (const LineInfo &line : view.lines())
            result.append(kindOf(line));
        return result;
    }
    // textOf, from the fixture, gives the slice of the laid-out text that a record covers; these
    // slices are compared with the expected strings.
    QStringList texts() const
    {
        QStringList result;
        for (const LineInfo &line : view.lines())
            result.append(textOf(line));
        return result;
    }
    // Both heights are measured from the fonts the view chose for the current layout, so they stay
    // correct under zoom or font settings.
    qreal tabLineHeight() const { return TextMetrics(view.tabfont()).height(); }
    // Grid rows are measured in the text font, not the tab font.
    qreal gridRowHeight() const { return TextMetrics(view.textfont()).height(); }
};

// Heights and widths asserted elsewhere are computed from these fonts, so this test fails first
// when the machine resolves fonts differently.
TEST_F(SongLayoutTest, measuresWithTheFontsOfTheProjectsOwnConfiguration)
{
    // Every layout number in these tests holds for these fonts only: a font the machine has besides them
    // (a Noto family taking "monospace", say) must never be seen by a test.
    const QStringList projectFamilies = {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono"),
                                         QStringLiteral("DejaVu Serif")};
    // Each family the font database reports is resolved through QFontInfo, so aliases pass when
    // they map to a project family and fail when they map to anything else.
    for (const QString &family : QFontDatabase::families()) // "Monospace" and the like are names for them
        EXPECT_TRUE(projectFamilies.contains(QFontInfo(QFont(family)).family())) << family.toStdString();
    layOut(QStringLiteral("{title: Song}\nWords\n{sot}\nE|---\n{eot}\n"));
    EXPECT_EQ(QFontInfo(view.textfont()).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(QFontInfo(view.tabfont()).family(), QStringLiteral("DejaVu Sans Mono"));
    // The fixed-pitch system font must resolve to the same mono family that tab lines use.
    EXPECT_EQ(QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family(),
              QStringLiteral("DejaVu Sans Mono"));
}

// Without any text the view still reports a song height of 14 while its widest line stays at zero.
TEST_F(SongLayoutTest, emptyTextHasNoRecords)
{
    layOut(QString());
    EXPECT_TRUE(view.lines().isEmpty());
    EXPECT_EQ(view.heightOfSong(), 14.0f);
    EXPECT_EQ(view.maxwidth(), 0.0f);
}

// The layout depends on the song object as well as on the text: with the fixture's song pointer
// cleared, the same text and width produce no records.
TEST_F(SongLayoutTest, noSongNoRecords)
{
    layOut(QStringLiteral("{title: T}\nla la\n"));
    song.reset();
    view.calcLineInfosForText(text, 400);
    EXPECT_TRUE(view.lines().isEmpty());
}

// Only the indented note survives among the "#" lines, and key or unknown directives add no
// record. Chorus, bridge and block sections all flag their lines as chorus, and the line after
// them is ordinary again.
TEST_F(SongLayoutTest, lineKinds)
{
    layOutSong(QStringLiteral("# note\n # indented note\n{key: G}\n{unknown}\n{soc}\nla\n{eoc}\n{start_of_bridge}\n"
                              "lo\n{end_of_bridge}\n{soblk}\nli\n{eoblk}\nlu\n"));
    EXPECT_EQ(kinds(), (QStringList{"-", "C", "C", "C", "-"}));
    // The texts show which records come from which source lines; section directives vanish and
    // each record keeps its trailing newline.
    EXPECT_EQ(texts(), (QStringList{" # indented note\n", "la\n", "lo\n", "li\n", "lu\n"}));
}

TEST_F(SongLayoutTest, titlesFollowTheSetting)
{
    prefs.setShowTitleSubtitle(true);
    layOut(QStringLiteral("{title: A}\n{subtitle: B}\n{artist: C}\nla\n"));
    // The artist line is counted as a subtitle record.
    EXPECT_EQ(kinds(), (QStringList{"T", "S", "S", "-"}));
    // The title record covers its whole source line: "{title: A}" is 10 characters plus the
    // newline, giving 11.
    EXPECT_EQ(view.lines()[0].range.length, 11);
    EXPECT_GT(view.titlewidth(), 0.0f);

    prefs.setShowTitleSubtitle(false);
    layOut(QStringLiteral("{title: A}\n{subtitle: B}\n{artist: C}\nla\n"));
    EXPECT_EQ(kinds(), (QStringList{"-"}));
}

// Line height depends on which rows a line has. Chords and lyrics stack a chord row over a text
// row, chords alone keep just the chord row, and plain words keep just the text row.
TEST_F(SongLayoutTest, chordsAboveAndInline)
{
    const QString line = QStringLiteral("[C]Hello [G]world\n");
    layOutSong(line + QStringLiteral("[C] [G]\nno chords\n"));
    ASSERT_EQ(view.lines().size(), 3);
    EXPECT_EQ(textOf(0), line);
    EXPECT_FLOAT_EQ(view.lines()[0].height, float(chordRowHeight() + textHeight()));
    EXPECT_FLOAT_EQ(view.lines()[1].height, float(chordRowHeight())); // chords only: no lyric row
    EXPECT_FLOAT_EQ(view.lines()[2].height, float(textHeight()));

    // With in-line chords the chord names sit in the text row, so both kinds of line shrink to one
    // text height.
    prefs.setInlinechords(true);
    layOutSong(line + QStringLiteral("[C] [G]\n"));
    EXPECT_FLOAT_EQ(view.lines()[0].height, float(textHeight()));
    EXPECT_FLOAT_EQ(view.lines()[1].height, float(textHeight()));
}

TEST_F(SongLayoutTest, theChordNamesExistRightAfterTheLayoutAndTheClickAreasNotYet)
{
    // The line mixes chords written as "(Am)", "G|" and "N.C." with a grid whose "." cells hold no
    // chord.
    layOutSong(QStringLiteral("[C]Hello [(Am)]world [G|] [N.C.]\n{sog}\n| F . | D |\n{eog}\n"));
    // Names come in order of first appearance, with the parentheses and bar stripped. "N.C." and
    // the grid's dots are left out, while the grid's F and D join the list.
    EXPECT_EQ(view.uniqueChordNames(), (QStringList{"C", "Am", "G", "F", "D"}));
    EXPECT_TRUE(view.chords().isEmpty()) << "measured, not drawn";
}

// Each record must start exactly where the previous one ended. The last must end at the text's
// length, so wrapping neither drops nor repeats characters.
TEST_F(SongLayoutTest, longLineWrapsWithoutGapsAndContinuationsLoseTheChordRow)
{
    const QString line = QStringLiteral("[C]one two three four five six seven eight nine ten eleven twelve\n");
    layOutSong(QStringLiteral("{soc}\n") + line, 150);
    ASSERT_GE(view.lines().size(), 3);
    qsizetype position = view.lines()[0].range.location;
    for (const LineInfo &record : view.lines()) {
        EXPECT_EQ(record.range.location, position);
        // Continuations of a wrapped chorus line keep the chorus flag.
        EXPECT_TRUE(record.chorus);
        position = record.range.end();
    }
    EXPECT_EQ(position, text.size());
    EXPECT_FLOAT_EQ(view.lines()[0].height, float(chordRowHeight() + textHeight()));
    EXPECT_FLOAT_EQ(view.lines()[1].height, float(textHeight()));
    // The column of 150 leaves 136 for text once the 14 points the tests subtract from each width
    // are taken off.
    EXPECT_LE(view.maxwidth(), 150 - 14);
}

TEST_F(SongLayoutTest, wordWiderThanTheColumnIsBrokenBetweenCharacters)
{
    // It used to be taken whole, running past the column's edge, its end never seen.
    layOutSong(QStringLiteral("Supercalifragilisticexpialidocious yes\n"), 60);
    // The 34-letter word cannot fit 60 points, so at least three records are needed. Joined back
    // together, they must give the line unchanged.
    ASSERT_GE(view.lines().size(), 3);
    QString joined;
    for (const LineInfo &record : view.lines())
        joined += textOf(record);
    EXPECT_EQ(joined, QStringLiteral("Supercalifragilisticexpialidocious yes\n"));
    EXPECT_TRUE(textOf(0).startsWith(QStringLiteral("Super")));
    // No space in the first record means the long word was split on its own, before " yes" could
    // join it.
    EXPECT_FALSE(textOf(0).contains(u' '));
    EXPECT_LE(view.maxwidth(), usableWidth());
}

TEST_F(SongLayoutTest, aRowOfChordsTooWideIsTakenUpToItsFirstBreak)
{
    // Nothing can be broken inside or between chords: the row runs past the column's edge up to the first break of
    // its word, so the chord row keeps the syllable it stands over.
    const QString chords = QStringLiteral("[C][G][Am][F#m7]").repeated(60);
    struct Case
    {
        const char *what;
        QString line;
        QStringList expected;
    };
    // The expected lists show where the first break falls. Another chord or the line's end leaves
    // the row whole. A space or the first lyric letter is taken with the row, and the rest wraps
    // normally, so in the last case "la la" splits again before the second row of chords.
    const Case cases[] = {
        {"chords only", chords + u'\n', {chords + u'\n'}},
        {"then a word", chords + QStringLiteral(" tail\n"), {chords + u' ', QStringLiteral("tail\n")}},
        {"then lyrics", chords + QStringLiteral("lala\n"), {chords + u'l', QStringLiteral("ala\n")}},
        {"never closed", chords + QStringLiteral("[Am\n"), {chords + QStringLiteral("[Am\n")}},
        {"after lyrics", QStringLiteral("la") + chords + u'\n', {QStringLiteral("la"), chords + u'\n'}},
        {"words typed in between",
         chords + QStringLiteral("la la") + chords + u'\n',
         {chords + u'l', QStringLiteral("a "), QStringLiteral("la"), chords + u'\n'}},
    };
    for (const Case &c : cases) {
        layOutSong(c.line, 200);
        EXPECT_EQ(texts(), c.expected) << c.what;
        // The chord row is far wider than the column, proving it was not squeezed to fit.
        EXPECT_GT(view.maxwidth(), 10 * usableWidth()) << c.what;
        // The names are the same in every case, even where a bracket is never closed, so an open
        // "[Am" adds no chord.
        EXPECT_EQ(view.uniqueChordNames(), QStringList({"C", "G", "Am", "F#m7"})) << c.what;
    }
}

TEST_F(SongLayoutTest, tabSectionKeepsLeftPartsAndShowsRestsAfterIt)
{
    // The wide tab line is 84 characters: "e|", 80 dashes, "|" and the newline.
    const QString wide = QStringLiteral("e|") + QString(80, u'-') + QStringLiteral("|\n");
    // The expected texts put the left part of the wide line first and its cut-off rest after the
    // section's other lines. The rest is still a tab record, placed just before the ordinary "la"
    // line.
    layOutSong(QStringLiteral("{sot}\n") + wide + QStringLiteral("\nB|--|\n\n\nG|--|\n{eot}\nla\n"), 300);
    // One blank line after a tab line is passed over; of two, one stays.
    EXPECT_EQ(texts(), (QStringList{wide.left(view.lines()[0].range.length), "B|--|\n", "\n", "G|--|\n",
                                    wide.mid(view.lines()[0].range.length), "la\n"}));
    EXPECT_EQ(kinds(), (QStringList{"B", "B", "B", "B", "B", "-"}));
    // The number that fit is the usable width divided by one dash's width, which holds only
    // because the tab font is fixed-pitch.
    const int fitting = int((300 - 14) / TextMetrics(view.tabfont()).width(QStringLiteral("-")));
    EXPECT_EQ(view.lines()[0].range.length, fitting);
    EXPECT_FLOAT_EQ(view.lines()[4].height, float(tabLineHeight()));
}

TEST_F(SongLayoutTest, tabSectionHiddenWithoutChords)
{
    // With chords hidden the whole tab section disappears, while the lyric line after it stays.
    view.setShowChords(false);
    layOutSong(QStringLiteral("{sot}\ne|--|\n{eot}\nla\n"));
    EXPECT_EQ(texts(), (QStringList{"la\n"}));
}

TEST_F(SongLayoutTest, tabTextOfASongWithoutEndOfTabIsStillShown)
{
    const QString wide = QString(80, u'-');
    // The section is never closed and the last line has no newline. The first line is cut into a
    // left part and a rest, which gives three tab records.
    layOutSong(QStringLiteral("{sot}\ne|") + wide + QStringLiteral("|\nB|--|"), 300);
    EXPECT_EQ(kinds(), (QStringList{"B", "B", "B"}));
    // The second record, "B|--|", runs to the very end of the text even without a newline.
    EXPECT_EQ(view.lines()[1].range.end(), text.size());
    EXPECT_EQ(textOf(2).size() + view.lines()[0].range.length, 84); // the whole first line, its break included
}

TEST_F(SongLayoutTest, sectionsForAUserOrAnInstrument)
{
    // The section is marked for "Vocals" and holds a chord definition, so the test can check both
    // what is shown and what is defined.
    const QString body = QStringLiteral("{sot-Vocals}\ne|--|\n{define: Am 0 x 0 2 2 1 0}\n{eot}\nla\n");
    prefs.setCurrentUser(QStringLiteral("Vocals"));
    layOutSong(body);
    EXPECT_EQ(kinds(), (QStringList{"B", "-"}));

    prefs.setCurrentUser(QStringLiteral("Bass"));
    layOutSong(body);
    EXPECT_EQ(kinds(), (QStringList{"-"}));
    // Hiding the section for another user hides its lines but still registers its chord as
    // temporary.
    ASSERT_EQ(view.tempchords().size(), 1); // defined inside a hidden section all the same
    EXPECT_TRUE(view.tempchords()[0].temp());

    // An instrument titled "Vocals" also shows the section, even though the user is still "Bass".
    prefs.setCurrentInstrumentTitle(QStringLiteral("Vocals"));
    layOutSong(body);
    EXPECT_EQ(kinds(), (QStringList{"B", "-"}));
}

TEST_F(SongLayoutTest, gridCellsAlignInColumnsAndWrappedRowsGrow)
{
    layOutSong(QStringLiteral("{sog}\n| C . | G . |\n| Am | F |\n{eog}\n"));
    ASSERT_EQ(kinds(), (QStringList{"G", "G"}));
    // Both rows keep their cells through the gridCells pointer; the loop bound is the second row's
    // size, so the first must have at least as many cells.
    const QList<GridCell> &first = *view.lines()[0].gridCells;
    const QList<GridCell> &second = *view.lines()[1].gridCells;
    // Cells in the same column get the same width across rows, so columns line up.
    for (qsizetype i = 0; i < second.size(); ++i)
        EXPECT_EQ(first[i].width, second[i].width) << i;
    EXPECT_FLOAT_EQ(view.lines()[0].height, float(gridRowHeight()));

    const QString wide = QStringLiteral("| C . | G . | Am . | F . | C . | G . | Am . | F . |\n");
    layOutSong(QStringLiteral("{sog}\n") + wide + QStringLiteral("{eog}\n"), 120);
    // At 120 points the eight-bar row wraps onto more than two row heights.
    EXPECT_GT(view.lines()[0].height, 2 * gridRowHeight());
    // The height is rounded to a whole number of rows and compared back, so a wrapped row grows by
    // whole row heights only.
    const int rows = qRound(view.lines()[0].height / gridRowHeight());
    EXPECT_FLOAT_EQ(view.lines()[0].height, float(rows * gridRowHeight()));
}

TEST_F(SongLayoutTest, gridOpenAtTheEndStillAlignsAndWraps)
{
    // The last row has no trailing newline, so without "{eog}" the grid ends mid-row at the text's
    // end.
    const QString rows = QStringLiteral("| C . | G . | Am . | F . | C . | G . |\n| Am | F |");
    layOutSong(QStringLiteral("{sog}\n") + rows + QStringLiteral("\n{eog}\n"), 120);
    const QList<LineInfo> closed = view.lines();
    layOutSong(QStringLiteral("{sog}\n") + rows, 120);
    ASSERT_EQ(view.lines().size(), closed.size());
    for (qsizetype i = 0; i < closed.size(); ++i) {
        EXPECT_EQ(view.lines()[i].height, closed[i].height) << i;
        // Comparing the second cell of each row assumes every row has at least two cells.
        EXPECT_EQ((*view.lines()[i].gridCells)[1].width, (*closed[i].gridCells)[1].width) << i;
    }
    EXPECT_GT(view.lines()[0].height, gridRowHeight());
}

TEST_F(SongLayoutTest, imagesBesideTheSongFile)
{
    QTemporaryDir folder;
    QImage wide(800, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(folder.filePath(QStringLiteral("pic.png"))));
    QImage small(50, 20, QImage::Format_RGB32);
    small.fill(Qt::blue);
    ASSERT_TRUE(small.save(folder.filePath(QStringLiteral("small.png"))));

    LogCapture log;
    // Four image directives: two files that exist, one missing, and one written without "src=".
    text = QStringLiteral("{title: T}\n{image: src=\"pic.png\"}\n{image: src=\"small.png\"}\n"
                          "{image: src=\"missing.png\"}\n{image: pic.png}\n");
    // A fresh song is built here instead of calling layOut so that its path can be set before
    // laying out; relative image sources resolve from the song file's folder.
    song = std::make_shared<Song>();
    song->setText(text);
    song->setPath(folder.filePath(QStringLiteral("song.pro")));
    view.calcLineInfosForText(text, 400);
    // The four directives give three records, of which only the first two are images.
    EXPECT_EQ(kinds(), (QStringList{"I", "I", "-"}));
    // The 800-point-wide image is scaled to the usable width of 386 (400 less 14), so its height
    // becomes 100 × 386 / 800, which is 48.25.
    EXPECT_FLOAT_EQ(view.lines()[0].height, 100.0f * 386 / 800); // scaled to the usable width
    // An image narrower than the column keeps its own height of 20.
    EXPECT_FLOAT_EQ(view.lines()[1].height, 20.0f);
    // An image record covers no characters of the text.
    EXPECT_EQ(view.lines()[0].range.length, 0);
    EXPECT_FLOAT_EQ(view.maxwidth(), 386.0f);
    // The missing file is reported by its local-file URL.
    EXPECT_TRUE(log.hasLineStartingWith(
        QStringLiteral("Image %1 not found").arg(QUrl::fromLocalFile(folder.filePath("missing.png")).toString())));
}

TEST_F(SongLayoutTest, imagesOfASongWithoutFileComeFromTheSongFolderAndCategory)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("Live"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("Live/pic.png"))));
    // For a song with no file, images are looked up in the song folder's subfolder named after the
    // current category, here "Live/pic.png".
    prefs.setSongDirectoryPath(folder.path());
    prefs.setCurrentCategory(QStringLiteral("Live"));
    layOutSong(QStringLiteral("{image: src=\"pic.png\"}\n"));
    EXPECT_EQ(kinds(), (QStringList{"I"}));
}

TEST_F(SongLayoutTest, imageSourcesAreLocalFilesOnly)
{
    LogCapture log;
    // A web address is treated as a file that cannot be found: no image record appears, the lyric
    // line stays, and the address is logged.
    layOutSong(QStringLiteral("{image: src=\"http://example.org/pic.png\"}\nla\n"));
    EXPECT_EQ(kinds(), (QStringList{"-"}));
    EXPECT_TRUE(log.hasLineStartingWith(QStringLiteral("Image http://example.org/pic.png not found")));
}

TEST_F(SongLayoutTest, pausesSitBelowTheLinesBeforeThem)
{
    // Of the six pause directives, only those with a positive value are kept. Zero, negative and
    // empty values are dropped, and none of the directives adds a record.
    layOutSong(QStringLiteral("one\n[C]two\nthree\n{pause: 2.5}\n{pause: 0}\n{pause: -3}\n{pause:}\nfour\n"
                              "{pause: 1}\n"));
    ASSERT_EQ(view.pauses().size(), 2);
    EXPECT_DOUBLE_EQ(view.pauses()[0].pause_s, 2.5);
    // A pause's position is the sum of the heights of the records above it. Here that is the three
    // lines before the first pause, the chord line being taller.
    EXPECT_DOUBLE_EQ(view.pauses()[0].position,
                     double(view.lines()[0].height) + view.lines()[1].height + view.lines()[2].height);
    // A pause after the last lyric line is recorded too.
    EXPECT_DOUBLE_EQ(view.pauses()[1].pause_s, 1.0);
}

TEST_F(SongLayoutTest, pageBreaksOnlyWhilePrinting)
{
    // On screen "{new_page}" adds no record.
    layOutSong(QStringLiteral("one\n{new_page}\ntwo\n"));
    EXPECT_EQ(kinds(), (QStringList{"-", "-"}));
    view.setPrinting(true);
    layOutSong(QStringLiteral("one\n{new_page}\ntwo\n"));
    EXPECT_EQ(kinds(), (QStringList{"-", "P", "-"}));
    // While printing, the break is its own record of height zero, so it moves nothing down on the
    // page.
    EXPECT_EQ(view.lines()[1].height, 0.0f);
}

TEST_F(SongLayoutTest, heightsAreWholePointsWhilePrinting)
{
    view.setPrinting(true);
    // The wrapped grid row and the chord line are included, because their heights are sums or
    // multiples that could otherwise end in fractions.
    layOutSong(QStringLiteral("[C]one\ntwo\n{sog}\n| C . | G . | Am . | F . | C . | G . |\n{eog}\n"), 120);
    for (const LineInfo &line : view.lines())
        EXPECT_EQ(line.height, std::round(line.height));
}

TEST_F(SongLayoutTest, commentsForAUserOrInstrument)
{
    // The second comment has text after it, and the capo line is a directive shown as a record.
    const QString body = QStringLiteral("{c-Vocals: hello}\n{c-Vocals: hello} more\n{c: all}\n{capo: 2}\n");
    prefs.setCurrentUser(QStringLiteral("Vocals"));
    layOutSong(body);
    // For the named user all four lines give records.
    EXPECT_EQ(view.lines().size(), 4);
    prefs.setCurrentUser(QStringLiteral("Drums"));
    layOutSong(body);
    // For another user only the line holding nothing but the user's comment disappears. The same
    // comment followed by more words stays as ordinary text.
    EXPECT_EQ(texts(), (QStringList{"{c-Vocals: hello} more\n", "{c: all}\n", "{capo: 2}\n"}));
}

TEST_F(SongLayoutTest, temporaryChords)
{
    // A font directive, two definitions (one for Guitar only) and a definition that cannot be
    // read.
    const QString body =
        QStringLiteral("{chordfont: 12}\n{define: Am 0 x 0 2 2 1 0}\n{define-Guitar: D 0 x x 0 2 3 2}\n"
                       "{define: nonsense}\n");
    layOutSong(body);
    // None of these lines adds a record.
    EXPECT_TRUE(view.lines().isEmpty());
    QStringList titles;
    for (const Chord &chord : view.tempchords())
        titles.append(chord.title());
    // The unreadable definition is skipped, and with the default instrument the Guitar definition
    // counts.
    EXPECT_EQ(titles, (QStringList{"Am", "D"}));

    prefs.setCurrentInstrumentTitle(QStringLiteral("Ukulele"));
    layOutSong(body);
    // Under another instrument the Guitar-only chord is dropped.
    EXPECT_EQ(view.tempchords().size(), 1);
    ASSERT_TRUE(view.chordForName(QStringLiteral("Am")));
    EXPECT_EQ(view.chordForName(QStringLiteral("Am"))->title(), QStringLiteral("Am"));
    // Titles are matched case-sensitively, so "am" does not find "Am".
    EXPECT_FALSE(view.tempChordForTitle(QStringLiteral("am")));
}

TEST_F(SongLayoutTest, aChordDefinedTwiceIsFoundAsFirstDefined)
{
    // The second definition differs only in its first number, so the two chords compare unequal.
    layOutSong(QStringLiteral("{define: Am 0 x 0 2 2 1 0}\n{define: Am 5 x 0 2 2 1 0}\n"));
    ASSERT_EQ(view.tempchords().size(), 2);
    ASSERT_FALSE(view.tempchords()[0] == view.tempchords()[1]);
    ASSERT_TRUE(view.tempChordForTitle(QStringLiteral("Am")));
    // Both definitions are kept, and a lookup by title returns the earlier one.
    EXPECT_TRUE(*view.tempChordForTitle(QStringLiteral("Am")) == view.tempchords()[0]);

    layOutSong(QStringLiteral("{define: D 0 x x 0 2 3 2}\n"));
    EXPECT_FALSE(view.tempChordForTitle(QStringLiteral("Am"))) << "a new layout forgets the last one's chords";
    EXPECT_TRUE(view.tempChordForTitle(QStringLiteral("D")));
}

TEST_F(SongLayoutTest, rightToLeftSong)
{
    LogCapture log;
    // Hebrew lyrics switch the view to right-to-left, and the switch is logged.
    layOutSong(QStringLiteral("[Am]שלום [G]עליכם\n"));
    EXPECT_TRUE(view.rightToLeft());
    EXPECT_TRUE(log.lines().contains(QStringLiteral("Right-to-left text")));
    layOutSong(QStringLiteral("[Am]Hello\n"));
    // The next layout sets the direction again from the new text instead of keeping the old one.
    EXPECT_FALSE(view.rightToLeft());
}

TEST_F(SongLayoutTest, layoutIsTheSameEveryTime)
{
    // A highlight section and a title left open at the end must not leak into the next pass.
    prefs.setShowTitleSubtitle(true);
    // The subtitle comes before the title, and the highlight section is never closed, so both stay
    // open at the end of the first pass.
    const QString songText = QStringLiteral("{subtitle: Sub}\n{title: A rather long title for a narrow column}\n"
                                            "la {soh}highlighted words that wrap around\n");
    layOut(songText, 160);
    const QList<LineInfo> first = view.lines();
    const float firstTitleWidth = view.titlewidth();
    layOut(songText, 160);
    ASSERT_EQ(view.lines().size(), first.size());
    for (qsizetype i = 0; i < first.size(); ++i) {
        // Starts and heights of every record must match the first pass exactly, and the title's
        // width too.
        EXPECT_EQ(view.lines()[i].range.location, first[i].range.location) << i;
        EXPECT_EQ(view.lines()[i].height, first[i].height) << i;
    }
    EXPECT_EQ(view.titlewidth(), firstTitleWidth);
}

TEST_F(SongLayoutTest, longSongsAreNeverCut)
{
    QString body;
    // Twelve thousand one-line records, well past any size the layout might cap.
    for (int i = 0; i < 12000; ++i)
        body += QStringLiteral("line %1\n").arg(i);
    LogCapture log;
    layOutSong(body);
    EXPECT_EQ(view.lines().size(), 12000);
    // A cut song would show as a missing record count or as an error line in the log.
    EXPECT_FALSE(log.hasLineStartingWith(QStringLiteral("internal ERROR")));
}

TEST_F(SongLayoutTest, settingsForDisplayComeFromTheApplication)
{
    // A private copy of the settings changes fonts and options, never the current user or the chord names.
    Prefs privateCopy;
    privateCopy.setCurrentUser(QStringLiteral("Vocals"));
    privateCopy.setShowTitleSubtitle(false);
    privateCopy.setShowChordDiagrams(true);
    privateCopy.setLatinChords(true);
    privateCopy.setInlinechords(true);
    *privateCopy.textfontprefs() = *prefs.textfontprefs();
    *privateCopy.chordfontprefs() = *prefs.chordfontprefs();
    // From here on the view reads its fonts and options from the private copy instead of the
    // fixture's settings.
    view.setPrefs(&privateCopy);
    layOutSong(QStringLiteral("{c-Vocals: hi}\n[C]la\n"));
    // The comment for "Vocals" stays hidden even though the private copy's user is "Vocals", so
    // the user is taken from the application's settings.
    EXPECT_EQ(texts(), (QStringList{"[C]la\n"}));
    EXPECT_TRUE(view.inlinechords());
    // The private copy asks for Latin chord names, but "C" stays "C", so chord naming also follows
    // the application.
    EXPECT_EQ(view.displayChordName(QStringLiteral("C")), QStringLiteral("C"));
    privateCopy.setInlinechords(false);
    layOutSong(QStringLiteral("[C]la\n"));
    EXPECT_FLOAT_EQ(view.lines()[0].height, float(chordRowHeight() + textHeight())); // names, not diagrams
}

// Print auto-zoom passes over a zoom that these heights show too large without laying the song out there: they
// must be the very heights a layout at that zoom gives, or it could choose another zoom.
TEST_F(SongLayoutTest, LinesAtAnotherZoomHaveTheHeightsALayoutThereGives)
{
    prefs.setShowTitleSubtitle(true);
    const QString songText = QStringLiteral("{title: A Title Long Enough To Be Made Smaller In A Narrow Column}\n"
                                            "{subtitle: Someone}\n"
                                            "[C]Words under [G]chords\n"
                                            "Words alone\n"
                                            "[Am] [F]\n"
                                            "\n"
                                            "{c: A comment}\n"
                                            "Words {ci: in-line comment} and [D]more\n"
                                            "{soc}\n[D]In the [E]chorus\n{eoc}\n"
                                            "{soh}[C]Highlighted{eoh} words\n"
                                            "{sot}\ne|---0---|\n{eot}\n"
                                            "{new_page}\n"
                                            "Last line\n");
    struct Case
    {
        const char *name;
        bool printing;
        bool lyrics;
        bool inlineChords;
        bool diagrams;
    };
    const Case cases[] = {
        {"printing", true, true, false, false},      {"on screen", false, true, false, false},
        {"chords only", true, false, false, false},  {"in-line chords", true, true, true, false},
        {"chord diagrams", true, true, false, true},
    };
    for (const Case &c : cases) {
        view.setPrinting(c.printing);
        view.setShowLyrics(c.lyrics);
        prefs.setInlinechords(c.inlineChords);
        prefs.setShowChordDiagrams(c.diagrams);
        // Three zooms are tried for every case, each with half the width of the first layout.
        for (const float zoom : {0.93f, 0.71f, 0.52f}) {
            const float width = 555.0f / 2;
            // Each round first lays out at zoom 1 and full width, so linesAtZoom always measures
            // from a layout made at another zoom and width.
            view.setZoomScale(1.0f);
            layOut(songText, 555);
            const QList<LineInfo> before = view.lines();
            view.setZoomScale(zoom);
            const std::optional<LinesAtZoom> measured = view.linesAtZoom(text, width);
            // Measuring must leave the view's own records untouched.
            EXPECT_EQ(view.lines().size(), before.size()) << c.name << " keeps its layout";
            // A real layout at the new zoom and width serves as the reference for the measured
            // records.
            view.calcLineInfosForText(text, width);
            ASSERT_TRUE(measured) << c.name << " at " << zoom;
            ASSERT_EQ(measured->lines.size(), view.lines().size()) << c.name << " at " << zoom;
            for (qsizetype i = 0; i < measured->lines.size(); ++i) {
                const LineInfo &line = measured->lines.at(i);
                // Ranges and heights are compared exactly rather than nearly, because auto-zoom
                // decides on these very numbers.
                EXPECT_EQ(line.range, view.lines().at(i).range) << c.name << " at " << zoom << " line " << i;
                EXPECT_EQ(line.height, view.lines().at(i).height) << c.name << " at " << zoom << " line " << i;
            }
        }
    }
}

// Print auto-zoom takes the lines it measured at the zoom it keeps as the song's layout there: they must be the
// layout there, or the printed page would change.
TEST_F(SongLayoutTest, LinesTakenAtAnotherZoomAreTheLayoutThere)
{
    prefs.setShowTitleSubtitle(true);
    view.setPrinting(true);
    const QString songText = QStringLiteral("{title: A Title Long Enough To Be Made Smaller In A Narrow Column}\n"
                                            "{subtitle: Someone}\n"
                                            "[C]Words under [G]chords\n"
                                            "{pause: 2}\n"
                                            "{soc}\n[D]In the [E]chorus\n{eoc}\n"
                                            "{soh}[C]Highlighted{eoh} words\n"
                                            "{sot}\ne|---0---|\n{eot}\n"
                                            "Last line\n");
    const float width = 555.0f / 2;
    for (const float zoom : {0.93f, 0.52f}) {
        view.setZoomScale(1.0f);
        layOut(songText, 555);
        view.setZoomScale(zoom);
        std::optional<LinesAtZoom> measured = view.linesAtZoom(text, width);
        ASSERT_TRUE(measured) << zoom;
        // The measured lines are moved in, so they cannot be used again afterwards.
        ASSERT_TRUE(view.takeLinesAtZoom(text, std::move(*measured))) << zoom;
        // The taken layout is copied before the reference layout below overwrites the view.
        const QList<LineInfo> taken = view.lines();
        const QList<PauseInfo> pauses = view.pauses();
        const float maxwidth = view.maxwidth();
        const float titlewidth = view.titlewidth();
        const float titlefontsize = view.titlefontsize();
        const QList<QFont> fonts = {view.textfont(), view.chordfont(), view.commentfont(), view.tabfont(),
                                    view.highlightfont()};

        view.calcLineInfosForText(text, width);
        ASSERT_EQ(taken.size(), view.lines().size()) << zoom;
        for (qsizetype i = 0; i < taken.size(); ++i) {
            const LineInfo &mine = taken[i];
            const LineInfo &laidOut = view.lines()[i];
            EXPECT_EQ(kindOf(mine), kindOf(laidOut)) << zoom << " line " << i;
            EXPECT_EQ(mine.range, laidOut.range) << zoom << " line " << i;
            EXPECT_EQ(mine.height, laidOut.height) << zoom << " line " << i;
            // Beyond range and height, each record's row and highlight flags must match too, since
            // drawing depends on them.
            EXPECT_EQ(std::tuple(mine.chordRow, mine.wordRow, mine.broken, mine.highlight),
                      std::tuple(laidOut.chordRow, laidOut.wordRow, laidOut.broken, laidOut.highlight))
                << zoom << " line " << i;
            EXPECT_EQ(mine.highlightcolor, laidOut.highlightcolor) << zoom << " line " << i;
            EXPECT_EQ(mine.titlefontsize, laidOut.titlefontsize) << zoom << " line " << i;
        }
        ASSERT_EQ(pauses.size(), 1);
        EXPECT_EQ(pauses[0].position, view.pauses()[0].position) << zoom;
        EXPECT_EQ(titlewidth, view.titlewidth()) << zoom;
        EXPECT_EQ(titlefontsize, view.titlefontsize()) << zoom;
        EXPECT_EQ(fonts, (QList<QFont>{view.textfont(), view.chordfont(), view.commentfont(), view.tabfont(),
                                       view.highlightfont()}))
            << zoom;
        // The taken widest line need only be at least the real one, as it bounds the widest line
        // rather than measuring it.
        EXPECT_GE(maxwidth, view.maxwidth()) << zoom << " bounds the widest line";
    }
}

TEST_F(SongLayoutTest, LinesAreNotTakenAtAnotherZoomOrWhereDrawingNeedsTheWidestLine)
{
    const QString body = QStringLiteral("{soc}\n[D]In the [E]chorus\n{eoc}\n");
    struct Case
    {
        const char *name;
        int chorusMarker;
        float takenAt;
    };
    // A shaded chorus (marker 2) needs the widest line to draw. The zoom may also change after
    // measuring, or a layout may be made after it; any of these refuses the measured lines.
    const Case cases[] = {
        {"a chorus with a bar", 0, 0.8f},
        {"a shaded chorus, as wide as the widest line", 2, 0.8f},
        {"another zoom than measured", 0, 0.7f},
        {"a layout made after measuring", 0, 0.8f},
    };
    for (const Case &c : cases) {
        prefs.setChorusMarker(c.chorusMarker);
        view.setZoomScale(1.0f);
        layOutSong(body);
        const QList<double> before = view.lineHeights();
        view.setZoomScale(0.8f);
        std::optional<LinesAtZoom> measured = view.linesAtZoom(text, 400);
        ASSERT_TRUE(measured) << c.name;
        // Measurement always happens at 0.8; the zoom set here is the one in force when the lines
        // are offered.
        view.setZoomScale(c.takenAt);
        const bool laidOutAgain = std::string_view(c.name) == "a layout made after measuring";
        if (laidOutAgain)
            view.calcLineInfosForText(text, 400);
        // Only the plain chorus bar, offered at the measured zoom with no layout in between, is
        // accepted.
        const bool expected = c.chorusMarker != 2 && c.takenAt == 0.8f && !laidOutAgain;
        EXPECT_EQ(view.takeLinesAtZoom(text, std::move(*measured)), expected) << c.name;
        // A refusal with no new layout in between must leave the heights from the zoom-1 layout
        // unchanged.
        if (!expected && !laidOutAgain) {
            EXPECT_EQ(view.lineHeights(), before) << c.name << " keeps its layout";
        }
    }
}

TEST_F(SongLayoutTest, LinesAtAnotherZoomAreNotMeasuredWhereALineMightWrapDifferently)
{
    const QString wide = QStringLiteral("[C]A line of words wide enough to fill a column");
    struct Case
    {
        const char *name;
        QString body;
        float width;
    };
    // Every case would change its wrapping when the width is halved: a line already broken at 150,
    // a line that fits 400 but not 200, a tab line cut at the edge, and a grid row.
    const Case cases[] = {
        {"a line broken over records", wide, 150},
        {"a line that would not fit the narrower width", wide, 400},
        {"a tab line cut at the column's edge", QStringLiteral("{sot}\ne|---0---3---5---7---8---10---12---|\n{eot}\n"),
         150},
        {"a grid row", QStringLiteral("{sog}\n| C . | G . |\n{eog}\n"), 400},
    };
    for (const Case &c : cases) {
        view.setZoomScale(1.0f);
        layOutSong(c.body, c.width);
        view.setZoomScale(0.9f);
        // For any of these the measurement gives no result, leaving the caller to lay the song out
        // at that zoom.
        EXPECT_FALSE(view.linesAtZoom(text, c.width / 2)) << c.name;
    }
}
