// Where the texts of one record of a song go when it is drawn.
#pragma once

#include "textbatch.h"

#include <optional>

class QPainter;
class SongView;

// The batch of the column being drawn on the painter (ColumnTexts), or else a batch of the record's own, drawn
// when the record is done. A measuring record, or one drawn only to locate click areas, queues nothing.
class RecordTexts
{
public:
    RecordTexts(const SongView &view, QPainter *painter);
    RecordTexts(const RecordTexts &) = delete;
    RecordTexts &operator=(const RecordTexts &) = delete;

    TextBatch *operator->() { return m_batch; }

private:
    std::optional<TextBatch> m_own;
    TextBatch *m_batch;
};
