// A run of lyric characters as a lyric line looks it up: up to whitespace, a chord or a directive.
#pragma once

#include <QString>
#include <QtGlobal>

struct LyricRun
{
    // Where the run stands in the song's text: [from, to), UTF-16 units; empty for no run.
    qsizetype from = 0;
    qsizetype to = 0;
    // Its characters when it is a link, which leads to them; null otherwise.
    QString text;
    // It reads as a link: every piece of it drawn leads to the whole.
    bool link = false;
};
