#pragma once

#include "shared/widgets/tab_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

// The tab controller of SubsectionTabsBar. Each rebuild by the owner
// (labels or selected index handed in again) applies the owner's clamped
// index: the same number of labels moves the controller there (animated),
// another number replaces the controller with one at that index; no
// labels, no controller. So a tap the owner does not adopt is undone by
// its next rebuild.
class SubsectionTabsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(movra::shared::TabController *controller READ controller NOTIFY controllerChanged)
    // How many controllers were made (tests).
    Q_PROPERTY(int generation READ generation NOTIFY controllerChanged)

public:
    using QObject::QObject;

    shared::TabController *controller() const { return controller_; }
    int generation() const { return generation_; }

    static int clampedIndex(int index, int count);
    Q_INVOKABLE void rebuild(int count, int selectedIndex);

signals:
    void controllerChanged();

private:
    QPointer<shared::TabController> controller_;
    int count_ = 0;
    int generation_ = 0;
};

} // namespace movra::features::wordbook
