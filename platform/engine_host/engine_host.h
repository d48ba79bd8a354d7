#pragma once

// What the runner hands to the application library: the QML engine, the
// engine's view (a QQuickWindow inside the runner's main window), the
// messenger for named method channels, the plug-in registry and the
// first-frame notification. The application library exports one C entry
// point, movra_app_main, that receives it.
//
// Everything here is used on the UI thread only.

#include "platform/channels/messenger.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QQmlEngine;
class QQuickWindow;

namespace movra::platform {

// The splash channel: the application calls "dismiss" (no arguments, null
// result) once its start-up page is on screen.
inline constexpr const char *kSplashChannel = "movra/splash";
inline constexpr const char *kSplashDismissMethod = "dismiss";

// A native plug-in, owned by the registry once registered.
class Plugin
{
public:
    virtual ~Plugin();
};

// What one plug-in gets when it registers under its own name.
class PluginRegistrar
{
public:
    virtual ~PluginRegistrar();

    virtual const std::string &pluginName() const = 0;
    virtual Messenger &messenger() = 0;
    virtual QQmlEngine &engine() = 0;
    virtual QQuickWindow &view() = 0;
    // Keeps the plug-in alive as long as the engine runs.
    virtual void addPlugin(std::unique_ptr<Plugin> plugin) = 0;
};

class PluginRegistry
{
public:
    virtual ~PluginRegistry();

    // The registrar for `pluginName`; asking twice gives the same one.
    virtual PluginRegistrar &registrarFor(const std::string &pluginName) = 0;
    virtual bool hasPlugin(const std::string &pluginName) const = 0;
    // In order of registration.
    virtual std::vector<std::string> pluginNames() const = 0;
};

class EngineHost
{
public:
    virtual ~EngineHost();

    virtual QQmlEngine &engine() = 0;
    // The engine's view; the application puts its root item into its
    // contentItem(). The view lives inside the runner's top-level window.
    virtual QQuickWindow &view() = 0;
    virtual Messenger &messenger() = 0;
    virtual PluginRegistry &plugins() = 0;
    // The program's command-line arguments without the program name, UTF-8.
    virtual const std::vector<std::string> &arguments() const = 0;

    // Calls `callback` once when the engine has drawn its first frame (on a
    // later turn of the event loop when that happened already).
    virtual void whenFirstFrameDrawn(std::function<void()> callback) = 0;
    virtual bool firstFrameDrawn() const = 0;
};

} // namespace movra::platform

// The application library's entry point. Returns false when the application
// cannot start; the runner then exits with 1.
#define MOVRA_APP_ENTRY_POINT "movra_app_main"
extern "C" {
using MovraAppMainFunction = bool (*)(movra::platform::EngineHost *host);
}
