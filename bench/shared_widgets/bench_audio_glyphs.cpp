// Frame times of forty audio glyphs (the pronunciation glyph, the sound
// icon and the chat play glyph) animated against the same view with them
// still, in the same run. Each iteration asks for a frame and waits for it
// to be shown; the median and the 95th percentile are reported as counters.

#include "bench/shared_widgets/widget_bench_frames.h"
#include "bench/support/window_bench_main.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

QByteArray audioGlyphBenchQml(bool playing)
{
    const QByteArray on = playing ? "true" : "false";
    return "import QtQuick\nimport Movra.Shared.Widgets\nGrid { columns: 8; spacing: 8;"
           " Repeater { model: 40; Item { required property int index; width: 46; height: 46;"
           "  PronunciationGlyphView { visible: index % 3 === 0; size: 46; style: index % 2 ? 'neutral' : 'brand';"
           "   glyph: index % 4 ? 'standard' : 'mine'; isPlaying: " + on + " }"
           "  SoundPlayIcon { visible: index % 3 === 1; width: 46; height: 40; isPlaying: " + on + " }"
           "  ChatPlayGlyph { visible: index % 3 === 2; size: 46; isPlaying: " + on + " } } } }";
}

void showAudioGlyphs(benchmark::State &state, bool playing)
{
    const QSize size(800, 600);
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    QQuickWindow window;
    window.resize(size);
    window.show();
    QQmlComponent component(&engine);
    component.setData(audioGlyphBenchQml(playing), QUrl());
    std::unique_ptr<QQuickItem> grid(qobject_cast<QQuickItem *>(component.create()));
    if (!grid) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    grid->setParentItem(window.contentItem());

    movra::bench::NextShownFrame nextFrame(window);
    nextFrame();

    std::vector<double> frames;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        nextFrame();
        frames.push_back(timer.nsecsElapsed() / 1e6);
    }
    movra::bench::reportFrameTimes(state, std::move(frames));
}

void BM_AudioGlyphsStill(benchmark::State &state)
{
    showAudioGlyphs(state, false);
}
void BM_AudioGlyphsAnimated(benchmark::State &state)
{
    showAudioGlyphs(state, true);
}

BENCHMARK(BM_AudioGlyphsStill)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AudioGlyphsAnimated)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
