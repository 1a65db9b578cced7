// Reading text files whose encoding nobody wrote down, and writing files so that a crash never leaves half a file.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;
struct FileStamp;

class TextFile
{
public:
    // What to try when the bytes are neither marked by a BOM, nor UTF-8, nor Windows-1252.
    // Song files accept ISO Latin-1 as the last resort (it decodes any bytes); other files fail.
    enum class LastResort { None, Latin1 };

    // BOM (UTF-8, UTF-16, UTF-32), then strict UTF-8, then UTF-8 with stray single bytes (each such byte
    // read as Windows-1252), then Windows-1252, then the last resort.
    static std::optional<QString> decode(const QByteArray &bytes, LastResort lastResort);
    // Strict UTF-8 as Qt's decoder without a state reads it, a leading byte-order mark dropped; nothing when any
    // sequence is invalid or cut off. Plain runs are read sixteen bytes at a time: most song text is such.
    static std::optional<QString> decodeUtf8(const QByteArray &bytes);
    // Windows-1252 alone (chord database texts are written in it); nothing for its five undefined bytes.
    static std::optional<QString> decodeWindows1252(const QByteArray &bytes);
    // Reads and decodes a file; on failure returns nothing and, when asked, says why in *error. Only regular
    // files are read (a pipe would never end).
    static std::optional<QString> read(const QString &path, LastResort lastResort, QString *error = nullptr);
    // The same for a file on disk (never a resource) whose size a look just before gave (-1 when none was
    // taken): one system read takes it whole. A file that is no text (isBinary) is refused with notTextReason()
    // in *error. *opened, when asked for, takes the stamp of the file as it was opened (FileBytes::readInto).
    // The text shares a room the thread reuses for its next read once the text is dropped: one kept is squeezed.
    static std::optional<QString> readFromDisk(const QString &path, qint64 expectedSize, LastResort lastResort,
                                               QString *error = nullptr, FileStamp *opened = nullptr);
    // An image, an archive, a program: a NUL byte among the first 8 KiB of the bytes, unless a UTF-16 or UTF-32
    // byte-order mark says that zero bytes belong to the text.
    static bool isBinary(QByteArrayView bytes);
    static constexpr qsizetype kBinaryCheckBytes = 8192;
    // Why a file that is no text was not read.
    static QString notTextReason() { return QStringLiteral("not a text file"); }

    // Atomic writes: the old file stays whole until the new one is complete on disk. Every step is checked
    // (a full disk may only show when the written bytes are flushed), and afterwards that the file on disk
    // has the size written; any failure answers false and says why in *error. Only that last check fails once the
    // new file is in place: *replaced, when asked for, tells whether it is (else nothing was written over the file).
    // A file that was there keeps its permissions, a link stays a link to the file rewritten, a file the user
    // may not write is not replaced, and any name the file system holds is written under its own bytes.
    static bool write(const QString &path, const QString &text, QString *error = nullptr, bool *replaced = nullptr);
    static bool writeBytes(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                           bool *replaced = nullptr);
    // The bytes written the same way into a file that only its owner may read or write, from the moment it is
    // made and whatever the umask: for secrets such as a private key.
    static bool writeOwnerOnly(const QString &path, const QByteArray &bytes, QString *error = nullptr);
    // The source's bytes written the same way over the destination, a piece at a time (a linked recording may be
    // large); a source that cannot be read writes nothing.
    static bool copy(const QString &source, const QString &destination, QString *error = nullptr,
                     bool *replaced = nullptr);
    // A file another writer makes by its name (a printer writing a PDF) put in place the same way: make writes
    // the whole file at the temporary path it is given, beside path, and answers true, or false with the reason
    // in *why. Only then, and once the file is on disk, does it replace what is at path.
    using FileMaker = std::function<bool(const QString &temporaryPath, QString *why)>;
    static bool writeMadeFile(const QString &path, const FileMaker &make, QString *error = nullptr,
                              bool *replaced = nullptr);

    // The steps of a write that the file system may fail.
    // Check: the size of the file in place, which then differs from the size written.
    enum class WriteStep { Open, Write, Flush, Commit, Check };
    // For tests: answers true for a step that is to fail as if the disk were full. An empty hook (the
    // default) fails nothing. It is called under a lock, from whichever thread writes.
    using WriteHook = std::function<bool(WriteStep)>;
    static void setWriteHook(WriteHook hook);

private:
    // decode() into text, whose allocation is reused where nobody else holds it; false when nothing decodes.
    static bool decodeInto(const QByteArray &bytes, LastResort lastResort, QString &text);
    // The same, saying in *error (when given) why nothing decodes.
    static bool decodeIntoOrSayWhy(const QByteArray &bytes, LastResort lastResort, QString &text, QString *error);
    static bool decodeUtf8Into(const QByteArray &bytes, QString &text);
    // Room for size units in text, written from the answer on.
    static QChar *roomFor(QString &text, qsizetype size);
    // Who may read and write a file written.
    enum class Access { Usual, OwnerOnly };
    // The checked steps of every write around writeContent, which writes into the temporary file (open as file,
    // named temporaryPath) and answers how many bytes it wrote, or -1 with the reason in why when it is known.
    using ContentWriter = std::function<qint64(QIODevice &file, const QString &temporaryPath, QString &why)>;
    // Writes the bytes whole; -1 when they could not be.
    static ContentWriter writingAll(const QByteArray &bytes);
    static bool writeThrough(const QString &path, const ContentWriter &writeContent, QString *error,
                             bool *replaced = nullptr, Access access = Access::Usual);
};
