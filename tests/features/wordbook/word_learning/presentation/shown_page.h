#pragma once

#include <QMetaObject>
#include <QQuickItem>

namespace movra::features::wordbook::test {

// The page a horizontal ListView shows, by what lies at its middle; -1 for none.
inline int shownPage(QQuickItem *list)
{
    int index = -1;
    QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, index),
                              Q_ARG(qreal, list->property("contentX").toReal() + list->width() / 2),
                              Q_ARG(qreal, list->height() / 2));
    return index;
}

} // namespace movra::features::wordbook::test
