// A song text without its markup, in one pass: what is left to read, search and export as plain text.
#pragma once

#include <QString>

class MarkupStripper
{
public:
    // The text without chords ("[...]" closed on their line), the openings of directives whose name starts with
    // "c" (up to the last colon of the word after "{c", or the colon after the blanks that follow it; their text
    // stays), every other directive closed on its line, comment lines ("#" at the start of a line, with their line
    // break) and stray "}". A line break is any of LF, CR, CR-LF, VT, FF, NEL, LS and PS, a blank any Unicode space.
    // A text holding half a character (a lone surrogate) is kept as it is. Linear in the text's length, however
    // many openings are never closed.
    static QString plainTextOf(const QString &text);
};
