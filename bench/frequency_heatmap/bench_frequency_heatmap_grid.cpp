// The heat map's overview grid, side by side in one run:
//   build/bench/frequency_heatmap/bench_frequency_heatmap_grid
// - FrequencyHeatmapOverviewGrid (its refresh view, the cells' fill boxes
//   painting each word's exam colour, half of them CSS gradients with
//   rgba stops, the selection followed per cell) over 1,000 words;
// - a bare GridView of the same cell size with plain rectangles and the
//   same two texts.
// The two stand in two windows and take fling steps in turns
// (movra::bench::runFlingAgainstBare). Run under a display with the
// display server on other cores, e.g. `taskset -c 4,5 Xvfb :77` and
// `DISPLAY=:77 taskset -c 0,1`.

#include "bench/support/fling_against_bare.h"
#include "bench/support/window_bench_main.h"
#include "core/theme/qml_theme.h"
#include "features/wordbook/frequency_heatmap/frequency_heatmap_qml.h"
#include "features/wordbook/frequency_heatmap/frequency_word_model.h"
#include "platform/state/container.h"

#include <QGuiApplication>
#include <QQmlContext>

namespace {

namespace fh = movra::features::wordbook::frequency_heatmap;

constexpr int kGridWords = 1000;

std::vector<movra::features::wordbook::BookWordExamListBean> gridWords()
{
    std::vector<movra::features::wordbook::BookWordExamListBean> words;
    for (int i = 0; i < kGridWords; ++i) {
        movra::features::wordbook::BookWordExamListBean word;
        word.autoId = 9000 + i;
        word.wordsBasicId = 50000 + i;
        word.wordName = QStringLiteral("examword%1").arg(i);
        word.totalExamFreq = QString::number(40 - i % 40);
        word.examFreqColor = i % 2 ? QStringLiteral("linear-gradient(90deg, rgba(255, 112, 67, 1) 0%, "
                                                    "rgba(255, 167, 38, 0.85) 50%, rgba(255, 213, 79, 0.6) 100%)")
                                   : QStringLiteral("#FF7043");
        words.push_back(std::move(word));
    }
    return words;
}

const QByteArray kImports = "import QtQuick\nimport Movra.Core.Sizing\nimport Movra.Core.Theme\n"
                            "import Movra.Features.Wordbook.FrequencyHeatmap\n";

// The page's grid over a page model with the words, no selection and no
// more pages.
const QByteArray kPageGrid = kImports + "FrequencyHeatmapOverviewGrid { hasMore: false\n"
                                        " pageModel: ({ words: samples, selection: null,"
                                        " refresh: function(done) { done(true) },"
                                        " loadMore: function(done) { done(true) }, tapCell: function() {} }) }";
const QByteArray kBareGrid =
    kImports + "GridView { model: samples; clip: true\n"
               " cellWidth: Sizing.windowWidth * 0.9 / 4; cellHeight: Sizing.rpx(Theme.bigWords ? 340 : 240)\n"
               " delegate: Item { width: GridView.view.cellWidth; height: GridView.view.cellHeight\n"
               "  Rectangle { id: fill; anchors.fill: parent; anchors.margins: Sizing.rpx(6)\n"
               "   radius: Sizing.rpx(16); color: \"#FFA726\" }\n"
               "  Column { anchors.centerIn: fill; width: fill.width - 2 * Sizing.rpx(10); spacing: Sizing.rpx(6)\n"
               "   Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: model.word\n"
               "    font.pixelSize: Sizing.landscapeRpx(34) }\n"
               "   Text { width: parent.width; horizontalAlignment: Text.AlignHCenter\n"
               "    text: \"（\" + model.examCount + \"次）\"; font.pixelSize: Sizing.landscapeRpx(24) } } } }";

void BM_FlingHeatmapGrid_Alternating(benchmark::State &state)
{
    const QSize size(400, 800);
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::core::QmlTheme::of(engine)->reset(movra::core::AppSkin::light, false);
    movra::platform::Container container;
    fh::registerFrequencyHeatmapQml(engine, container);
    fh::FrequencyWordModel samples;
    samples.setWords(gridWords());
    engine.rootContext()->setContextProperty(QStringLiteral("samples"), &samples);

    movra::bench::FlingSide page(engine, kPageGrid, size, QPoint(0, 0),
                                 [](QQuickItem *root) { return root->property("flickable").value<QQuickItem *>(); });
    movra::bench::FlingSide bare(engine, kBareGrid, size, QPoint(size.width() + 10, 0));
    movra::bench::runFlingAgainstBare(state, page, bare);
}

BENCHMARK(BM_FlingHeatmapGrid_Alternating)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
