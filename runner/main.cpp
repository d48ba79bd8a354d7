// movra: opens the main window with the native splash, starts the UI engine
// with the application library in the folder "data" beside the program,
// registers the native plug-ins and runs the event loop.

#include "runner/command_line.h"
#include "runner/engine_host_window.h"
#include "runner/engine_view_controller.h"
#include "runner/native_plugins.h"
#include "runner/platform_integration.h"
#include "runner/png_picture.h"
#include "runner/shared_gl_context.h"
#include "runner/splash_pictures.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QQuickWindow>
#include <QSGRendererInterface>

#ifndef _WIN32
#include <unistd.h>
#endif

int main(int argc, char **argv)
{
    using namespace movra::runner;

    prepareDiagnosticsConsole();
    // The application's web views (QtWebEngine) need shared OpenGL
    // contexts; as root, Chromium's sandbox cannot start and has to be off.
    SharedGlContext::beforeApplication();
#ifndef _WIN32
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    // Video frames are drawn by libmpv's OpenGL renderer into the scene
    // graph, which must therefore run on OpenGL; chosen before any window.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    // The scene graph sizes its picture atlas after the window (2048 x 1024,
    // 8 MiB, at 1280 x 720) and holds all of it from the first small picture;
    // a quarter of that holds what a page shows, and another atlas is added
    // only when one fills.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "1024");
        qputenv("QSG_ATLAS_HEIGHT", "512");
    }
    // The window's first size; the splash pictures of its design decode
    // while the application and engine start.
    const QSize windowSize(1280, 720);
    SplashPictures::prefetch(QString::fromLatin1(SplashPictures::kResourceFolder), windowSize.width());
    const FontConfigurationPrefetch fonts;
    QGuiApplication app(argc, argv);
    // The OpenGL driver loads on a thread of its own while the window, the
    // engine and the application start.
    SharedGlContext::start();
    QGuiApplication::setApplicationName(QStringLiteral("movra"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Movra"));
    // Decoded with libpng: QImageReader would load every picture format
    // plug-in first, even for a named format.
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(
        readPngPicture(QStringLiteral(":/movra/icon/movra.png"), QImage::Format_ARGB32_Premultiplied))));
    initializeUiThread();
    qCDebug(lcStartup, "application object made");

    EngineProject project = EngineProject::fromDataFolder(QStringLiteral("data"), readCommandLineArguments());
    const QString programFolder = QCoreApplication::applicationDirPath();

    auto window = std::make_unique<EngineHostWindow>(
        std::move(project),
        [programFolder](QSize size, const EngineProject &p) {
            auto controller = EngineViewController::create(size, p, programFolder);
            if (controller)
                controller->setGraphicsPreparation(&SharedGlContext::install);
            return controller;
        },
        registerNativePlugins);
    if (!window->openWindow(QStringLiteral("Movra"), QPoint(10, 10), windowSize)) {
        window.reset();
        return 1;
    }
    window->setQuitOnClose(true);
    const int code = app.exec();
    releaseUiThread();
    window.reset();
    return code;
}
