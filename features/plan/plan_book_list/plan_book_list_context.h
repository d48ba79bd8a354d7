#pragma once

// The provider container the plan book list's views of one engine work in:
// the application's root scope, or a test's.

#include <QObject>

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::plan::plan_book_list {

class PlanBookListContext : public QObject
{
    Q_OBJECT

public:
    // The container must outlive the engine's views.
    static void attach(QQmlEngine &engine, platform::Container &container);
    // The container of the engine that made `qmlObject`; null when none.
    static platform::Container *containerOf(const QObject *qmlObject);

private:
    PlanBookListContext(QQmlEngine &engine, platform::Container &container);

    platform::Container &container_;
};

} // namespace movra::features::plan::plan_book_list
