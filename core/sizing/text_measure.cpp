#include "core/sizing/text_measure.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace movra::core {

QSizeF measureMaxSingleLineTextSize(const QStringList &texts, const QFont &font, Qt::LayoutDirection direction)
{
    // One layout for all texts; a line layout (unlike plain font metrics)
    // takes the heights of fallback fonts, such as the Chinese one, into account.
    QTextLayout layout;
    layout.setFont(font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);

    qreal width = 0;
    qreal height = 0;
    for (const QString &text : texts) {
        layout.setText(text);
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        if (textLine.isValid()) {
            textLine.setNumColumns(text.size());
            width = std::max(width, textLine.naturalTextWidth());
            height = std::max(height, textLine.height());
        }
        layout.endLayout();
    }
    return {width, height};
}

} // namespace movra::core
