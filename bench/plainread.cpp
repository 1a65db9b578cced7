/*
 * Walks the song folder with POSIX calls, reading every file through one reused 1 MiB buffer and
 * summing the bytes; medianSeconds times repeated walks with the process CPU clock.
 */
#include "plainread.h"

#include <QFile>

#include <algorithm>
#include <chrono>

#include <dirent.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace {

// Odd, so the median is one pass's time rather than the mean of two.
constexpr int kTimedPasses = 5;

} // namespace

PlainRead::PlainRead(const QString &folder)
    : m_folder(QFile::encodeName(folder).toStdString())
    , m_buffer(1 << 20)
{}

qint64 PlainRead::readAll()
{
    std::vector<std::string> subfolders;
    // Only one level of sub-folders is read: passing nullptr below gathers none of theirs.
    qint64 bytes = readFolder(m_folder, &subfolders);
    for (const std::string &subfolder : subfolders)
        bytes += readFolder(subfolder, nullptr);
    return bytes;
}

qint64 PlainRead::readFolder(const std::string &folder, std::vector<std::string> *subfolders)
{
    DIR *listing = ::opendir(folder.c_str());
    if (!listing)
        return 0;
    qint64 bytes = 0;
    while (const dirent *entry = ::readdir(listing)) {
        // Skips . and .. and every hidden entry.
        if (entry->d_name[0] == '.')
            continue;
        if (entry->d_type == DT_DIR) {
            if (subfolders)
                subfolders->push_back(folder + '/' + entry->d_name);
        } else {
            bytes += readFile(folder + '/' + entry->d_name);
        }
    }
    ::closedir(listing);
    return bytes;
}

qint64 PlainRead::readFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    qint64 bytes = 0;
    // Stops at end of file (0) or on a read error (-1), keeping the count read until then.
    for (ssize_t got; (got = ::read(fd, m_buffer.data(), m_buffer.size())) > 0;)
        bytes += got;
    ::close(fd);
    return bytes;
}

PlainRead::Seconds PlainRead::medianSeconds()
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int pass = 0; pass < kTimedPasses; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        readAll();
        cpu.push_back(cpuSeconds() - cpuStart);
        wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const auto median = [](std::vector<double> &seconds) {
        // Index 2 of 5: for passes 3, 1, 4, 1, 5 it picks 3.
        std::nth_element(seconds.begin(), seconds.begin() + kTimedPasses / 2, seconds.end());
        return seconds[kTimedPasses / 2];
    };
    // Wall and CPU medians are chosen separately, so they may come from different passes.
    return {median(wall), median(cpu)};
}

double PlainRead::cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
