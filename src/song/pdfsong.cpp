// A PDF file of the song folder shown as a song.
#include "pdfsong.h"

#include "fileextension.h"
#include "filename.h"
#include "filepath.h"
#include "log.h"
#include "songsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfSelection>

PDFSong::PDFSong(const QString &path)
    : PDFSong(path, FileStamp::of(path))
{}

// The given stamp supplies the date, so the file is not examined again here.
PDFSong::PDFSong(const QString &path, const FileStamp &stamp)
{
    setPath(path);
    setTitle(fileBaseName());
    setSubtitle(QStringLiteral("PDF"));
    updateDate(stamp);
}

bool PDFSong::isPDF(const QString &path)
{
    return FileExtension::isOneOf(path, {QLatin1String("pdf")});
}

QString PDFSong::fileBaseName() const
{
    return FileName::displayName(QFileInfo(path()).completeBaseName());
}

QString PDFSong::musicpath() const
{
    const QFileInfo file(path());
    // For example, "/songs/Hallelujah.pdf" gives "/songs/Hallelujah.mp3". The result is empty when
    // that file does not exist.
    const QString audio = file.dir().filePath(file.completeBaseName() + QStringLiteral(".mp3"));
    return FileStamp::of(audio).exists() ? audio : QString();
}

QString PDFSong::plainText() const
{
    // The text is read from the file once and then served from the cache until resetCachedValues()
    // drops it.
    if (const auto &cached = cachedPlainText())
        return *cached;
    QFile file; // read by the document while it lives
    QPdfDocument document;
    QStringList pages;
    if (FilePath::openForReading(path(), file))
        document.load(&file);
    // If the file cannot be opened or loaded, the status is not Ready, so no page is read and an
    // empty text is cached. Otherwise the pages' texts are joined with one line break between
    // each.
    if (document.status() == QPdfDocument::Status::Ready)
        for (int page = 0; page < document.pageCount(); ++page)
            pages.append(document.getAllText(page).text());
    return cachePlainText(pages.join(u'\n'));
}

bool PDFSong::reloadFromDisk()
{
    // The cache is dropped first so that the next plainText() reads the file again. The result is
    // false once the file no longer exists.
    resetCachedValues();
    const FileStamp stamp = FileStamp::of(path());
    updateDate(stamp);
    return stamp.exists();
}

bool PDFSong::save()
{
    Log::write(QStringLiteral("Error writing %1: %2").arg(path(), QStringLiteral("a PDF song is never saved")));
    return false;
}

QString PDFSong::titleSubtitleReference() const
{
    return fileBaseName() + QStringLiteral(" - PDF");
}

QString PDFSong::fileNameInFolder(const QString &folder) const
{
    Q_UNUSED(folder);
    return QFileInfo(path()).fileName();
}
