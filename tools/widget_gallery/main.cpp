/*
 * Reads the command line, opens one gallery window and runs the event loop. The exit code is 2 for
 * a malformed size and 1 when the page cannot be made; a screenshot run ends the loop itself with
 * 0 or 1.
 */
#include "core/theme/app_fonts.h"
#include "tools/widget_gallery/gallery_window.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QRegularExpression>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The video views draw through OpenGL.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("movra_widget_gallery"));
    // Comes after the application object, which Qt's font database needs.
    movra::core::installApplicationFonts();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows every view of the kit at one window size."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("size"), QStringLiteral("Window size, e.g. 400x800 (default), 800x1280, 1280x720."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save the window to <file> once it has rendered, then quit."),
                                        QStringLiteral("file"));
    parser.addOption(screenshot);
    const QCommandLineOption section(QStringLiteral("section"),
                                     QStringLiteral("Show only the section <file> of qml/, e.g. VideoGallery.qml."),
                                     QStringLiteral("file"));
    parser.addOption(section);
    const QCommandLineOption type(QStringLiteral("type"),
                                  QStringLiteral("Type <text> on the keyboard into the focused field once the page has settled."),
                                  QStringLiteral("text"));
    parser.addOption(type);
    // Ends the process itself for --help and for unknown options.
    parser.process(app);

    QSize size(400, 800);
    if (!parser.positionalArguments().isEmpty()) {
        // The anchors demand the whole argument: "800x1280" gives 800 and 1280, while "800 x 1280"
        // is refused. Further positional arguments are ignored.
        const auto match = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(parser.positionalArguments().front());
        if (!match.hasMatch()) {
            std::fprintf(stderr, "size must look like 400x800\n");
            return 2;
        }
        size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }

    // Options that were not given come out as empty strings, which GalleryWindow takes as not
    // wanted. Declared after app, the window is destroyed before it.
    movra::tools::GalleryWindow window(size, {.screenshotFile = parser.value(screenshot),
                                              .section = parser.value(section),
                                              .typedText = parser.value(type)});
    if (!window.show())
        return 1;
    return app.exec();
}
