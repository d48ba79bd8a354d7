// One move in the unit word editor, side by side in one run:
//   build/bench/unit_word_edit/bench_unit_word_edit_move
// - the editor's path: a 300-word loaded unit whose state has two
//   neighbours swapped, its rows made again (unitWordEditRows) and handed
//   to the word-list model, under a ListView of the editor's EditWordItem
//   rows;
// - a bare ListView of the same rows over a plain list model that moves one
//   row.
// Each side moves a row near the top down, then up again, in turns; each
// move is timed until the swap of the first frame synchronised after it
// (FrameClock). Run under a display with the display server on other
// cores, e.g. `taskset -c 4,5 Xvfb :77` and `DISPLAY=:77 taskset -c 2,3`.

#include "bench/support/fling_against_bare.h"
#include "bench/support/window_bench_main.h"
#include "core/theme/qml_theme.h"
#include "features/wordbook/my_book/presentation/pages/custom_wordbook_detail_qml.h"
#include "features/wordbook/my_book/presentation/pages/unit_word_edit_list_page.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"
#include "platform/state/container.h"
#include "tools/widget_gallery/word_list_samples.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QQmlContext>

namespace {

using movra::features::wordbook::WordListItemData;
using movra::features::wordbook::WordListItemModel;
using movra::features::wordbook::my_book::UnitWordEditListState;

constexpr int kUnitWords = 300;
constexpr int kMovedRow = 3;

// The bare side's rows: a list that moves one row, nothing else.
class BareRows : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount CONSTANT)

public:
    explicit BareRows(std::vector<WordListItemData> rows) : rows_(std::move(rows)) {}

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const WordListItemData &row = rows_.at(std::size_t(index.row()));
        switch (role) {
        case Qt::UserRole: return row.wordId;
        case Qt::UserRole + 1: return row.word;
        case Qt::UserRole + 2: return row.meanings ? QVariant(*row.meanings) : QVariant(QStringList());
        default: return {};
        }
    }
    QHash<int, QByteArray> roleNames() const override
    {
        return {{Qt::UserRole, "wordId"}, {Qt::UserRole + 1, "word"}, {Qt::UserRole + 2, "meanings"}};
    }
    // Row `from` and the one below change places.
    void moveDown(int from)
    {
        beginMoveRows({}, from, from, {}, from + 2);
        std::swap(rows_[std::size_t(from)], rows_[std::size_t(from) + 1]);
        endMoveRows();
    }

private:
    std::vector<WordListItemData> rows_;
};

// The editor's row bindings over a model named `rows`.
QByteArray listOf(const char *rows)
{
    return QByteArray("import QtQuick\nimport Movra.Features.Wordbook.MyBook\n"
                      "ListView { clip: true; spacing: 10; model: ")
           + rows + R"(
    delegate: EditWordItem {
        required property int index
        required property var model
        objectName: "word-" + model.wordId + "-" + index
        width: ListView.view ? ListView.view.width : 0
        word: model.word
        meanings: model.meanings
        canMoveUp: index > 0
        canMoveDown: index < ListView.view.count - 1
        moveUpAction: function() {}
        moveDownAction: function() {}
        deleteAction: function() {}
    }
})";
}

void BM_MoveOneWordOfAUnit_Alternating(benchmark::State &state)
{
    const QSize size(400, 800);
    movra::platform::Container container;
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::core::QmlTheme::of(engine)->reset(movra::core::AppSkin::light, false);
    movra::features::wordbook::my_book::registerCustomWordbookDetailQml(engine, container);
    const auto samples = movra::tools::readWordListSamples(QStringLiteral(MOVRA_STAND_IN_DATA_DIR), kUnitWords);
    if (samples.size() < std::size_t(kUnitWords)) {
        state.SkipWithError("the sample words are missing");
        return;
    }
    UnitWordEditListState unit;
    for (const WordListItemData &sample : samples) {
        movra::features::wordbook::SelfWordsListBean word;
        word.wordsBasicId = sample.wordId;
        word.wordName = sample.word;
        word.wordTranslateList = sample.meanings;
        unit.wordList.push_back(std::move(word));
    }
    WordListItemModel pageWords;
    pageWords.setItems(movra::features::wordbook::my_book::unitWordEditRows(unit));
    BareRows bareWords(pageWords.items());
    engine.rootContext()->setContextProperty(QStringLiteral("pageWords"), &pageWords);
    engine.rootContext()->setContextProperty(QStringLiteral("bareWords"), &bareWords);

    movra::bench::FlingSide page(engine, listOf("pageWords"), size, QPoint(0, 0));
    movra::bench::FlingSide bare(engine, listOf("bareWords"), size, QPoint(size.width() + 10, 0));
    for (const auto *side : {&page, &bare}) {
        if (!side->error().empty()) {
            state.SkipWithError(side->error().c_str());
            return;
        }
    }
    movra::bench::FrameClock pageClock(page.window());
    movra::bench::FrameClock bareClock(bare.window());
    std::vector<double> pageFrames;
    std::vector<double> bareFrames;
    for (auto _ : state) {
        // The same two neighbours change places: down, then up again.
        const int from = kMovedRow;
        pageClock.start();
        std::swap(unit.wordList[std::size_t(from)], unit.wordList[std::size_t(from) + 1]);
        pageWords.setItems(movra::features::wordbook::my_book::unitWordEditRows(unit));
        pageFrames.push_back(pageClock.untilNextFrame());
        bareClock.start();
        bareWords.moveDown(from);
        bareFrames.push_back(bareClock.untilNextFrame());
    }
    movra::bench::reportFramesAgainstBare(state, pageFrames, bareFrames);
    state.counters["page_rows"] = pageWords.count();
    state.counters["bare_rows"] = bareWords.rowCount();
}

BENCHMARK(BM_MoveOneWordOfAUnit_Alternating)->Iterations(400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}

#include "bench_unit_word_edit_move.moc"
