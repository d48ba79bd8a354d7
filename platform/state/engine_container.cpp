/*
 * Keeps a plain pointer to the container in a dynamic property of the QML engine, without owning
 * it.
 */
#include "platform/state/engine_container.h"

#include <QQmlEngine>
#include <QVariant>

namespace movra::platform {

namespace {

constexpr const char *kEngineContainerProperty = "movraEngineContainer";

} // namespace

void EngineContainer::attach(QQmlEngine &engine, Container &container)
{
    engine.setProperty(kEngineContainerProperty, QVariant::fromValue(static_cast<void *>(&container)));
}

Container *EngineContainer::of(const QObject *qmlObject)
{
    QQmlEngine *engine = qmlObject ? qmlEngine(qmlObject) : nullptr;
    if (!engine)
        return nullptr;
    // An engine without the property gives an invalid QVariant, which converts to a null pointer.
    return static_cast<Container *>(engine->property(kEngineContainerProperty).value<void *>());
}

} // namespace movra::platform
