#pragma once

class QObject;
class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::account {

// The provider container that the account views of an engine work in: the
// application's root scope, or the one a test made. It must outlive the
// engine's views.
class AccountQmlContainer
{
public:
    AccountQmlContainer() = delete;

    static void attach(QQmlEngine &engine, platform::Container &container);
    // The container of the engine that made `qmlObject`; null when none.
    static platform::Container *of(const QObject *qmlObject);
};

} // namespace movra::features::account
