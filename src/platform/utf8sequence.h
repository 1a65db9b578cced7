// One UTF-8 sequence of two or more bytes: whether it is valid, and the character it spells. Inline: decoding a
// library's song files asks this of every character beyond ASCII.
#pragma once

#include <QByteArrayView>
#include <QChar>

class Utf8Sequence
{
public:
    // The length of the valid sequence starting at index; 0 when none does. Overlong forms, surrogates and code
    // points beyond U+10FFFF are not valid, as Qt's decoder has it.
    static qsizetype lengthAt(QByteArrayView bytes, qsizetype index)
    {
        const auto lead = static_cast<unsigned char>(bytes[index]);
        const qsizetype length = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || index + length > bytes.size())
            return 0;
        const auto second = static_cast<unsigned char>(bytes[index + 1]);
        // The second byte's range narrows for the leads whose other forms would be overlong, surrogates or too
        // large.
        const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        if (second < low || second > high)
            return 0;
        for (qsizetype i = 2; i < length; ++i)
            if (!isContinuation(static_cast<unsigned char>(bytes[index + i])))
                return 0;
        return length;
    }

    // The code point of a valid sequence.
    static char32_t codePoint(QByteArrayView sequence)
    {
        const auto lead = static_cast<unsigned char>(sequence[0]);
        char32_t point = lead & (0x7F >> sequence.size());
        for (qsizetype i = 1; i < sequence.size(); ++i)
            point = (point << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
        return point;
    }

    // Writes the character of a valid sequence to out as one or two UTF-16 units, moving out past them.
    static void write(QByteArrayView sequence, QChar *&out)
    {
        const char32_t point = codePoint(sequence);
        if (QChar::requiresSurrogates(point)) {
            *out++ = QChar(QChar::highSurrogate(point));
            *out++ = QChar(QChar::lowSurrogate(point));
        } else {
            *out++ = QChar(char16_t(point));
        }
    }

private:
    static bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
};
