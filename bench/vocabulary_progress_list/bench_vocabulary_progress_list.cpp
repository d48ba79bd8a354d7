// The learned list's words, side by side in one run:
//   build/bench/vocabulary_progress_list/bench_vocabulary_progress_list
// - VocabularyProgressWordList (the page's word list: each row in its card
//   selection, paged through the page model) over 300 learned words whose
//   pages of 10 arrive as the list reaches its end, appended to the
//   word-list model;
// - a bare ListView of the same WordListItem delegates with the same
//   bindings, fed the same pages within 70 of its end.
// The two stand in two windows and take fling steps in turns
// (movra::bench::runFlingAgainstBare); frame times until each step's
// frame is shown. Run under a display with the display server on other
// cores, e.g. `taskset -c 4,5 Xvfb :77` and `DISPLAY=:77 taskset -c 6-9`.

#include "bench/support/fling_against_bare.h"
#include "bench/support/window_bench_main.h"
#include "bench/support/word_page_feeder.h"
#include "core/theme/qml_theme.h"
#include "features/reading/presentation/vocabulary_progress_list/vocabulary_progress_list_qml.h"
#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"
#include "platform/state/container.h"
#include "tools/widget_gallery/word_list_samples.h"

#include <QGuiApplication>
#include <QQmlContext>

namespace {

using movra::features::wordbook::WordListItemData;
using movra::features::wordbook::WordListItemModel;

constexpr int kLearnedWords = 300;
constexpr std::size_t kPage = 10;

const QByteArray kImports = "import QtQuick\nimport Movra.Features.Wordbook.WordKit\n"
                            "import Movra.Features.Reading\n";

// The page's list over a page model whose load more takes the next page.
const QByteArray kPageList = kImports + R"(
VocabularyProgressWordList {
    pageModel: QtObject {
        property var words: pageWords
        property var selection: pageSelection
        property bool mastered: false
        function loadMore(done) { pageFeeder.feed(); done() }
        function refresh(done) { done() }
        function selectWord(row) {}
        function toggleMaster(row) {}
        function toggleCollect(row) {}
        function removeWord(row) {}
    }
    shown: ({ canLoadMore: pageFeeder.hasMore, isLoading: false })
})";
const QByteArray kBareList = kImports + R"(
ListView {
    model: bareWords
    clip: true
    onContentYChanged: if (contentY + height >= originY + contentHeight - 70) bareFeeder.feed()
    delegate: WordListItem {
        width: ListView.view ? ListView.view.width : 0
        word: model.word; letterSplits: model.letterSplits; meanings: model.meanings
        phonetic: model.phonetic; wordVoice: model.wordVoice; masterStatus: model.masterStatus
        collectStatus: model.collectStatus; coverIndex: model.coverIndex
        tapAction: function() {}; masterAction: function() {}; collectAction: function() {}
    }
})";

std::vector<WordListItemData> learnedRows()
{
    auto rows = movra::tools::readWordListSamples(QStringLiteral(MOVRA_STAND_IN_DATA_DIR), kLearnedWords);
    for (auto &row : rows) {
        row.showCheckBox = false;
        row.checked = false;
        row.badge = movra::features::wordbook::WordBadgeType::none;
    }
    return rows;
}

void BM_FlingVocabularyProgressList_Alternating(benchmark::State &state)
{
    const QSize size(400, 800);
    movra::platform::Container container;
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::core::QmlTheme::of(engine)->reset(movra::core::AppSkin::light, false);
    movra::features::reading::vocabulary_progress_list::registerVocabularyProgressListQml(engine, container);
    const auto learned = learnedRows();
    if (learned.size() < std::size_t(kLearnedWords)) {
        state.SkipWithError("the sample words are missing");
        return;
    }
    WordListItemModel pageWords;
    WordListItemModel bareWords;
    movra::features::wordbook::WordCardSelectionController pageSelection;
    movra::bench::WordPageFeeder pageFeeder(learned, pageWords, kPage, kPage);
    movra::bench::WordPageFeeder bareFeeder(learned, bareWords, kPage, kPage);
    engine.rootContext()->setContextProperty(QStringLiteral("pageWords"), &pageWords);
    engine.rootContext()->setContextProperty(QStringLiteral("pageSelection"), &pageSelection);
    engine.rootContext()->setContextProperty(QStringLiteral("pageFeeder"), &pageFeeder);
    engine.rootContext()->setContextProperty(QStringLiteral("bareWords"), &bareWords);
    engine.rootContext()->setContextProperty(QStringLiteral("bareFeeder"), &bareFeeder);

    movra::bench::FlingSide page(engine, kPageList, size, QPoint(0, 0),
                                 [](QQuickItem *root) { return root->property("listView").value<QQuickItem *>(); });
    movra::bench::FlingSide bare(engine, kBareList, size, QPoint(size.width() + 10, 0));
    movra::bench::runFlingAgainstBare(state, page, bare);
    state.counters["page_words"] = pageWords.count();
    state.counters["bare_words"] = bareWords.count();
}

BENCHMARK(BM_FlingVocabularyProgressList_Alternating)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
