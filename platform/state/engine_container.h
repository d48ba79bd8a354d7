#pragma once

class QObject;
class QQmlEngine;

namespace movra::platform {

class Container;

// The provider container that the views of one engine work in: the
// application's root scope, or the one a test made. It must outlive the
// engine's views; a later attach replaces it.
class EngineContainer
{
public:
    EngineContainer() = delete;

    static void attach(QQmlEngine &engine, Container &container);
    // The container of the engine that made `qmlObject`; null when none.
    static Container *of(const QObject *qmlObject);
};

} // namespace movra::platform
