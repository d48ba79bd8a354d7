#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQuickItem;

namespace movra::shared {

// Scrolls `flickable` (a Flickable or a ListView) so that its item whose
// objectName is `key` stands at the top, `gap` logical pixels below the top
// edge: a 300 ms ease-out to that offset, clamped to the scroll range. When
// no such item is built yet (a list makes its rows on demand), it jumps to
// the end at once and, after the next frame, looks again and scrolls there
// if `stillMounted` still answers true. Nothing happens for a flickable that
// is not shown in a window.
void scrollToAnchor(QQuickItem *flickable, std::function<bool()> stillMounted, const QString &key, qreal gap);

// scrollToAnchor for QML, as long as the flickable exists:
//
//   ScrollAnchor.scrollToAnchor(list, "signInCard", 40)
class QmlScrollAnchor : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ScrollAnchor)
    QML_SINGLETON

public:
    explicit QmlScrollAnchor(QObject *parent = nullptr);

    Q_INVOKABLE void scrollToAnchor(QQuickItem *flickable, const QString &key, qreal gap) const;
};

} // namespace movra::shared
