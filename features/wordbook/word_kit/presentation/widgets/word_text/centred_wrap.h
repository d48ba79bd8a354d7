#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>

namespace movra::features::wordbook {

// A wrap of items whose rows are centred: items go left to right with
// `spacing` between them, a new row starts when the next one would pass
// `width` (an item wider than the width gets a row of its own), rows are
// `runSpacing` apart and as high as their highest item, each item centred
// in its row's height.
struct CentredWrapLayout
{
    QList<QPointF> positions;
    QSizeF size;
};
CentredWrapLayout centredWrap(const QList<QSizeF> &items, double width, double spacing, double runSpacing);

} // namespace movra::features::wordbook
