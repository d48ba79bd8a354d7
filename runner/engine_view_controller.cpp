#include "runner/engine_view_controller.h"

#include "platform/channels/local_messenger.h"
#include "platform/engine_host/frame_relay.h"
#include "platform/engine_host/local_engine_host.h"
#include "platform/engine_host/standard_plugin_registry.h"

#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <future>

namespace movra::runner {

Q_LOGGING_CATEGORY(lcEngine, "movra.runner.engine")
// The steps of the start (off by default; bench/startup turns it on).
Q_LOGGING_CATEGORY(lcStartup, "movra.startup", QtWarningMsg)

std::unique_ptr<EngineViewController> EngineViewController::create(QSize size, const EngineProject &project,
                                                                   const QString &programFolder)
{
    const QString path = EngineProject::resolve(programFolder, project.applicationLibrary);
    if (!QFileInfo(path).isFile()) {
        qCWarning(lcEngine, "The application library %s is missing", qPrintable(path));
        return nullptr;
    }
    qCDebug(lcStartup, "application library loading");
    // The library loads (maps, relocates, runs its initialisers) on a thread
    // of its own while the engine and the view are made here.
    auto library = std::make_unique<QLibrary>(path);
    std::future<bool> loading = std::async(std::launch::async, [lib = library.get()] { return lib->load(); });
    auto controller = std::make_unique<EngineViewController>(size, project.entryPointArguments, AppEntry{});
    if (!loading.get()) {
        qCWarning(lcEngine, "The application library cannot be loaded: %s", qPrintable(library->errorString()));
        return nullptr;
    }
    qCDebug(lcStartup, "application library loaded");
    const std::string name = project.entryPointName.empty() ? MOVRA_APP_ENTRY_POINT : project.entryPointName;
    auto entry = reinterpret_cast<MovraAppMainFunction>(library->resolve(name.c_str()));
    if (!entry) {
        qCWarning(lcEngine, "The application library has no entry point %s", name.c_str());
        return nullptr;
    }
    controller->entry_ = [entry](platform::EngineHost &host) { return entry(&host); };
    // Never unloaded: objects of the application may live until the end.
    controller->library_ = std::move(library);
    return controller;
}

EngineViewController::EngineViewController(QSize size, std::vector<std::string> arguments, AppEntry entry)
    : entry_(std::move(entry)), messenger_(std::make_unique<platform::LocalMessenger>()),
      engine_(std::make_unique<QQmlEngine>()), view_(std::make_unique<QQuickWindow>())
{
    view_->setColor(Qt::white);
    view_->resize(size);
    QQuickItem *root = view_->contentItem();
    root->setSize(size);
    // The content item follows the view also before the view is on screen.
    QObject::connect(view_.get(), &QWindow::widthChanged, root, [root](int width) { root->setWidth(width); });
    QObject::connect(view_.get(), &QWindow::heightChanged, root, [root](int height) { root->setHeight(height); });
    new platform::FrameRelay(*view_, [this] { frameDrawn(); }, view_.get());
    plugins_ = std::make_unique<platform::StandardPluginRegistry>(*messenger_, *engine_, *view_);
    host_ = std::make_unique<platform::LocalEngineHost>(*engine_, *view_, *messenger_, *plugins_, std::move(arguments));
}

EngineViewController::~EngineViewController()
{
    plugins_.reset();
    view_.reset();
    engine_.reset();
    host_.reset();
    messenger_.reset();
}

QQmlEngine *EngineViewController::engine() const { return engine_.get(); }
QQuickWindow *EngineViewController::view() const { return view_.get(); }
platform::Messenger &EngineViewController::messenger() const { return *messenger_; }
platform::PluginRegistry &EngineViewController::plugins() const { return *plugins_; }
platform::EngineHost &EngineViewController::host() const { return *host_; }

bool EngineViewController::runApplication()
{
    if (entryRan_ || !entry_)
        return false;
    entryRan_ = true;
    if (!entry_(*host_)) {
        qCWarning(lcEngine, "The application's entry point failed");
        return false;
    }
    return true;
}

void EngineViewController::setGraphicsPreparation(std::function<void()> prepare)
{
    prepareGraphics_ = std::move(prepare);
}

void EngineViewController::prepareGraphics()
{
    if (auto prepare = std::exchange(prepareGraphics_, nullptr))
        prepare();
}

void EngineViewController::setNextFrameCallback(std::function<void()> callback)
{
    nextFrame_ = std::move(callback);
}

void EngineViewController::forceRedraw()
{
    if (host_->firstFrameDrawn() || view_->isExposed()) {
        view_->update();
        return;
    }
    if (firstFrameScheduled_)
        return;
    firstFrameScheduled_ = true;
    // On the next turn, after the application has set up its first view.
    QTimer::singleShot(0, view_.get(), [this] {
        if (host_->firstFrameDrawn())
            return;
        // A view in a shown window draws on screen once it is exposed.
        const QWindow *window = view_->parent();
        if (view_->isExposed() || (window && window->isVisible())) {
            view_->update();
            return;
        }
        // A hidden view draws nothing on screen; draw the frame off screen.
        if (view_->grabWindow().isNull())
            qCWarning(lcEngine, "The first frame could not be drawn off screen");
        frameDrawn();
    });
}

void EngineViewController::reloadSystemFonts()
{
    // Qt reads the installed fonts once; what it can redo is lay out and
    // draw the scene with the fonts the platform reports now.
    if (QQuickItem *root = view_->contentItem())
        root->polish();
    view_->update();
}

void EngineViewController::frameDrawn()
{
    if (!host_->firstFrameDrawn())
        qCDebug(lcStartup, "first frame swapped");
    // The runner first (it shows the window), then the application.
    if (auto callback = std::exchange(nextFrame_, nullptr))
        callback();
    host_->notifyFirstFrameDrawn();
}

} // namespace movra::runner
