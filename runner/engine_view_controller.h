#pragma once

// Runs the UI engine for the runner: the QML engine, its view (a
// QQuickWindow that becomes the content of the main window), the messenger,
// the plug-in registry, and the application library's entry point.

#include "runner/engine_project.h"

#include <QLoggingCategory>
#include <QSize>

#include <functional>
#include <memory>

class QLibrary;
class QQmlEngine;
class QQuickWindow;

namespace movra::platform {
class EngineHost;
class LocalEngineHost;
class LocalMessenger;
class Messenger;
class PluginRegistry;
class StandardPluginRegistry;
} // namespace movra::platform

namespace movra::runner {

// The steps of the start, in the category "movra.startup".
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

class EngineViewController
{
public:
    using AppEntry = std::function<bool(platform::EngineHost &host)>;

    // Loads the project's application library (resolved against the folder
    // that holds the program) and finds its entry point; null, with a
    // warning, when either is missing.
    static std::unique_ptr<EngineViewController> create(QSize size, const EngineProject &project,
                                                        const QString &programFolder);

    // An engine whose application is `entry` (tests).
    EngineViewController(QSize size, std::vector<std::string> arguments, AppEntry entry);
    ~EngineViewController();
    EngineViewController(const EngineViewController &) = delete;
    EngineViewController &operator=(const EngineViewController &) = delete;

    QQmlEngine *engine() const;
    QQuickWindow *view() const;
    platform::Messenger &messenger() const;
    platform::PluginRegistry &plugins() const;
    platform::EngineHost &host() const;

    // Calls the application's entry point once; false when it fails.
    bool runApplication();

    // `prepare` runs once, at prepareGraphics(): what the view needs before
    // it draws (the runner's shared OpenGL context).
    void setGraphicsPreparation(std::function<void()> prepare);
    // Before the view may draw its first frame (before the window shows or
    // forceRedraw); harmless twice.
    void prepareGraphics();

    // `callback` runs once, after the engine has drawn its next frame.
    void setNextFrameCallback(std::function<void()> callback);
    // Draws a frame soon. While the main window is still hidden, the first
    // frame is drawn off screen, so the window can appear with content.
    void forceRedraw();
    // Lays out and draws every text again with the current fonts.
    void reloadSystemFonts();

private:
    void frameDrawn();

    std::unique_ptr<QLibrary> library_;
    AppEntry entry_;
    bool entryRan_ = false;
    // Declared in order of creation; released in reverse.
    std::unique_ptr<platform::LocalMessenger> messenger_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> view_;
    std::unique_ptr<platform::StandardPluginRegistry> plugins_;
    std::unique_ptr<platform::LocalEngineHost> host_;
    std::function<void()> prepareGraphics_;
    std::function<void()> nextFrame_;
    bool firstFrameScheduled_ = false;
};

} // namespace movra::runner
