#pragma once

// The provider container the selection page's views of one engine work in:
// the application's root scope, or a test's.

#include <QObject>

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook {

class SelectTextbookContext : public QObject
{
    Q_OBJECT

public:
    // The container must outlive the engine's views.
    static void attach(QQmlEngine &engine, platform::Container &container);
    // The container of the engine that made `qmlObject`; null when none.
    static platform::Container *containerOf(const QObject *qmlObject);

private:
    SelectTextbookContext(QQmlEngine &engine, platform::Container &container);

    platform::Container &container_;
};

} // namespace movra::features::wordbook
