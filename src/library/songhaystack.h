// What the search scans of one song, kept compact: a library keeps one for every song.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// A song's folded heading and folded plain text in one block of memory. The plain text is kept as each of its
// distinct lines once, in the order they first appear, and the order of all its lines apart: songs repeat their
// choruses, and a text that holds a needle without a line break holds it within one line. The lines follow the
// heading, so such a needle is looked for in one pass over the block; a needle with a line break is looked for in
// the plain text put together again. Any thread may make one.
class SongHaystack
{
public:
    // A folded text to look for, and whether it holds a line break, which decides where it is looked for: told
    // once for every song searched.
    struct Needle
    {
        explicit Needle(QByteArray folded);

        QByteArray bytes;
        bool hasLineBreak;
    };

    // What a kept search answer points at: the block, which stays where it is while its haystack lives, however
    // the haystack is moved. A view of an empty haystack holds empty texts.
    class View
    {
    public:
        explicit View(const char *block = nullptr)
            : m_block(block)
        {}

        QByteArrayView heading() const;
        // The plain text as it was given.
        QByteArray plain() const;
        // Whether the heading holds the needle, or else (withPlain) the plain text.
        bool holds(const Needle &needle, bool withPlain) const;

    private:
        // The heading, a line break and the distinct lines, each but the last closed by one.
        QByteArrayView headingAndLines() const;

        const char *m_block;
    };

    SongHaystack() = default;
    // The heading (folded texts closed by a byte a needle never holds) and the folded plain text.
    SongHaystack(QByteArrayView heading, QByteArrayView plain);
    SongHaystack(const SongHaystack &other);
    SongHaystack &operator=(const SongHaystack &other);
    SongHaystack(SongHaystack &&) noexcept = default;
    SongHaystack &operator=(SongHaystack &&) noexcept = default;

    View view() const { return View(m_block.get()); }
    // The same plain text under another heading: its lines are taken as they are, not looked at again.
    SongHaystack withHeading(QByteArrayView heading) const;

private:
    // Heads the block: how many bytes the heading, the distinct lines (each with its break) and the order take.
    struct Sizes
    {
        quint32 heading = 0;
        quint32 lines = 0;
        quint32 order = 0;

        // The whole block's, which holds a line break between the heading and the lines.
        size_t block() const { return sizeof(Sizes) + heading + 1 + lines + order; }
    };
    // Those of a block; all 0 for none.
    static Sizes sizesOf(const char *block);

    std::unique_ptr<char[]> m_block;
};
