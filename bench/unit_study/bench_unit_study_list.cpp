// The unit study's word list, side by side in one run:
//   build/bench/unit_study/bench_unit_study_list
// - UnitStudyWordsList (the shared word list with its refresh, paging and
//   list audio) over 300 sample words, the unit study's rows: no check
//   boxes, covers, badges, marks and expanded rows spread over them;
// - a bare ListView of the same WordListItem delegates with the same
//   bindings.
// The two stand in two windows and take fling steps in turns
// (movra::bench::runFlingAgainstBare); frame times until each step's
// frame is shown. Run under a display with the display server on other
// cores, e.g. `taskset -c 4,5 Xvfb :77` and `DISPLAY=:77 taskset -c 0,1`.

#include "bench/support/fling_against_bare.h"
#include "bench/support/window_bench_main.h"
#include "core/theme/qml_theme.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"
#include "features/wordbook/unit_study/unit_study_qml.h"
#include "platform/state/container.h"
#include "tools/widget_gallery/word_list_samples.h"

#include <QGuiApplication>
#include <QQmlContext>

namespace {

using movra::features::wordbook::WordListItemModel;

constexpr int kUnitWords = 300;

// The unit study's card bindings.
const char *const kUnitRowBindings =
    " width: ListView.view ? ListView.view.width : 0; word: model.word; letterSplits: model.letterSplits\n"
    " meanings: model.meanings; phonetic: model.phonetic; wordVoice: model.wordVoice\n"
    " masterStatus: model.masterStatus; collectStatus: model.collectStatus; coverIndex: model.coverIndex\n"
    " selected: model.selected; expanded: model.expanded; revealed: model.revealed; badge: model.badge\n"
    " tapAction: function() {}; masterAction: function() {}; collectAction: function() {}\n";

const QByteArray kImports = "import QtQuick\nimport Movra.Features.Wordbook.WordKit\n"
                            "import Movra.Features.Wordbook.UnitStudy\n";

// The page's list over a page model that has the words and no more pages.
const QByteArray kUnitList = kImports + "UnitStudyWordsList { pageModel: ({ words: samples,"
                                        " loadMore: function(done) { done(true) }, selectWord: function() {},"
                                        " toggleMaster: function() {}, toggleCollect: function() {} }) }";
const QByteArray kBareList = kImports + "ListView { model: samples; clip: true\n delegate: WordListItem {\n" +
                            kUnitRowBindings + " } }";

std::vector<movra::features::wordbook::WordListItemData> unitRows()
{
    auto rows = movra::tools::readWordListSamples(QStringLiteral(MOVRA_STAND_IN_DATA_DIR), kUnitWords);
    for (auto &row : rows) {
        row.showCheckBox = false;
        row.checked = false;
    }
    return rows;
}

void BM_FlingUnitStudyList_Alternating(benchmark::State &state)
{
    const QSize size(400, 800);
    movra::platform::Container container;
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::core::QmlTheme::of(engine)->reset(movra::core::AppSkin::light, false);
    movra::features::wordbook::unit_study::registerUnitStudyQml(engine, container);
    WordListItemModel samples;
    samples.setItems(unitRows());
    if (samples.count() < kUnitWords) {
        state.SkipWithError("the sample words are missing");
        return;
    }
    engine.rootContext()->setContextProperty(QStringLiteral("samples"), &samples);

    movra::bench::FlingSide page(engine, kUnitList, size, QPoint(0, 0),
                                 [](QQuickItem *root) { return root->property("listView").value<QQuickItem *>(); });
    movra::bench::FlingSide bare(engine, kBareList, size, QPoint(size.width() + 10, 0));
    movra::bench::runFlingAgainstBare(state, page, bare);
}

BENCHMARK(BM_FlingUnitStudyList_Alternating)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
