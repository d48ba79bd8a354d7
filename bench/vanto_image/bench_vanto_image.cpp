// 200 large pictures (2400x1600 JPEG) from the stand-in shown at 150 px in
// a grid: AppImage against a bare Image with sourceSize and asynchronous on
// the same files, in the same run. Each iteration loads a fresh set of
// addresses into empty caches and reports the time until every picture is
// drawn and the longest frame of the UI thread (the basic render loop draws
// on it while an animation keeps frames coming).
//
//   build-v1/bench/vanto_image/bench_vanto_image

#include "tools/api_stand_in/stand_in_server.h"
#include "vanto_image/src/cache/vanto_image_cache.h"
#include "vanto_image/src/widgets/vanto_image_qml.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPictureCount = 200;

struct PictureGridBench
{
    PictureGridBench()
    {
        movra::tools::StandInOptions options;
        options.dataDir = MOVRA_STAND_IN_DATA_DIR;
        options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
        standIn = std::make_unique<movra::tools::StandInServer>(std::move(options));
        standIn->start();
        movra::vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        movra::vanto_image::VantoImageCache::configureMemoryCache();
        movra::vanto_image::registerVantoImageQml(engine);
    }
    ~PictureGridBench() { standIn->stop(); }

    std::unique_ptr<movra::tools::StandInServer> standIn;
    QQmlEngine engine;
    int round = 0;
};

// Made on first use and ended before the application object, which the
// engine's loader thread needs while it stops.
std::unique_ptr<PictureGridBench> g_pictureGridBench;

PictureGridBench &gridBench()
{
    if (!g_pictureGridBench)
        g_pictureGridBench = std::make_unique<PictureGridBench>();
    return *g_pictureGridBench;
}

// One cell per address; `readyCount` counts the pictures loaded.
QByteArray gridQml(const QByteArray &cell)
{
    return "import QtQuick\nimport Movra.VantoImage\n"
           "Item {\n"
           "  property var urls: []\n"
           "  property int readyCount: 0\n"
           "  property int errorCount: 0\n"
           "  Rectangle { width: 20; height: 20; color: 'red'\n"
           "    RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite } }\n"
           "  Grid { columns: 10\n"
           "    Repeater { model: urls\n"
           "      delegate: " + cell + " } } }\n";
}

struct GridFigures
{
    double shownMs = 0;
    double longestFrameMs = 0;
    int failed = 0;
};

GridFigures showGrid(const QByteArray &cell, const QString &variant)
{
    PictureGridBench &bench = gridBench();
    const int round = ++bench.round;
    QStringList urls;
    const QString base = QString::fromStdString(bench.standIn->baseUrl()) + QStringLiteral("static/image/");
    for (int i = 0; i < kPictureCount; ++i)
        urls << base + QStringLiteral("large_%1.jpg?v=%2&r=%3&n=%4").arg(i % 4 + 1).arg(variant).arg(round).arg(i);

    QQuickWindow window;
    window.resize(1500, 1500);
    QQmlComponent component(&bench.engine);
    component.setData(gridQml(cell), QUrl());
    std::unique_ptr<QObject> root(component.createWithInitialProperties({{QStringLiteral("urls"), urls}}));
    if (!root)
        qFatal("%s", qPrintable(component.errorString()));
    auto *item = qobject_cast<QQuickItem *>(root.get());
    item->setParentItem(window.contentItem());

    GridFigures figures;
    QElapsedTimer clock;
    qint64 lastFrameNs = -1;
    bool shown = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastFrameNs >= 0)
            figures.longestFrameMs = std::max(figures.longestFrameMs, (now - lastFrameNs) / 1e6);
        lastFrameNs = now;
        if (!shown && item->property("readyCount").toInt() + item->property("errorCount").toInt() >= kPictureCount) {
            shown = true;
            figures.shownMs = now / 1e6;
            figures.failed = item->property("errorCount").toInt();
        }
    });
    clock.start();
    window.show();
    QElapsedTimer limit;
    limit.start();
    while (!shown && limit.elapsed() < 120'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!shown)
        qFatal("the %s grid did not finish in time (%d ready, %d failed)", qPrintable(variant),
               item->property("readyCount").toInt(), item->property("errorCount").toInt());
    return figures;
}

void runGrid(benchmark::State &state, const QByteArray &cell, const QString &variant)
{
    double longest = 0;
    int failed = 0;
    for (auto _ : state) {
        const GridFigures figures = showGrid(cell, variant);
        state.SetIterationTime(figures.shownMs / 1000.0);
        longest = std::max(longest, figures.longestFrameMs);
        failed += figures.failed;
    }
    state.counters["longest_frame_ms"] = longest;
    // Pictures that ended in an error (counted as done, not as shown).
    state.counters["failed"] = failed;
}

void BM_AppImageGrid(benchmark::State &state)
{
    runGrid(state,
            "AppImage { required property string modelData; url: modelData; imageWidth: 150; imageHeight: 150;"
            " fit: 'cover'; readonly property bool ready: image.status === Image.Ready;"
            " onReadyChanged: if (ready) parent.parent.readyCount++;"
            " readonly property bool failed: image.status === Image.Error;"
            " onFailedChanged: if (failed) parent.parent.errorCount++ }",
            QStringLiteral("app"));
}

void BM_BareImageGrid(benchmark::State &state)
{
    runGrid(state,
            "Image { required property string modelData; source: modelData; width: 150; height: 150;"
            " sourceSize.width: 150; sourceSize.height: 150; asynchronous: true; fillMode: Image.PreserveAspectCrop;"
            " onStatusChanged: if (status === Image.Ready) parent.parent.readyCount++;"
            " else if (status === Image.Error) parent.parent.errorCount++ }",
            QStringLiteral("bare"));
}

// Alternating, so that both meet the same machine load.
BENCHMARK(BM_BareImageGrid)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppImageGrid)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QSG_RENDER_LOOP", "basic");
    QTemporaryDir cacheFolder; // empty caches
    qputenv("XDG_CACHE_HOME", cacheFolder.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_pictureGridBench.reset();
    return 0;
}
