// Frame times of scrolling 500 SentenceItem cards: SentenceList against a
// bare ListView of the same delegates, in the same run. Each frame moves the
// list by a fixed step and waits for the frame to be shown; the median and
// the 95th percentile of the frame times are reported as counters.

#include "bench/shared_widgets/widget_bench_frames.h"
#include "tools/widget_gallery/sentence_samples.h"
#include "bench/support/window_bench_main.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Scrolls the same cards through two kinds of list and records how long each step takes to reach
// the screen. The flag passed by the two benchmarks only selects the QML wrapper; card text,
// samples, window and step are shared, so a difference in the figures comes from the wrapper. The
// card finds its data through the context property samples, which must be set before the component
// is created.
const char *const kSentenceListBenchCard =
    "SentenceItem { width: ListView.view ? ListView.view.width : 0;"
    " readonly property var sample: samples[index];"
    " english: sample.english; chinese: sample.chinese; words: sample.words;"
    " isCurrent: index === 3; highlightWordIndex: 1; coverChinese: index % 3 === 1 }";

// The card is first copied into a QByteArray because two plain character pointers cannot be joined
// with +.
QByteArray sentenceListBenchQml(bool sentenceList)
{
    const QByteArray card = kSentenceListBenchCard;
    if (sentenceList)
        return "import QtQuick\nimport Movra.Shared.Widgets\nSentenceList { anchors.fill: parent; itemCount: samples.length;"
               " itemBuilder: Component { " + card + " } }";
    return "import QtQuick\nimport Movra.Shared.Widgets\nListView { anchors.fill: parent; model: samples.length;"
           " clip: true; delegate: " + card + " }";
}

void scrollSentenceCards(benchmark::State &state, bool sentenceList)
{
    const QSize size(400, 800);
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    const QVariantList samples = movra::tools::readSentenceSamples(QStringLiteral(MOVRA_STAND_IN_DATA_DIR));
    if (samples.size() < 500) {
        state.SkipWithError("the sample text is missing");
        return;
    }
    engine.rootContext()->setContextProperty(QStringLiteral("samples"), samples);
    QQuickWindow window;
    window.resize(size);
    window.show();
    QQmlComponent component(&engine);
    component.setData(sentenceListBenchQml(sentenceList), QUrl());
    // The pointer owns the list, since setParentItem below sets only the visual parent. Declared
    // after the window, the list is destroyed before it.
    std::unique_ptr<QQuickItem> list(qobject_cast<QQuickItem *>(component.create()));
    if (!list) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    list->setParentItem(window.contentItem());
    list->setSize(size);

    movra::bench::NextShownFrame nextFrame(window);
    // One frame is shown untimed, so creating the first cards does not count.
    nextFrame();

    std::vector<double> frames;
    double y = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        // Read anew at each step, because a ListView estimates its content height from the cards
        // created so far and the value can change while scrolling.
        const double highest = list->property("contentHeight").toDouble() - size.height();
        // Starts again from the top when the next step would pass the end: with a highest position
        // of 200, y goes 37, 74, 111, 148, 185 and then 0, as 222 is too far. The jump back is
        // timed like any other step.
        y = y + 37 > highest ? 0 : y + 37;
        timer.start();
        list->setProperty("contentY", y);
        nextFrame();
        frames.push_back(timer.nsecsElapsed() / 1e6);
    }
    movra::bench::reportFrameTimes(state, std::move(frames));
}

void BM_BareListView(benchmark::State &state)
{
    scrollSentenceCards(state, false);
}
void BM_SentenceList(benchmark::State &state)
{
    scrollSentenceCards(state, true);
}

// A fixed count gives both lists 600 frame times for the median and percentile.
BENCHMARK(BM_BareListView)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SentenceList)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
