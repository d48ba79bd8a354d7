/*
 * Stores a container's address as a dynamic property of the QML engine, where the engine's objects
 * can look it up.
 */
#include "features/account/child_account/account_qml_container.h"

#include <QQmlEngine>
#include <QVariant>

namespace movra::features::account {

namespace {

constexpr const char *kProperty = "movraAccountContainer";

} // namespace

void AccountQmlContainer::attach(QQmlEngine &engine, platform::Container &container)
{
    engine.setProperty(kProperty, QVariant::fromValue(static_cast<void *>(&container)));
}

platform::Container *AccountQmlContainer::of(const QObject *qmlObject)
{
    QQmlEngine *engine = qmlObject ? qmlEngine(qmlObject) : nullptr;
    if (!engine)
        return nullptr;
    // Without attach() the property is an invalid QVariant, which yields a null pointer.
    return static_cast<platform::Container *>(engine->property(kProperty).value<void *>());
}

} // namespace movra::features::account
