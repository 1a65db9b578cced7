// The files one export writes, and what the export tells its caller about them.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Each file is written on its own, atomically; a failure is logged, and the first one's reason is kept.
class ExportedFiles
{
public:
    // Writes the file. A failure is logged as "Could not <whatFailed>: <reason>", e.g. "export txt to /a.txt".
    void write(const QString &path, const QByteArray &bytes, const QString &whatFailed);
    // Whether every file was written; otherwise the first failure's reason goes to *error. *replaced tells whether
    // a failed write replaced a file all the same (see TextFile::write).
    bool outcome(QString *error, bool *replaced) const;

private:
    std::optional<QString> m_failure;
    bool m_replacedAFile = false;
};
