// A diagnostic line that may repeat without end: the log grows with the logarithm of its repeats.
#pragma once

#include <QString>

// One per kind of line that something outside the program decides how often to cause (a message from a peer, a
// caller knocking): the first lines are written as they are, after them only the 2^k-th, with the count so far.
// A flood of a million repeats then writes a few dozen lines.
class RepeatedLogLine
{
public:
    static constexpr quint64 kFirstLines = 16;

    // Counts the line, and writes it when it is one of the first or its count is a power of two.
    void write(const QString &line);
    quint64 count() const { return m_count; }

private:
    quint64 m_count = 0;
};
