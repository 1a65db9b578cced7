// Songs of hostile shapes at a size asked for.
#include "hostilesongs.h"

#include <QStringList>

namespace {

// Made on first use: benchmarks name themselves after the shapes while static objects are still being made.
const QStringList &chords()
{
    // Nine chords, picked by piece number modulo their count: piece 10 gets "G".
    static const QStringList chords = {QStringLiteral("C"),  QStringLiteral("G"),    QStringLiteral("Am"),
                                       QStringLiteral("F"),  QStringLiteral("D7"),   QStringLiteral("Em"),
                                       QStringLiteral("Bb"), QStringLiteral("F#m7"), QStringLiteral("G/B")};
    return chords;
}

// The title line, then pieces made by `piece` (given their number) until the text reaches the size.
template <typename Piece> QString song(qsizetype size, Piece piece)
{
    QString text = QStringLiteral("{title: Shape}\n");
    // Pieces are added while the text is still shorter than size, so the result overshoots by at
    // most one piece.
    for (qsizetype i = 0; text.size() < size; ++i)
        text += piece(i, chords()[i % chords().size()]);
    return text;
}

} // namespace

// Every shape but the single wrapped word is built by song(); that one is "[C]" and size letters
// x, so it exceeds size by the title and the chord. The "{c" and "{c-" pieces hold no line break,
// so those shapes are one long line of openings.
QList<HostileSongs::Shape> HostileSongs::all(qsizetype size)
{
    // Grows with size so that the names, not only their number, scale: size 4000 gives 100
    // repeats, 200 units added to each name.
    const QString longName = QStringLiteral("m7").repeated(size / 40);
    return {
        {"one line of chords", song(size, [](qsizetype, const QString &chord) { return u'[' + chord + u']'; })},
        {"one lyric line with chords",
         song(size,
              [](qsizetype i, const QString &chord) {
                  // Every third piece, where i is divisible by 3, splits "Hello" as "Hel-lo"; the
                  // others leave it whole.
                  return QStringLiteral("[%1]Hel%2lo wor[Em]ld, ").arg(chord, i % 3 ? QString() : QStringLiteral("-"));
              })},
        {"short lines",
         song(size, [](qsizetype, const QString &chord) { return QStringLiteral("[%1]La la [G]la\n").arg(chord); })},
        {"mixed line ends",
         song(size,
              [](qsizetype i, const QString &chord) {
                  // Cycling by i % 3 puts "\r\n", "\r" and "\n" next to one another throughout the
                  // text.
                  static const char *const ends[] = {"\r\n", "\r", "\n"};
                  return QStringLiteral("[%1]Line %2%3").arg(chord).arg(i).arg(QLatin1String(ends[i % 3]));
              })},
        {"a chorus never ended",
         song(size, [](qsizetype,
                       const QString &chord) { return QStringLiteral("{start_of_chorus}\n[%1]La la\n").arg(chord); })},
        {"very long chord names",
         song(size,
              [&](qsizetype, const QString &chord) { return QStringLiteral("[%1%2]word ").arg(chord, longName); })},
        {"one word wrapped over many rows", QStringLiteral("{title: Shape}\n[C]") + QString(size, u'x')},
        {"unfinished comment directives", song(size, [](qsizetype, const QString &) { return QStringLiteral("{c"); })},
        {"unfinished user comment directives",
         song(size, [](qsizetype, const QString &) { return QStringLiteral("{c-"); })},
        {"highlights of their own colour on one line",
         song(size,
              [](qsizetype, const QString &chord) { return QStringLiteral("{soh #FFCC00}[%1]la{eoh} ").arg(chord); })},
        {"comment lines",
         song(size, [](qsizetype i, const QString &) { return QStringLiteral("{c: Verse %1}\n").arg(i); })},
        {"directives", song(size,
                            [](qsizetype i, const QString &chord) {
                                // Each piece opens a grid with {sog} and never closes it, and uses
                                // the piece's chord both in brackets and in the first grid cell.
                                return QStringLiteral(
                                           "{define: Am base-fret 1 frets x 0 2 2 1 0}\n{c: Verse %1}\n{pause: 1}\n"
                                           "{soh}[%2]La {eoh}[Am]la\n{sog}\n| %2 . | G |\n")
                                    .arg(i)
                                    .arg(chord);
                            })},
    };
}
