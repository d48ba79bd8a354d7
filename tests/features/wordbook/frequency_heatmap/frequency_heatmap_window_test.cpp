// The heat map page in the application's router against the in-process
// stand-in's exam book, signed in: the grid's first page and its paging, a
// cell tap's selection, check mark and sound (none for a word without
// voice), an open filter menu's arrow, its options tapped over the grid
// (each reloads, also the one already chosen, and no cell under it takes
// the tap), the list mode with its hot bands (a band's tap selects
// silently), a filter pick reloading at index 0 for fast learning, the
// error view and its retry, and an empty book. Screenshots go to
// $MOVRA_SCREENSHOT_DIR (else the build folder's screenshots/) when the
// platform can draw.

#include "features/wordbook/frequency_heatmap/frequency_heatmap_page.h"
#include "features/wordbook/frequency_heatmap/frequency_heatmap_qml.h"
#include "features/wordbook/frequency_heatmap/frequency_heatmap_controller.h"

#include "tests/features/wordbook/wordbook_window_test.h"
#include "tools/api_stand_in/frequency_heatmap_stand_in.h"

#include <QQuickItem>

namespace movra::features::wordbook::frequency_heatmap {
namespace {

using platform::Json;
using tools::FrequencyHeatmapStandIn;

class FrequencyHeatmapWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        showSignedIn([this](QQmlEngine &engine) { registerFrequencyHeatmapQml(engine, app); },
                     wordbook::test::WindowSound::fakePlayersOverLoopback);
    }
    void TearDown() override { returnHome(QStringLiteral("frequencyHeatmapPage")); }

    // Gives null when the page does not settle in time, so callers assert on the pointer before
    // using it. A failed load counts as settled and still returns the page, which the error test
    // relies on.
    FrequencyHeatmapPage *open(qint64 bookId = FrequencyHeatmapStandIn::kExamBookId)
    {
        FrequencyHeatmapPage *page = openPage<FrequencyHeatmapPage>(
            QStringLiteral("/wordbook/frequency-heatmap?bookId=%1").arg(bookId), QStringLiteral("frequencyHeatmapPage"));
        if (page && !settled(page))
            return nullptr;
        return page;
    }
    // Settled means an error, or data whose own loading flag is down. The state's isLoading alone
    // is not enough, because the shown data carries a second flag.
    bool settled(FrequencyHeatmapPage *page)
    {
        return movra::test::runUntil(
            [&] {
                const auto value = page->state();
                return !value.isLoading && (value.hasError || (page->shownData() && !page->shownData()->loading));
            },
            10'000);
    }
    // Asks the view for its item at the index. The result stays null when the grid is not found or
    // holds no item there at the moment, so waiting callers look it up again each round.
    QQuickItem *gridCell(int index)
    {
        QQuickItem *grid = scene.find(QStringLiteral("frequencyGridView"));
        if (!grid)
            return nullptr;
        QQuickItem *cell = nullptr;
        QMetaObject::invokeMethod(grid, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, cell), Q_ARG(int, index));
        return cell;
    }
    // Only direct children of the cell are searched, and isVisible is also false while a parent is
    // hidden.
    static bool checkShown(QQuickItem *cell)
    {
        for (QQuickItem *child : cell->childItems()) {
            if (child->objectName() == QLatin1String("frequencyCellCheck"))
                return child->isVisible();
        }
        return false;
    }
    // Counts the log entries that contain "load ", so a silent tap is one that leaves this number
    // as it was.
    int loads() const { return static_cast<int>(log->calls.filter(QStringLiteral("load ")).size()); }
    // The bodies keep the order of the requests, so back() is the latest one. Parsing does not
    // throw: a malformed body becomes a discarded value in the list.
    std::vector<Json> examCalls() const
    {
        std::vector<Json> bodies;
        for (const auto &call : server->calls()) {
            if (call.path == "wordExam/getBookWordExamListByPage")
                bodies.push_back(Json::parse(call.body, nullptr, false));
        }
        return bodies;
    }
    void shoot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("MOVRA_SCREENSHOT_DIR",
                                                    QStringLiteral(MOVRA_FREQUENCY_HEATMAP_SCREENSHOT_DIR));
        scene.screenshotEverySize(folder, name, [] { movra::test::processPending(); });
    }
};

TEST_F(FrequencyHeatmapWindowTest, TheGridPagesOnAndACellTapSelectsAndSounds)
{
    FrequencyHeatmapPage *page = open();
    ASSERT_TRUE(page);
    // The book's 230 words at 100 a page make the word count go 100, 200, 230 through this test.
    EXPECT_EQ(page->shownData()->wordsTotal, 230);
    EXPECT_EQ(page->words()->count(), 100);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("frequencyGridView")));
    EXPECT_EQ(examCalls().back()["pageSize"], 100);
    EXPECT_EQ(examCalls().back()["startWordsId"], 0);

    page->tapCell(3);
    const qint64 third = page->shownData()->wordList[3].autoId.value_or(0);
    EXPECT_EQ(page->selection()->selectedId(), third);
    EXPECT_FALSE(page->selection()->isExpanded(third));
    ASSERT_TRUE(movra::test::runUntil([&] { return loads() == 1; }, 10'000));
    ASSERT_TRUE(movra::test::runUntil([&] { return gridCell(3) && checkShown(gridCell(3)); }, 5'000));
    EXPECT_FALSE(checkShown(gridCell(2)));
    shoot(QStringLiteral("heatmap-grid-selected"));

    // The range menu open: its arrow points up.
    const auto rangeOpen = [&] {
        QQuickItem *range = scene.find(QStringLiteral("frequencyFilter_wordRangeId"));
        return range && range->property("menuIsOpen").toBool();
    };
    // Index 1 takes the second of the three filter triggers, so arrows[1] has to turn while
    // arrows[0] keeps pointing down.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuTrigger"), 1, rangeOpen));
    const auto arrows = scene.findAll(QStringLiteral("filterArrow"));
    ASSERT_EQ(arrows.size(), 3u);
    EXPECT_TRUE(arrows[1]->property("asset").toString().endsWith(QLatin1String("grey-top-arrow.png")));
    EXPECT_TRUE(arrows[0]->property("asset").toString().endsWith(QLatin1String("grey-bottom-arrow.png")));
    shoot(QStringLiteral("heatmap-filter-open"));

    // A word without voice is selected and plays nothing; the mark moves.
    page->tapCell(22);
    EXPECT_EQ(page->selection()->selectedId(), page->shownData()->wordList[22].autoId);
    ASSERT_TRUE(movra::test::runUntil([&] { return !checkShown(gridCell(3)); }, 5'000));
    // Pending events run before the count is compared, so a sound set off by this tap gets its
    // chance to reach the log. The 1 is still the load from cell 3.
    movra::test::processPending();
    EXPECT_EQ(loads(), 1);

    const QJSValue none;
    page->loadMore(none);
    ASSERT_TRUE(movra::test::runUntil([&] { return page->words()->count() == 200; }, 10'000));
    // The cursor is the id of the last word already held: with ids counting up from kFirstAutoId,
    // the word at index 99 has kFirstAutoId + 99.
    EXPECT_EQ(examCalls().back()["startWordsId"], FrequencyHeatmapStandIn::kFirstAutoId + 99);
    page->loadMore(none);
    ASSERT_TRUE(movra::test::runUntil([&] { return page->words()->count() == 230; }, 10'000));
    // The rows can reach 230 before the loading flag falls, so canLoadMore is read only after the
    // page settles.
    ASSERT_TRUE(settled(page));
    EXPECT_FALSE(page->shownData()->canLoadMore);
}

TEST_F(FrequencyHeatmapWindowTest, AFilterOptionTappedOverACellPicksTheFilterAndLeavesTheCell)
{
    FrequencyHeatmapPage *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("frequencyGridView")));
    const auto rangeOpen = [&] {
        QQuickItem *range = scene.find(QStringLiteral("frequencyFilter_wordRangeId"));
        return range && range->property("menuIsOpen").toBool();
    };
    // Row is the option's place in the menu and range the value it sends: row 1 sends 1, while row
    // 0, the choice of all words, sends 4. The second case repeats the first, so its request can
    // only come from picking the same option again.
    const struct
    {
        const char *name;
        int row;
        qint64 range;
    } cases[] = {
        {"another range", 1, 1},
        {"the range already chosen", 1, 1},
        {"back to all", 0, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuTrigger"), 1, rangeOpen));
        const QString rowName = QStringLiteral("menuRow%1").arg(c.row);
        ASSERT_TRUE(scene.waitFor(rowName));
        QQuickItem *row = scene.find(rowName);
        ASSERT_TRUE(row);
        // The option lies over a cell of the grid.
        auto *grid = qobject_cast<QQuickItem *>(scene.find(QStringLiteral("frequencyGridView")));
        // The option's centre is mapped into the grid's viewport. Since indexAt expects content
        // coordinates, the scroll offsets contentX and contentY are added below.
        const QPointF centre = grid->mapFromItem(row, QPointF(row->width() / 2, row->height() / 2));
        int under = -1;
        QMetaObject::invokeMethod(grid, "indexAt", Q_RETURN_ARG(int, under),
                                  Q_ARG(qreal, centre.x() + grid->property("contentX").toReal()),
                                  Q_ARG(qreal, centre.y() + grid->property("contentY").toReal()));
        // indexAt gives -1 where no cell lies. Without a cell under the option, the later checks
        // on selection and sound would pass without proving anything.
        ASSERT_GE(under, 0);

        // The number of requests before the tap is kept because the range may stay the same; only
        // a growing count shows the reload.
        const std::size_t asked = examCalls().size();
        ASSERT_TRUE(scene.tapUntil(rowName, 0, [&] { return examCalls().size() > asked; }));
        ASSERT_TRUE(settled(page));
        EXPECT_EQ(examCalls().back()["frequencyNumType"], c.range);
        EXPECT_EQ(page->shownData()->filter.wordRangeId, c.range);
        // A tap that leaked through to the cell would select a word or load a sound, so queued
        // events run before both are ruled out.
        movra::test::processPending();
        EXPECT_FALSE(page->selection()->selectedId());
        EXPECT_EQ(loads(), 0);
    }
}

TEST_F(FrequencyHeatmapWindowTest, TheListShowsHotBandsAndAFilterPickStartsFastLearningAtTheTop)
{
    FrequencyHeatmapPage *page = open();
    ASSERT_TRUE(page);
    page->changeModel(FrequencyHeatmapState::kList);
    // The mode is awaited before settled, which could otherwise pass at once on the grid data
    // still shown.
    ASSERT_TRUE(movra::test::runUntil([&] { return page->showType() == FrequencyHeatmapState::kList; }, 10'000));
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(page->words()->count(), 20);
    EXPECT_EQ(examCalls().back()["pageSize"], 20);
    EXPECT_EQ(examCalls().back()["startWordsId"], 0);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("frequencyWordView")));
    EXPECT_FALSE(scene.findAll(QStringLiteral("frequencyHotView")).empty());
    // A tap on a row's hot band selects the row without a sound.
    const qint64 third = page->shownData()->wordList[2].autoId.value_or(0);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("frequencyHotTap"), 2,
                               [&] { return page->selection()->selectedId() == third; }));
    movra::test::processPending();
    EXPECT_EQ(loads(), 0);
    // Selecting a row in the list also expands it, unlike tapCell in the grid test, which leaves
    // the selected word unexpanded.
    page->selectRow(1);
    EXPECT_TRUE(page->selection()->isExpanded(page->shownData()->wordList[1].autoId.value_or(0)));
    shoot(QStringLiteral("heatmap-list-expanded"));

    // The stage travels as frequencyType in the request. The change also clears the selection made
    // above, so fast learning has no selected word to start from and must pass index 0.
    page->changeFilter(QStringLiteral("wordStageId"), 2);
    ASSERT_TRUE(movra::test::runUntil([&] { return page->shownData() && page->shownData()->filter.wordStageId == 2; },
                                      10'000));
    EXPECT_EQ(examCalls().back()["frequencyType"], 2);
    EXPECT_FALSE(page->selection()->selectedId());
    page->fastLearning();
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentMatchedLocation() == router::FastLearningParams::path(); }, 10'000));
    const auto fast = router::FastLearningParams::fromQuery(router().currentPage()->state.queryParameters);
    EXPECT_EQ(fast.index, 0);
    EXPECT_EQ(fast.frequencyType, 2);
    // The range was not touched, so its value for all words, 4, goes along with the chosen stage
    // 2.
    EXPECT_EQ(fast.frequencyNumType, 4);
    EXPECT_EQ(fast.wordsType, 0);
    EXPECT_EQ(fast.selectType, router::FastSelectType::exam);
}

TEST_F(FrequencyHeatmapWindowTest, AFailedFirstLoadOffersARetryAndAnEmptyBookHasNoStudy)
{
    // The rule answers one request with status 500 and is then used up, so the retry below gets
    // the normal first page.
    rule(Json{{"path", "wordExam/getBookWordExamListByPage"}, {"status", 500}, {"times", 1}});
    FrequencyHeatmapPage *page = open();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->state().hasError);
    shoot(QStringLiteral("heatmap-error"));
    page->retry();
    ASSERT_TRUE(movra::test::runUntil([&] { return page->words()->count() == 100; }, 10'000));

    // The first page is left before the next one opens, since both go by the same object name and
    // a lookup could find the old one.
    returnHome(QStringLiteral("frequencyHeatmapPage"));
    page = open(999);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->words()->count(), 0);
    movra::test::await(page->jumpNow(false));
    movra::test::await(page->openUnitTrainingNow());
    // The list is compared in order: the jump gives the first toast and the unit training the
    // second, which is why each call is awaited before the next.
    EXPECT_EQ(toasts(), (QStringList{QStringLiteral("暂无数据"), QStringLiteral("暂无单词！")}));
}

} // namespace
} // namespace movra::features::wordbook::frequency_heatmap
