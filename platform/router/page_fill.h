#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace movra::platform {

// An item that keeps every child item at its own size (pages and the hosts
// around them fill the place the stack gives them).
class PageFill : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PageFill(QQuickItem *parent = nullptr);

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void fit(QQuickItem *child);
};

} // namespace movra::platform
