// The custom wordbook detail's word list, side by side in one run:
//   build/bench/custom_wordbook_detail/bench_custom_wordbook_detail_list
// - CustomWordbookDetailWordList (the shared word list with its paging and
//   list audio, check boxes off) over a 300-word unit whose pages arrive as
//   the list reaches its end: 20 words, then 15 a page, appended to the
//   word-list model;
// - a bare ListView of the same WordListItem delegates with the same
//   bindings, fed the same pages within 70 of its end (the word list's
//   load-more offset).
// The two stand in two windows and take fling steps in turns
// (movra::bench::runFlingAgainstBare); frame times until each step's
// frame is shown. Run under a display with the display server on other
// cores, e.g. `taskset -c 4,5 Xvfb :77` and `DISPLAY=:77 taskset -c 0,1`.

#include "bench/support/fling_against_bare.h"
#include "bench/support/word_page_feeder.h"
#include "bench/support/window_bench_main.h"
#include "core/theme/qml_theme.h"
#include "features/wordbook/my_book/presentation/pages/custom_wordbook_detail_qml.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"
#include "platform/state/container.h"
#include "tools/widget_gallery/word_list_samples.h"

#include <QGuiApplication>
#include <QQmlContext>

namespace {

using movra::features::wordbook::WordListItemData;
using movra::features::wordbook::WordListItemModel;

constexpr int kUnitWords = 300;
constexpr std::size_t kFirstPage = 20;
constexpr std::size_t kPage = 15;

// The detail's card bindings.
const char *const kDetailRowBindings =
    " width: ListView.view ? ListView.view.width : 0; word: model.word; letterSplits: model.letterSplits\n"
    " meanings: model.meanings; phonetic: model.phonetic; wordVoice: model.wordVoice\n"
    " masterStatus: model.masterStatus; collectStatus: model.collectStatus; coverIndex: model.coverIndex\n"
    " showCheckBox: model.showCheckBox; checked: model.checked\n"
    " tapAction: function() {}; revealAction: function() {}; checkAction: function() {}\n"
    " deleteAction: function() {}\n";

const QByteArray kImports = "import QtQuick\nimport Movra.Features.Wordbook.WordKit\n"
                            "import Movra.Features.Wordbook.MyBook\n";

// The page's list over a page model whose load more takes the next page.
const QByteArray kDetailList = kImports + R"(
Item {
    CustomWordbookDetailWordList {
        anchors.fill: parent
        pageModel: model
    }
    property QtObject model: QtObject {
        property var words: pageWords
        property var view: ({ canLoadMore: pageFeeder.hasMore, isLoading: false })
        property var selection: null
        function loadMore(done) { pageFeeder.feed(); done(true) }
        function selectWord(row) {}
        function toggleCheck(row) {}
        function markRemove(row) {}
        function cancelRemove() {}
        function removeMarked() {}
    }
})";
const QByteArray kBareList = kImports + "ListView { model: bareWords; clip: true\n"
                                        " onContentYChanged: if (contentY + height >= originY + contentHeight - 70)"
                                        " bareFeeder.feed()\n"
                                        " delegate: WordListItem {\n" +
                            kDetailRowBindings + " } }";

std::vector<WordListItemData> unitRows()
{
    auto rows = movra::tools::readWordListSamples(QStringLiteral(MOVRA_STAND_IN_DATA_DIR), kUnitWords);
    for (auto &row : rows) {
        row.showCheckBox = false;
        row.checked = false;
        row.masterStatus = -1;
        row.collectStatus = -1;
        row.badge = movra::features::wordbook::WordBadgeType::none;
    }
    return rows;
}

void BM_FlingCustomWordbookDetailList_Alternating(benchmark::State &state)
{
    const QSize size(400, 800);
    movra::platform::Container container;
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::core::QmlTheme::of(engine)->reset(movra::core::AppSkin::light, false);
    movra::features::wordbook::my_book::registerCustomWordbookDetailQml(engine, container);
    const auto unit = unitRows();
    if (unit.size() < std::size_t(kUnitWords)) {
        state.SkipWithError("the sample words are missing");
        return;
    }
    WordListItemModel pageWords;
    WordListItemModel bareWords;
    movra::bench::WordPageFeeder pageFeeder(unit, pageWords, kFirstPage, kPage);
    movra::bench::WordPageFeeder bareFeeder(unit, bareWords, kFirstPage, kPage);
    engine.rootContext()->setContextProperty(QStringLiteral("pageWords"), &pageWords);
    engine.rootContext()->setContextProperty(QStringLiteral("pageFeeder"), &pageFeeder);
    engine.rootContext()->setContextProperty(QStringLiteral("bareWords"), &bareWords);
    engine.rootContext()->setContextProperty(QStringLiteral("bareFeeder"), &bareFeeder);

    movra::bench::FlingSide page(engine, kDetailList, size, QPoint(0, 0), [](QQuickItem *root) {
        auto *words = root->findChild<QQuickItem *>(QStringLiteral("customWordbookWords"));
        return words ? words->property("listView").value<QQuickItem *>() : nullptr;
    });
    movra::bench::FlingSide bare(engine, kBareList, size, QPoint(size.width() + 10, 0));
    movra::bench::runFlingAgainstBare(state, page, bare);
    state.counters["page_words"] = pageWords.count();
    state.counters["bare_words"] = bareWords.count();
}

BENCHMARK(BM_FlingCustomWordbookDetailList_Alternating)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
