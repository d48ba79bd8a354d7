// Frame times of the candy-rush board (20 pairs, the clock's text changing
// every frame, one card shaking again every 18 frames) against a bare
// two-column layout of the same cards, both in one run. Each iteration asks
// for a frame and waits for it to be shown; the median and the 95th
// percentile are reported as counters.

#include "bench/shared_widgets/widget_bench_frames.h"

#include "features/wordbook/candy_rush/candy_rush_qml.h"

#include "bench/support/window_bench_main.h"
#include "platform/state/container.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Twenty rows of both columns.
const QByteArray kCandyRushBenchCards =
    "function cards(english) { const rows = []; for (let i = 0; i < 20; ++i)"
    " rows.push({ value: english ? 'word' + i : '释义' + i, status: 0, showText: true, playing: false });"
    " return rows }\n";

// Both texts keep the same contract with showCandyRushCards: the root is an item of 800 by 1280
// with an int property tick. cards() is a function of that root, so nested objects can call it by
// name.
QByteArray candyRushBenchQml(bool board)
{
    if (board) {
        // Tick 61 shows as 1分1秒. Row 3 of the English list gets status 3 for ticks 1 to 8, 0 for 9
        // to 17, and 3 again at 18. Writing the same status again in between changes nothing in
        // the model.
        return "import QtQuick\nimport Movra.Features.Wordbook.CandyRush\n"
               "import Movra.Features.Wordbook.WordKit\n"
               "Column { width: 800; height: 1280; property int tick: 0\n" + kCandyRushBenchCards +
               " CandyTimeContent { width: 800; centred: true; timeText: Math.floor(parent.tick / 60) + '分'"
               " + (parent.tick % 60) + '秒' }\n"
               " CandyRushBoard { id: board; width: 800; height: 1200;"
               "  englishCards: ListModel { id: en; Component.onCompleted: append(cards(true)) }"
               "  chineseCards: ListModel { Component.onCompleted: append(cards(false)) } }\n"
               " onTickChanged: en.setProperty(3, 'status', tick % 18 < 9 ? 3 : 0) }";
    }
    // The outer index picks the language: column 0 gets the English cards, column 1 the Chinese.
    // 374 + 51 + 374 = 799, so both fit the width. Nothing here binds to tick.
    return "import QtQuick\nimport Movra.Features.Wordbook.CandyRush\n"
           "Row { width: 800; height: 1280; spacing: 51; property int tick: 0\n" + kCandyRushBenchCards +
           " Repeater { model: 2; Column { required property int index; width: 374; spacing: 14;"
           "  Repeater { model: cards(index === 0); CandyRushCard { required property var modelData; width: 374;"
           "   value: modelData.value } } } } }";
}

void showCandyRushCards(benchmark::State &state, bool board)
{
    const QSize size(800, 1280);
    movra::platform::Container container;
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::features::wordbook::candy_rush::registerCandyRushQml(engine, container);
    QQuickWindow window;
    window.resize(size);
    window.show();
    QQmlComponent component(&engine);
    component.setData(candyRushBenchQml(board), QUrl());
    // setParentItem below sets only the visual parent, so this pointer stays the owner. It is
    // declared after the window and the engine and is therefore destroyed before them.
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    if (!root) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    root->setParentItem(window.contentItem());

    movra::bench::FrameClock frameClock(window);
    // The first frame is waited for outside the loop, which keeps the cost of first showing the
    // cards out of the samples.
    frameClock.untilNextFrame();
    std::vector<double> frames;
    int tick = 0;
    for (auto _ : state) {
        frameClock.start();
        // The property starts at 0 and the first write is 1, so every iteration is a real change
        // and onTickChanged runs each time.
        root->setProperty("tick", ++tick);
        frames.push_back(frameClock.untilNextFrame());
    }
    movra::bench::reportFrameTimes(state, std::move(frames));
}

void BM_BareCardColumns(benchmark::State &state)
{
    showCandyRushCards(state, false);
}
void BM_CandyRushBoard(benchmark::State &state)
{
    showCandyRushCards(state, true);
}

// A fixed count gives both layouts 600 samples, which leaves about 30 above the 95th percentile.
BENCHMARK(BM_BareCardColumns)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CandyRushBoard)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
