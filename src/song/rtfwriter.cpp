// Our own small RTF writer.
#include "rtfwriter.h"

#include "attributedtext.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

// The fonts and colours a document uses, numbered in first-use order as the RTF tables list them, and the
// openings of its runs' groups.
class RtfTables
{
public:
    explicit RtfTables(const AttributedText &text)
        : m_text(text)
    {
        m_fonts.append(AttributedText::defaultFont().family());
    }

    // The opening of a run's group, up to its text. Made once per set of attributes: a song's runs take turns
    // among a few.
    const QByteArray &groupStart(const AttributedText::Run &run);

    int fontIndex(const QFont &font) { return indexOf(m_fonts, font.family()); }
    // Colour 0 is the reader's default; the table starts with an empty entry for it.
    int colorIndex(const QColor &color)
    {
        return color.isValid() ? indexOf(m_colors, color.name(QColor::HexRgb)) + 1 : 0;
    }

    QByteArray header() const
    {
        QByteArray out("{\\fonttbl");
        for (qsizetype i = 0; i < m_fonts.size(); ++i) {
            QString family = m_fonts[i];
            family.remove(u';'); // a semicolon would end the table entry
            out += "{\\f" + QByteArray::number(i) + "\\fnil " + RtfWriter::escapedText(family) + ";}";
        }
        out += "}\n{\\colortbl;";
        for (const QString &name : m_colors) {
            const QColor color(name);
            out += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green()) +
                   "\\blue" + QByteArray::number(color.blue()) + ";";
        }
        out += "}\n";
        return out;
    }

private:
    static int indexOf(QStringList &list, const QString &value)
    {
        qsizetype index = list.indexOf(value);
        if (index < 0) {
            index = list.size();
            list.append(value);
        }
        return int(index);
    }

    const AttributedText &m_text;
    QStringList m_fonts;
    QStringList m_colors;
    // The opening of each of the text's sets of attributes, by their index; empty until a run asks.
    QList<QByteArray> m_groupStarts;
};

// Half-points, as RTF counts font sizes.
int halfPoints(const QFont &font)
{
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
    return points > 0 ? int(std::lround(points * 2)) : 24;
}

// The longest escape of one UTF-16 unit: "\\u-32768?".
constexpr qsizetype kLongestEscape = 9;

// Writes the unit as it stands in an RTF group from `to` on; answers the end of what it wrote.
char *writeEscaped(char *to, char16_t unit)
{
    if (unit == u'\\' || unit == u'{' || unit == u'}') {
        *to++ = '\\';
        *to++ = char(unit);
    } else if (unit == u'\t') {
        to = std::copy_n("\\tab ", 5, to);
    } else if (unit >= 0x20 && unit < 0x7f) {
        *to++ = char(unit);
    } else {
        // RTF numbers are signed 16-bit: units above 32767 are written negative.
        *to++ = '\\';
        *to++ = 'u';
        to = std::to_chars(to, to + 6, int(qint16(unit))).ptr;
        *to++ = '?';
    }
    return to;
}

void appendEscaped(QByteArray &out, QStringView text)
{
    // Written straight into room for the longest escapes, then cut to what was written: the whole text of a song
    // goes through here unit by unit, and appending each piece on its own costs several times the writing.
    const qsizetype start = out.size();
    out.resize(start + text.size() * kLongestEscape);
    char *end = out.data() + start;
    for (const QChar c : text)
        end = writeEscaped(end, c.unicode());
    out.truncate(end - out.data());
}

const QByteArray &RtfTables::groupStart(const AttributedText::Run &run)
{
    if (m_groupStarts.size() <= run.attributes)
        m_groupStarts.resize(run.attributes + 1);
    QByteArray &start = m_groupStarts[run.attributes];
    if (!start.isEmpty())
        return start;
    const AttributedText::Attributes &attributes = m_text.attributesOf(run);
    const QFont &font = attributes.font ? *attributes.font : AttributedText::defaultFont();
    start = "{\\f" + QByteArray::number(fontIndex(font)) + "\\fs" + QByteArray::number(halfPoints(font));
    if (font.bold())
        start += "\\b";
    if (font.italic())
        start += "\\i";
    start += "\\cf" + QByteArray::number(colorIndex(attributes.color)) + ' ';
    return start;
}

void appendRunGroup(QByteArray &out, const AttributedText::Run &run, QStringView text, RtfTables &tables)
{
    out += tables.groupStart(run);
    appendEscaped(out, text);
    out += '}';
}

// The run holds more than line breaks: some of its text is written in a group of its attributes.
bool writesGroup(const AttributedText::Run &run)
{
    return std::any_of(run.text.cbegin(), run.text.cend(), [](QChar c) { return c != u'\n'; });
}

const char *paragraphStart(bool centred)
{
    return centred ? "\\pard\\qc " : "\\pard\\ql ";
}

} // namespace

QByteArray RtfWriter::escapedText(const QString &text)
{
    QByteArray out;
    appendEscaped(out, text);
    return out;
}

QByteArray RtfWriter::rtfFromAttributedText(const AttributedText &text)
{
    // The tables come first in the document but are known only once every run's attributes are: a first pass
    // numbers them and gives the least size of the document, so that the runs are written straight into it rather
    // than into a body copied behind the tables (a song of a million runs writes tens of megabytes).
    RtfTables tables(text);
    qsizetype size = 0;
    for (const AttributedText::Run &run : text.runs()) {
        if (writesGroup(run))
            size += tables.groupStart(run).size() + 1;
        size += run.text.size();
    }
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n" + tables.header();
    out.reserve(out.size() + size + 2);
    bool atParagraphStart = true;
    for (const AttributedText::Run &run : text.runs()) {
        bool first = true;
        for (const QStringView line : QStringView(run.text).tokenize(u'\n')) {
            if (!first) {
                out += "\\par\n";
                atParagraphStart = true;
            }
            first = false;
            if (line.isEmpty())
                continue;
            if (atParagraphStart)
                out += paragraphStart(text.attributesOf(run).centred);
            atParagraphStart = false;
            appendRunGroup(out, run, line, tables);
        }
    }
    out += "}\n";
    return out;
}
