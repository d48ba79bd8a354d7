/*
 * Fills one row at a time, placing its items only once the row's full width and height are known.
 */
#include "features/wordbook/word_kit/presentation/widgets/word_text/centred_wrap.h"

#include <algorithm>

namespace movra::features::wordbook {

CentredWrapLayout centredWrap(const QList<QSizeF> &items, double width, double spacing, double runSpacing)
{
    CentredWrapLayout layout;
    layout.positions.resize(items.size());
    double y = 0;
    double widest = 0;
    qsizetype start = 0;
    while (start < items.size()) {
        qsizetype end = start;
        double rowWidth = items[start].width();
        double rowHeight = items[start].height();
        // The first item is taken without this test, so every pass advances. With width 100,
        // spacing 10 and three items 40 wide, two fit (90) and the third would reach 140, so it
        // starts a new row.
        while (end + 1 < items.size() && rowWidth + spacing + items[end + 1].width() <= width) {
            ++end;
            rowWidth += spacing + items[end].width();
            rowHeight = std::max(rowHeight, items[end].height());
        }
        // Negative for an item wider than the width, which then sticks out equally on both sides.
        double x = (width - rowWidth) / 2;
        for (qsizetype i = start; i <= end; ++i) {
            layout.positions[i] = QPointF(x, y + (rowHeight - items[i].height()) / 2);
            x += items[i].width() + spacing;
        }
        widest = std::max(widest, rowWidth);
        y += rowHeight;
        start = end + 1;
        if (start < items.size())
            y += runSpacing;
    }
    layout.size = QSizeF(widest, y);
    return layout;
}

} // namespace movra::features::wordbook
