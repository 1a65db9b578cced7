// Markup stepped over by MarkupSteps, the characters between copied a run at a time.
#include "markupstripper.h"

#include "markupsteps.h"

#include <QStringView>

namespace {

bool holdsLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        else if (QChar::isSurrogate(c))
            return true;
    }
    return false;
}

QString stripped(QStringView text)
{
    MarkupSteps markup(text.utf16(), text.size());
    QString kept;
    kept.reserve(text.size());
    qsizetype runStart = 0; // the characters kept since the last markup, copied at once
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype past = markup.pastMarkup(at);
        if (past == at) {
            ++at;
            continue;
        }
        kept.append(text.mid(runStart, at - runStart));
        at = runStart = past;
    }
    kept.append(text.mid(runStart));
    return kept;
}

} // namespace

QString MarkupStripper::plainTextOf(const QString &text)
{
    // The text format's patterns match no text that holds half a character.
    if (holdsLoneSurrogate(text))
        return text;
    return stripped(text);
}
