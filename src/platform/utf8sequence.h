// One UTF-8 sequence of two or more bytes: whether it is valid, and the character it spells.
#pragma once

#include <QByteArrayView>
#include <QChar>

class Utf8Sequence
{
public:
    // The length of the valid sequence starting at index; 0 when none does. Overlong forms, surrogates and code
    // points beyond U+10FFFF are not valid, as Qt's decoder has it.
    static qsizetype lengthAt(QByteArrayView bytes, qsizetype index);
    // The code point of a valid sequence.
    static char32_t codePoint(QByteArrayView sequence);
    // Writes the character of a valid sequence to out as one or two UTF-16 units, moving out past them.
    static void write(QByteArrayView sequence, QChar *&out);
};
