#include "linkedfolder.h"

#include "corpus.h"

#include <QProcess>
#include <QStringList>

LinkedFolder::LinkedFolder()
{
    m_path = m_dir.filePath(QStringLiteral("songs"));
    m_made = QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-al"), Corpus::folder(), m_path}) == 0;
}
