#pragma once

// One tab controller that follows a tab count: replaced (first tab selected,
// the old one deleted once the event loop is back) only when the count
// changes to another count above 0; a count of 0 keeps what there is.
//
//   ElaborationTabSync { id: tabs; count: page.tabs.length }
//   CommonTabBar { controller: tabs.controller }

#include "shared/widgets/tab_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook::word_elaboration {

class ElaborationTabSync : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(movra::shared::TabController *controller READ controller NOTIFY controllerChanged)

public:
    using QObject::QObject;

    int count() const { return count_; }
    void setCount(int count);
    shared::TabController *controller() const { return controller_; }
    // Moves the selection without animation (the list moved, not the pupil).
    Q_INVOKABLE void syncIndex(int index);

signals:
    void countChanged();
    void controllerChanged();

private:
    int count_ = 0;
    QPointer<shared::TabController> controller_;
};

} // namespace movra::features::wordbook::word_elaboration
