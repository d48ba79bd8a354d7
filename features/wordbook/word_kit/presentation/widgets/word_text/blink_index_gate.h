#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

// Decides when a piece blinks: each time `index` is set to a value that is
// 0 or more and differs from the value before it (-1 at the start).
class BlinkIndexGate : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)

public:
    using QObject::QObject;

    int index() const { return index_; }
    void setIndex(int index);

signals:
    void indexChanged();
    // Play the blink from its start.
    void blink();

private:
    int index_ = -1;
};

} // namespace movra::features::wordbook
