// A minimal Qt Quick program: one window of 1280 x 720 with one page. It
// prints "movra-startup-probe <wall clock in microseconds>" when its first
// frame is on screen and quits, like movra with MOVRA_STARTUP_PROBE set.
// With the argument --stay it stays open (the memory walk reads its
// resident set).

#include <QGuiApplication>
#include <QQuickView>
#include <QTimer>

#include <chrono>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/startup_floor/FloorPage.qml")));
    view.setGeometry(10, 10, 1280, 720);
    const bool stay = app.arguments().contains(QStringLiteral("--stay"));
    bool reported = false;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, [&] {
        if (reported || !view.isExposed())
            return;
        reported = true;
        const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        std::printf("movra-startup-probe %lld\n", static_cast<long long>(now));
        std::fflush(stdout);
        if (!stay)
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
    }, Qt::QueuedConnection);
    view.show();
    return app.exec();
}
