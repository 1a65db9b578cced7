// The values of every directive of one name in a song text, gathered as a pass over the text's "{" meets them.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

class DirectiveValues
{
public:
    // The name is matched in any case. It is held as a view, not copied, since a library load gathers from every
    // song: it must outlive the gathering.
    explicit DirectiveValues(QStringView name)
        : m_name(name)
    {}

    // Whether a directive's name is the wanted one ignoring case, as QStringView::compare tells it: ASCII is
    // compared here, the rare other characters (a few fold to ASCII letters) by Qt.
    static bool isName(QStringView name, QStringView wanted);

    // Takes the directive opening at the "{" at brace when it is one of the name: "{name:", or the form with a
    // blank in place of the colon, "{name value}".
    void take(QStringView text, qsizetype brace);
    // Every value of "{name:" in text order, then those of the blank form written behind the last "{name:"; a
    // value ends at its "}" or at the end of its line (the reading the writers share).
    QStringList values(const QString &text) const;

private:
    QStringView m_name;
    QVarLengthArray<qsizetype, 4> m_colonFormStarts;
    QVarLengthArray<qsizetype, 4> m_blankFormStarts;
};
