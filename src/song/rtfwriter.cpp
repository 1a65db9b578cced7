// Our own small RTF writer.
#include "rtfwriter.h"

#include "attributedtext.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

// The fonts and colours a document uses, numbered in first-use order as the RTF tables list them, and the
// openings of its runs' groups.
class RtfTables
{
public:
    // The opening of a run's group, up to its text. Made once per set of attributes: a song's runs take turns
    // among a few.
    const QByteArray &groupStart(const AttributedText::Run &run);

    RtfTables() { m_fonts.append(AttributedText::defaultFont().family()); }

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

    QStringList m_fonts;
    QStringList m_colors;
    // Runs without text, each with the opening of its attributes.
    QList<std::pair<AttributedText::Run, QByteArray>> m_groupStarts;
};

// Half-points, as RTF counts font sizes.
int halfPoints(const QFont &font)
{
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
    return points > 0 ? int(std::lround(points * 2)) : 24;
}

// Numbers are written straight into the document: a song of many short runs writes several per run.
void appendNumber(QByteArray &out, int number)
{
    char digits[16];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), number);
    out.append(digits, written.ptr - digits);
}

void appendEscaped(QByteArray &out, QStringView text)
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out += '\\';
            out += char(unit);
        } else if (unit == u'\t') {
            out += "\\tab ";
        } else if (unit >= 0x20 && unit < 0x7f) {
            out += char(unit);
        } else {
            // RTF numbers are signed 16-bit: units above 32767 are written negative.
            out += "\\u";
            appendNumber(out, int(qint16(unit)));
            out += '?';
        }
    }
}

const QByteArray &RtfTables::groupStart(const AttributedText::Run &run)
{
    for (const auto &[attributes, start] : m_groupStarts) {
        if (attributes.sameAttributes(run))
            return start;
    }
    const QFont &font = run.font ? *run.font : AttributedText::defaultFont();
    QByteArray start = "{\\f";
    appendNumber(start, fontIndex(font));
    start += "\\fs";
    appendNumber(start, halfPoints(font));
    if (font.bold())
        start += "\\b";
    if (font.italic())
        start += "\\i";
    start += "\\cf";
    appendNumber(start, colorIndex(run.color));
    start += ' ';
    m_groupStarts.append({AttributedText::Run{QString(), run.font, run.color, run.centred}, start});
    return m_groupStarts.back().second;
}

void appendRunGroup(QByteArray &out, const AttributedText::Run &run, QStringView text, RtfTables &tables)
{
    out += tables.groupStart(run);
    appendEscaped(out, text);
    out += '}';
}

const char *paragraphStart(bool centred)
{
    return centred ? "\\pard\\qc " : "\\pard\\ql ";
}

} // namespace

QByteArray RtfWriter::escapedText(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

QByteArray RtfWriter::rtfFromAttributedText(const AttributedText &text)
{
    RtfTables tables;
    QByteArray body;
    bool atParagraphStart = true;
    for (const AttributedText::Run &run : text.runs()) {
        bool first = true;
        for (const QStringView line : QStringView(run.text).tokenize(u'\n')) {
            if (!first) {
                body += "\\par\n";
                atParagraphStart = true;
            }
            first = false;
            if (line.isEmpty())
                continue;
            if (atParagraphStart)
                body += paragraphStart(run.centred);
            atParagraphStart = false;
            appendRunGroup(body, run, line, tables);
        }
    }
    // The tables come first in the document but are known only once every run is written.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n" + tables.header() + body + "}\n";
}
