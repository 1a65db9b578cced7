// The files one export writes, and what the export tells its caller about them.
#include "exportedfiles.h"

#include "log.h"
#include "textfile.h"

void ExportedFiles::write(const QString &path, const QByteArray &bytes, const QString &whatFailed)
{
    QString why;
    bool replaced = false;
    if (TextFile::writeBytes(path, bytes, &why, &replaced))
        return;
    Log::write(QStringLiteral("Could not %1: %2").arg(whatFailed, why));
    if (!m_failure)
        m_failure = why;
    m_replacedAFile = m_replacedAFile || replaced;
}

bool ExportedFiles::outcome(QString *error, bool *replaced) const
{
    if (m_failure && error)
        *error = *m_failure;
    if (replaced)
        *replaced = m_replacedAFile;
    return !m_failure;
}
