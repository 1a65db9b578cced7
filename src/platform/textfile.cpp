// Decoding text of unknown encoding, reading it from files, and writing files atomically.
#include "textfile.h"

#include "filebytes.h"
#include "filename.h"
#include "filepath.h"
#include "filestamp.h"
#include "utf8sequence.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <utility>

#include <fcntl.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0 marks the five bytes it leaves undefined.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Writes the run of bytes below 0x80 from index on to out as the characters they are, sixteen at a time where it
// can; answers where the run ends. out has room for a unit for each byte from index on.
qsizetype widenAsciiRun(const QByteArray &bytes, qsizetype index, QChar *&out)
{
    // Kept in locals: written through out, the array's own members would be read again for every sixteen bytes.
    const char *const data = bytes.constData();
    const qsizetype size = bytes.size();
    QChar *written = out;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; index + 16 <= size; index += 16, written += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + index));
        // All sixteen are written; the output moves past the plain ones only.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(written), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(written + 8), _mm_unpackhi_epi8(chunk, zero));
        if (const unsigned high = unsigned(_mm_movemask_epi8(chunk))) {
            const int plain = __builtin_ctz(high);
            out = written + plain;
            return index + plain;
        }
    }
#endif
    for (; index < size && static_cast<unsigned char>(data[index]) < 0x80; ++index)
        *written++ = QChar(static_cast<unsigned char>(data[index]));
    out = written;
    return index;
}

// The Windows-1252 character of one byte; nothing for the five bytes it leaves undefined.
std::optional<QChar> windows1252Char(unsigned char byte)
{
    if (byte < 0x80 || byte > 0x9F)
        return QChar(byte);
    if (const char16_t unit = kWindows1252High[byte - 0x80])
        return QChar(unit);
    return std::nullopt;
}

// UTF-8 text with a few stray bytes pasted in from elsewhere: its valid sequences as UTF-8, each stray byte
// as Windows-1252 (Latin-1 for the five bytes it leaves undefined, when allowed). Nothing when the text holds
// no UTF-8 sequence at all, so that a file wholly in a single-byte encoding is decoded as one.
std::optional<QString> decodeMixedUtf8(const QByteArray &bytes, TextFile::LastResort lastResort)
{
    // Every byte gives at most one UTF-16 unit, so the text is written into one buffer of that size.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    bool anyUtf8 = false;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            i = widenAsciiRun(bytes, i, out);
        } else if (const qsizetype length = Utf8Sequence::lengthAt(bytes, i)) {
            Utf8Sequence::write(QByteArrayView(bytes).sliced(i, length), out);
            anyUtf8 = true;
            i += length;
        } else if (const auto stray = windows1252Char(byte)) {
            *out++ = *stray;
            ++i;
        } else if (lastResort == TextFile::LastResort::Latin1) {
            *out++ = QChar(byte);
            ++i;
        } else {
            return std::nullopt;
        }
    }
    if (!anyUtf8)
        return std::nullopt;
    text.truncate(out - text.constData());
    return text;
}

TextFile::WriteHook &writeHook()
{
    static TextFile::WriteHook hook;
    return hook;
}

// Files are written on other threads too (the settings): a test sets the hook while one may be under way.
std::mutex &writeHookMutex()
{
    static std::mutex mutex;
    return mutex;
}

// A step failed by the test hook fails as on a full disk.
bool failsByHook(TextFile::WriteStep step)
{
    const std::lock_guard lock(writeHookMutex());
    if (!writeHook() || !writeHook()(step))
        return false;
    errno = ENOSPC;
    return true;
}

QString reason(int number)
{
    return number == 0 ? QStringLiteral("no space left on device?") : qt_error_string(number);
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// The file a save rewrites: a link's target, so that the link stays a link.
QByteArray savedFile(QByteArray path)
{
    constexpr int kMaxLinks = 40; // as the system follows at most
    for (int link = 0; link < kMaxLinks; ++link) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length < 0)
            break;
        const QByteArray next(target, length);
        path = next.startsWith('/') ? next : folderOf(path) + '/' + next;
    }
    return path;
}

// A save's temporary file in the folder of the file it replaces, under a short hidden name of its own (so it
// fits beside a name of any length); removed again unless it took the file's place.
class TemporaryFile
{
public:
    // Made with the mode (less what the umask takes away) from the start.
    TemporaryFile(const QByteArray &folder, mode_t mode)
    {
        constexpr int kAttempts = 16;
        for (int attempt = 0; attempt < kAttempts && m_fd < 0; ++attempt) {
            m_path =
                folder + "/.vellorin-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".saving";
            m_fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
        m_openError = m_fd < 0 ? errno : 0;
        m_created = m_fd >= 0;
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_created)
            ::unlink(m_path.constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    const QByteArray &path() const { return m_path; }
    int openError() const { return m_openError; }
    // Closes the file, which may still report a failed write, and renames it to target in one step.
    bool replace(const QByteArray &target)
    {
        if (::close(std::exchange(m_fd, -1)) != 0 || ::rename(m_path.constData(), target.constData()) != 0)
            return false;
        m_created = false;
        return true;
    }

private:
    QByteArray m_path;
    int m_fd = -1;
    int m_openError = 0;
    bool m_created = false;
};

// Why a file whose encoding is none of those tried was not read.
QString unknownEncodingReason()
{
    return QStringLiteral("unknown text encoding");
}

} // namespace

std::optional<QString> TextFile::decode(const QByteArray &bytes, LastResort lastResort)
{
    QString text;
    if (!decodeInto(bytes, lastResort, text))
        return std::nullopt;
    return text;
}

bool TextFile::decodeIntoOrSayWhy(const QByteArray &bytes, LastResort lastResort, QString &text, QString *error)
{
    if (decodeInto(bytes, lastResort, text))
        return true;
    if (error)
        *error = unknownEncodingReason();
    return false;
}

bool TextFile::decodeInto(const QByteArray &bytes, LastResort lastResort, QString &text)
{
    // Plain ASCII, most song text, carries no byte-order mark and is strict UTF-8, widened in one pass.
    if (const auto bomEncoding = QStringConverter::encodingForData(bytes)) {
        // Without a hint, encodingForData answers only for a byte-order mark; the decoder drops the mark.
        QStringDecoder decoder(*bomEncoding);
        QString decoded = decoder.decode(bytes);
        if (!decoder.hasError()) {
            text = std::move(decoded);
            return true;
        }
    }
    if (decodeUtf8Into(bytes, text))
        return true;
    std::optional<QString> decoded = decodeMixedUtf8(bytes, lastResort);
    if (!decoded)
        decoded = decodeWindows1252(bytes);
    if (!decoded && lastResort == LastResort::Latin1)
        decoded = QString::fromLatin1(bytes);
    if (!decoded)
        return false;
    text = *std::move(decoded);
    return true;
}

QChar *TextFile::roomFor(QString &text, qsizetype size)
{
    // The allocation of a text nobody else holds is kept; a shared one is left to its holders, not copied.
    if (!text.isDetached() || text.capacity() < size)
        text = QString(size, Qt::Uninitialized);
    else
        text.resize(size);
    return text.data();
}

std::optional<QString> TextFile::decodeUtf8(const QByteArray &bytes)
{
    QString text;
    if (!decodeUtf8Into(bytes, text))
        return std::nullopt;
    return text;
}

bool TextFile::decodeUtf8Into(const QByteArray &bytes, QString &text)
{
    const QByteArrayView byteOrderMark("\xEF\xBB\xBF");
    qsizetype i = bytes.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
    // Every byte gives at most one UTF-16 unit, so the text is written into one buffer of that size.
    QChar *out = roomFor(text, bytes.size() - i);
    const QChar *const start = out;
    while (i < bytes.size()) {
        const qsizetype end = widenAsciiRun(bytes, i, out);
        if (end == bytes.size())
            break;
        const qsizetype length = Utf8Sequence::lengthAt(bytes, end);
        if (length == 0)
            return false;
        Utf8Sequence::write(QByteArrayView(bytes).sliced(end, length), out);
        i = end + length;
    }
    text.truncate(out - start);
    return true;
}

std::optional<QString> TextFile::decodeWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype end = widenAsciiRun(bytes, i, out);
        if (end == bytes.size())
            break;
        const auto character = windows1252Char(static_cast<unsigned char>(bytes[end]));
        if (!character)
            return std::nullopt;
        *out++ = *character;
        i = end + 1;
    }
    return text;
}

std::optional<QString> TextFile::read(const QString &path, LastResort lastResort, QString *error)
{
    std::optional<QByteArray> bytes;
    if (!path.startsWith(u':')) {
        bytes = FileBytes::read(path, -1, error);
    } else if (QFile resource(path); resource.open(QIODevice::ReadOnly)) {
        bytes = resource.readAll();
    } else if (error) {
        *error = resource.errorString();
    }
    QString text;
    if (!bytes || !decodeIntoOrSayWhy(*bytes, lastResort, text, error))
        return std::nullopt;
    return text;
}

bool TextFile::isBinary(QByteArrayView bytes)
{
    const QByteArrayView start = bytes.first(std::min(bytes.size(), kBinaryCheckBytes));
    if (!start.contains('\0'))
        return false;
    // UTF-32 marks begin like UTF-16 ones, so both are found by these.
    return !(start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF") ||
             start.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)));
}

std::optional<QString> TextFile::readFromDisk(const QString &path, qint64 expectedSize, LastResort lastResort,
                                              QString *error, FileStamp *opened)
{
    // One buffer for all the files a thread reads: a library load reads thousands one after the other, and a
    // buffer for each would leave as many holes in the heap between the texts, which slow every later
    // allocation down; the buffer of an unusually large file is not kept.
    // The text likewise: the text handed out shares the room, which is written again once the reader has dropped
    // it (as a load does with most texts) and detached from it otherwise.
    constexpr qsizetype kKeptBufferBytes = 1 << 20;
    thread_local QByteArray buffer;
    thread_local QString room;
    if (!FileBytes::readInto(path, expectedSize, buffer, error, opened))
        return std::nullopt;
    std::optional<QString> text;
    if (isBinary(buffer)) {
        if (error)
            *error = notTextReason();
    } else if (decodeIntoOrSayWhy(buffer, lastResort, room, error)) {
        text = room;
    }
    if (buffer.capacity() > kKeptBufferBytes)
        buffer = QByteArray();
    if (room.capacity() * qsizetype(sizeof(QChar)) > kKeptBufferBytes)
        room = QString();
    return text;
}

bool TextFile::write(const QString &path, const QString &text, QString *error, bool *replaced)
{
    return writeBytes(path, text.toUtf8(), error, replaced);
}

bool TextFile::copy(const QString &source, const QString &destination, QString *error, bool *replaced)
{
    QFile in;
    QString why;
    if (replaced)
        *replaced = false;
    const auto readFailure = [&] {
        if (error)
            *error = QStringLiteral("read failed: %1").arg(why.isEmpty() ? in.errorString() : why);
        return false;
    };
    if (!FilePath::openForReading(source, in, &why))
        return readFailure();
    const bool copied = writeThrough(
        destination,
        [&](QIODevice &out, const QString &, QString &) -> qint64 {
            constexpr qint64 kPieceBytes = 1 << 20;
            qint64 total = 0;
            while (!in.atEnd()) {
                const QByteArray piece = in.read(kPieceBytes);
                if (in.error() != QFileDevice::NoError || out.write(piece) != piece.size())
                    return -1;
                total += piece.size();
            }
            return total;
        },
        error, replaced);
    if (!copied && in.error() != QFileDevice::NoError)
        return readFailure();
    return copied;
}

bool TextFile::writeBytes(const QString &path, const QByteArray &bytes, QString *error, bool *replaced)
{
    return writeThrough(path, writingAll(bytes), error, replaced);
}

bool TextFile::writeOwnerOnly(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeThrough(path, writingAll(bytes), error, nullptr, Access::OwnerOnly);
}

TextFile::ContentWriter TextFile::writingAll(const QByteArray &bytes)
{
    return [&bytes](QIODevice &file, const QString &, QString &) {
        return file.write(bytes) == bytes.size() ? bytes.size() : qint64(-1);
    };
}

bool TextFile::writeMadeFile(const QString &path, const FileMaker &make, QString *error, bool *replaced)
{
    return writeThrough(
        path,
        [&](QIODevice &file, const QString &temporaryPath, QString &why) {
            // The maker opens the file by its name: the descriptor kept open here sees what it wrote.
            return make(temporaryPath, &why) ? file.size() : qint64(-1);
        },
        error, replaced);
}

bool TextFile::writeThrough(const QString &path, const ContentWriter &writeContent, QString *error, bool *replaced,
                            Access access)
{
    if (replaced)
        *replaced = false;
    // Everything goes by the bytes of the names, so a name that is not UTF-8, in the file or a folder on the way,
    // is written as it is; the temporary name is short whatever the file's name is.
    const QByteArray target = savedFile(FileName::toBytes(path));
    struct stat old;
    const bool replaces = ::stat(target.constData(), &old) == 0;
    const auto fail = [error](const char *step, const QString &why) {
        if (error)
            *error = QStringLiteral("%1 failed: %2").arg(QLatin1String(step), why);
        return false;
    };
    if (replaces && S_ISDIR(old.st_mode))
        return fail("open", QStringLiteral("it is a folder"));
    if (replaces && ::access(target.constData(), W_OK) != 0)
        return fail("open", qt_error_string(errno)); // a file the user may not write keeps its text
    // A secret is never open to others, not even empty: whoever opened it then could read it later.
    const bool ownerOnly = access == Access::OwnerOnly;
    TemporaryFile temporary(folderOf(target), ownerOnly ? S_IRUSR | S_IWUSR : 0666);
    if (failsByHook(WriteStep::Open) || !temporary.isOpen())
        return fail("open", reason(temporary.openError()));
    QFile file;
    if (!file.open(temporary.fd(), QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail("open", file.errorString());
    QString why;
    const qint64 size =
        failsByHook(WriteStep::Write) ? -1 : writeContent(file, FileName::fromBytes(temporary.path()), why);
    if (size < 0) {
        if (why.isEmpty())
            why = file.error() == QFileDevice::NoError ? reason(errno) : file.errorString();
        return fail("write", why);
    }
    // A full disk may show only when the bytes reach it: nothing is replaced before they are there.
    if (failsByHook(WriteStep::Flush) || !file.flush() || ::fsync(temporary.fd()) != 0)
        return fail("flush", reason(errno));
    // A file that was there keeps its permissions; a new one has the usual ones, as the open made them. A
    // secret is readable and writable by its owner, whatever the umask and the file it replaces.
    const bool setsMode = ownerOnly || replaces;
    const mode_t mode = ownerOnly ? S_IRUSR | S_IWUSR : old.st_mode & 07777;
    if (setsMode && ::fchmod(temporary.fd(), mode) != 0)
        return fail("commit", reason(errno));
    if (failsByHook(WriteStep::Commit) || !temporary.replace(target))
        return fail("commit", reason(errno));
    if (replaced)
        *replaced = true;
    const qint64 written = failsByHook(WriteStep::Check) ? size + 1 : FileStamp::of(path).size;
    if (written != size) {
        if (error)
            *error = QStringLiteral("it was written, but the file on disk has %1 bytes instead of %2")
                         .arg(written)
                         .arg(size);
        return false;
    }
    return true;
}

void TextFile::setWriteHook(WriteHook hook)
{
    const std::lock_guard lock(writeHookMutex());
    writeHook() = std::move(hook);
}
