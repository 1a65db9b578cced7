// Songs of the shapes that made reading, transposing, laying out or exporting a song cost the square of its
// size, made at about the size asked for, so that tests can compare the cost of two sizes.
#pragma once

#include <QList>
#include <QString>

namespace HostileSongs {

struct Shape
{
    const char *name;
    QString text;
};

// Each shape at about `size` UTF-16 units: one long line of chords, one long lyric line with chords, many short
// lines, mixed line ends, a chorus opened again and again and never ended, very long chord names, one word without
// blanks, a line of directive openings never completed (plain and for a user), comment lines, and a few directives
// at every line.
QList<Shape> all(qsizetype size);

} // namespace HostileSongs
