/*
 * Takes stamps from stat results, turning seconds plus nanoseconds into one count of nanoseconds.
 */
#include "filestamp.h"

#include "filename.h"

#include <fcntl.h>
#include <sys/stat.h>

FileStamp FileStamp::of(const QString &path)
{
    if (path.isEmpty())
        return {};
    return at(AT_FDCWD, FileName::toBytes(path).constData());
}

FileStamp FileStamp::at(int folderFd, const char *name)
{
    struct stat status;
    // A flag of 0 follows links, so a link is stamped by its target; a failure gives the empty
    // stamp with size -1.
    if (::fstatat(folderFd, name, &status, 0) != 0)
        return {};
    return of(status);
}

FileStamp FileStamp::of(const struct stat &status)
{
    constexpr qint64 kNanosecondsPerSecond = 1000000000;
    return {qint64(status.st_size), qint64(status.st_mtim.tv_sec) * kNanosecondsPerSecond + status.st_mtim.tv_nsec,
            quint64(status.st_ino), qint64(status.st_ctim.tv_sec) * kNanosecondsPerSecond + status.st_ctim.tv_nsec};
}

std::optional<qint64> FileStamp::modifiedMSecs() const
{
    if (!exists())
        return std::nullopt;
    constexpr qint64 kNanosecondsPerMillisecond = 1000000;
    qint64 milliseconds = modified / kNanosecondsPerMillisecond;
    // Division rounds toward zero, so -1,500,000 ns gives -1 and then -2 ms.
    if (modified % kNanosecondsPerMillisecond < 0)
        --milliseconds;
    return milliseconds;
}
