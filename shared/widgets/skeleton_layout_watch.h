#pragma once

#include <QList>
#include <QMetaObject>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace movra::shared {

// Tells a skeleton when to look at its child again, in the window's polish
// pass, so that the frame being made draws the shapes of the layout it
// shows: every change of place, size, visibility, opacity, children or
// written text of a watched item asks for a polish, and each polish says
// `laidOut`. Positioners and views that move items later in the same pass
// ask again, and the pass runs it again before the frame is drawn.
class SkeletonLayoutWatch : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SkeletonLayoutWatch(QQuickItem *parent = nullptr);

    // Watches these items (QQuickItems; anything else is passed over)
    // instead of those before.
    Q_INVOKABLE void watch(const QVariantList &items);
    // Asks for a look in the next polish pass.
    Q_INVOKABLE void look();

signals:
    void laidOut();

protected:
    void updatePolish() override;

private:
    void connectTo(QQuickItem *item);

    QList<QQuickItem *> watched_;
    QList<QMetaObject::Connection> connections_;
};

} // namespace movra::shared
