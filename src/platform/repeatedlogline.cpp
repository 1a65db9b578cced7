// A diagnostic line that may repeat without end: the log grows with the logarithm of its repeats.
#include "repeatedlogline.h"

#include "log.h"

void RepeatedLogLine::write(const QString &line)
{
    ++m_count;
    if (m_count <= kFirstLines)
        Log::write(line);
    else if ((m_count & (m_count - 1)) == 0)
        Log::write(QStringLiteral("%1 (%2 such lines so far, the others not written)").arg(line).arg(m_count));
}
