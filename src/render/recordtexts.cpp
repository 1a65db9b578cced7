// Where the texts of one record of a song go.
#include "recordtexts.h"

#include "columntexts.h"
#include "songview.h"

RecordTexts::RecordTexts(const SongView &view, QPainter *painter)
{
    QPainter *drawn = view.textPainter(painter);
    m_batch = drawn && view.columnTexts() ? view.columnTexts()->batchFor(drawn) : nullptr;
    if (!m_batch)
        m_batch = &m_own.emplace(drawn);
}
