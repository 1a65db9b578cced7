// The texts of a column of records drawn together.
#include "columntexts.h"

#include "songview.h"

ColumnTexts::ColumnTexts(SongView &view, QPainter &painter)
    : m_view(view)
    , m_painter(&painter)
    , m_batch(&painter)
{
    m_view.setColumnTexts(this);
}

ColumnTexts::~ColumnTexts()
{
    m_view.setColumnTexts(nullptr);
}
