// The word selection's controller and page object over a held scripted
// client: the config's defaults, choosing up to maxCheckNum, select-all
// with repeats and id-less words, the checks of generate in order, one
// order at a time, and the page's close after an order.

#include "features/wordbook/series_of_words/presentation/pages/series_word_selection_page.h"
#include "features/wordbook/series_of_words/presentation/providers/series_word_selection_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "tests/features/wordbook/series_of_words/held_article_api.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include "core/toast/app_toast.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::series_of_words {
namespace {

using platform::Json;
using router::SeriesWordsListType;
using SelectionValue = platform::AsyncValue<SeriesWordSelectionState>;
const std::string kWords = "userSelfBookV2/userSelfBookWordWritingList";
const std::string kSelectionConfig = "userWordsWriting/getWordsWritingConfig";
// Orders from this page go to a different path than the article home's, though the body has the
// same fields.
const std::string kOrder = "userWordsWriting/createMoreWordsWriting";

// Words with ids `first`, first + 1, ...; an id of 0 in `ids` leaves it out.
Json selectionWords(std::vector<qint64> ids)
{
    // An empty list of ids must stay a JSON array, as one case below runs with no words at all.
    Json list = Json::array();
    for (const qint64 id : ids) {
        Json word{{"wordName", "w" + std::to_string(id)}, {"wordTranslateList", {"n. 词"}}};
        if (id != 0)
            word["wordBasicId"] = id;
        list.push_back(word);
    }
    return list;
}

std::vector<qint64> idRange(qint64 from, qint64 count)
{
    std::vector<qint64> ids;
    for (qint64 i = 0; i < count; ++i)
        ids.push_back(from + i);
    return ids;
}

// The provider is found by params, which are filled in field by field here instead of being read
// from a location. No fake clock is needed, as nothing in these tests waits for time to pass.
class SeriesWordSelectionControllerTest : public ::testing::Test
{
protected:
    SeriesWordSelectionControllerTest()
    {
        core::AppToast::resetForTests();
        params.listType = SeriesWordsListType::selfBook;
        params.bookId = 70001;
        params.courseId = 70001;
        params.unitId = 70002;
        api->data[kSelectionConfig] = {{"maxCheckNum", 20}, {"maxArticleNum", 200}};
        api->data[kWords] = selectionWords(idRange(1, 3));
    }
    ~SeriesWordSelectionControllerTest() override
    {
        // The page holds a plain pointer to the container, so it has to go first, then the
        // subscription, then the container.
        page.reset();
        subscription = {};
        container.reset();
        core::AppToast::resetForTests();
    }

    // The ASSERT ends only this helper, not the test that called it, so a test that depends on a
    // value still checks hasValue or reads the value itself.
    void open()
    {
        subscription = container->listen(seriesWordSelectionControllerProvider(params), [](const SelectionValue &) {});
        ASSERT_TRUE(test::runUntil([&] { return !state().isLoading(); }));
    }
    SeriesWordSelectionController &controller()
    {
        return container->read(seriesWordSelectionControllerProvider(params).notifier());
    }
    SelectionValue state() { return container->read(seriesWordSelectionControllerProvider(params)); }
    SeriesWordSelectionState value() { return state().value(); }

    std::shared_ptr<test_support::HeldArticleApi> api = std::make_shared<test_support::HeldArticleApi>();
    std::shared_ptr<WordBookRepository> repository = test_support::heldArticleRepository(api);
    std::unique_ptr<platform::Container> container = test_support::heldArticleContainer(repository);
    platform::Subscription<SelectionValue> subscription;
    router::SeriesWordSelectionParams params;
    std::unique_ptr<SeriesWordSelectionPage> page;
};

TEST_F(SeriesWordSelectionControllerTest, TheConfigThenTheWordsWithTheDefaults)
{
    // An empty config brings out the defaults: a maxCheckNum of 0, under which no word could be
    // chosen, and article lengths from 50 to 500.
    api->data[kSelectionConfig] = Json::object();
    open();
    ASSERT_TRUE(state().hasValue());
    // A search that finds nothing returns npos, so being less than npos means the first request's
    // path contains "Config". Together with the next check this fixes the order: config first,
    // words last.
    EXPECT_LT(api->calls.front().path.find("Config"), std::string::npos);
    EXPECT_EQ(api->calls.back().path, kWords);
    EXPECT_EQ(value().maxCheckNum, 0);
    EXPECT_EQ(value().maxArticleNum, 500);
    EXPECT_EQ(value().minArticleNum, 50);
    EXPECT_EQ(value().wordList.size(), 3u);
}

TEST_F(SeriesWordSelectionControllerTest, ChoosingAndSelectAllFollowTheLimit)
{
    // Taps are list positions, chosen holds ids. With a limit of 2, taps 0, 1 and 2 choose words 1
    // and 2; the third is refused with a toast and the mark is on because the choice is full.
    // Tapping 0, 1, 0 leaves only word 2. Positions outside the list and id-less words are passed
    // over without a toast. Select-all on no words ticks the mark, which the article home does not
    // do.
    const struct
    {
        const char *name;
        std::vector<qint64> ids;
        qint64 maxCheckNum;
        std::vector<int> taps;      // selectWord, in order
        int checkAlls;              // then handleCheckAll this often
        std::vector<qint64> chosen;
        bool checkedAll;
        const char *toast;
    } cases[] = {
        {"3 of 20 ticks the mark", idRange(1, 3), 20, {0, 1, 2}, 0, {1, 2, 3}, true, nullptr},
        {"a second tap takes it back", idRange(1, 3), 20, {0, 1, 0}, 0, {2}, false, nullptr},
        {"beyond maxCheckNum refused", idRange(1, 5), 2, {0, 1, 2}, 0, {1, 2}, true, "单词数量超过限制"},
        {"30 words at 20: the first 20", idRange(1, 30), 20, {}, 1, idRange(1, 20), true, nullptr},
        {"select-all replaces the choice", idRange(1, 30), 20, {25}, 1, idRange(1, 20), true, nullptr},
        {"twice: nothing", idRange(1, 30), 20, {}, 2, {}, false, nullptr},
        {"repeats and id-less skipped", {5, 0, 5, 6}, 20, {}, 1, {5, 6}, true, nullptr},
        {"an id-less word cannot be chosen", {5, 0, 6}, 20, {1}, 0, {}, false, nullptr},
        {"no words: the mark only", {}, 20, {}, 1, {}, true, nullptr},
        {"out of range", idRange(1, 3), 20, {-1, 3}, 0, {}, false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        api->data[kWords] = selectionWords(c.ids);
        api->data[kSelectionConfig] = {{"maxCheckNum", c.maxCheckNum}};
        // The container is shared by all the cases, so the provider is invalidated after the new
        // words and config are scripted; open() then loads them with an empty choice.
        container->invalidate(seriesWordSelectionControllerProvider(params));
        open();
        for (const int tap : c.taps)
            controller().selectWord(tap);
        for (int i = 0; i < c.checkAlls; ++i)
            controller().handleCheckAll();
        EXPECT_EQ(value().selectWordList, c.chosen);
        EXPECT_EQ(value().checkedAll, c.checkedAll);
        // The whole list is compared, so a second toast or an unexpected one fails the case as
        // much as a missing one.
        EXPECT_EQ(test_support::shownToasts(), c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList{});
        subscription = {};
    }
}

TEST_F(SeriesWordSelectionControllerTest, GenerateChecksInOrderAndSendsTheChoice)
{
    // Each case gets past the checks of the ones before it: a choice, then the length against the
    // config's 200, where 201 is already too much, then the course id. Only after these is a
    // request sent. A missing course id and a refused request show the same toast, so the number
    // of orders sent tells them apart.
    const struct
    {
        const char *name;
        std::vector<int> taps;
        qint64 wordLimit;
        std::optional<qint64> courseId;
        bool refused;
        bool result;
        const char *toast;
    } cases[] = {
        {"nothing chosen", {}, 50, 70001, false, false, "请选择单词"},
        {"above maxArticleNum", {0}, 201, 70001, false, false, "最大支持200个词"},
        {"no course id", {0}, 50, std::nullopt, false, false, "生成失败"},
        {"refused", {0}, 50, 70001, true, false, "生成失败"},
        {"sent", {2, 0}, 50, 70001, false, true, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        api->calls.clear();
        // The course id is part of the params, so it has to be set before open(), which looks the
        // provider up by them.
        params.courseId = c.courseId;
        open();
        for (const int tap : c.taps)
            controller().selectWord(tap);
        // Only the refused case is held, because it needs the request still open to see generating
        // turned on and to refuse it by hand.
        if (c.refused)
            api->held = {kOrder};
        auto ordering = controller().generate(c.wordLimit, 7);
        if (c.refused) {
            ASSERT_TRUE(test::runUntil([&] { return !api->to(kOrder).empty(); }));
            EXPECT_TRUE(value().generating);
            api->to(kOrder).back().refuse();
        }
        EXPECT_EQ(test::await(std::move(ordering)), c.result);
        // The flag must come back down on every way out, including the checks that stop before a
        // request; left on, it would block the next generate.
        EXPECT_FALSE(value().generating);
        EXPECT_EQ(test_support::shownToasts(), c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList{});
        const bool sent = c.refused || c.result;
        ASSERT_EQ(api->to(kOrder).size(), sent ? 1u : 0u);
        if (c.result) {
            // Taps at positions 2 and 0 give the ids [3,1], so the order of choosing is what is
            // sent.
            EXPECT_EQ(api->to(kOrder).front().body.dump(),
                      R"({"listType":4,"theme":7,"wordLimit":50,"wordsId":[3,1],"courseId":70001})");
        }
        // Without this the next case's order would be held too and its await would not end.
        api->held.clear();
        // Letting go of the subscription is what gives the next case an empty choice. Were the
        // choice kept, the tap on word 1 in a later case would take it out instead of adding it.
        subscription = {};
    }
}

TEST_F(SeriesWordSelectionControllerTest, ASecondGenerateWhileOneRunsSendsNothing)
{
    open();
    controller().selectWord(0);
    api->held = {kOrder};
    auto first = controller().generate(50, 7);
    ASSERT_TRUE(test::runUntil([&] { return api->to(kOrder).size() == 1u; }));
    // The running order is still held here, so this call can only finish by turning itself away.
    // It does so without a toast, unlike the failed checks, and the final count shows that no
    // request followed.
    EXPECT_FALSE(test::await(controller().generate(50, 7)));
    EXPECT_TRUE(test_support::shownToasts().isEmpty());
    api->to(kOrder).front().answer(nullptr);
    EXPECT_TRUE(test::await(std::move(first)));
    EXPECT_EQ(api->to(kOrder).size(), 1u);
}

TEST(SeriesWordSelectionBannerTest, WideWindowsTakeTheWidePicture)
{
    // The switch lies just above 480: 481 takes the wide picture, 480 the narrow one.
    const struct
    {
        double width;
        const char *wide;
        const char *narrow;
        const char *shown;
    } cases[] = {
        {481, "w.png", "n.png", "w.png"},
        {480, "w.png", "n.png", "n.png"},
        {390, "w.png", "", ""}, // only the wide one: the narrow window's picture is empty
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        SeriesWordSelectionState state;
        state.topImageUrl = QString::fromLatin1(c.wide);
        state.topImageUrlPhone = QString::fromLatin1(c.narrow);
        EXPECT_EQ(SeriesWordSelectionPage::bannerFor(state, c.width), QString::fromLatin1(c.shown));
    }
}

TEST_F(SeriesWordSelectionControllerTest, ThePageAsksThenOrdersAndClosesOnSuccess)
{
    // The three ways through the page's confirm: no choice stops at the dialog, a dismissed sheet
    // returns no theme and stops there, and a returned theme leads to the order and the close.
    const struct
    {
        const char *name;
        bool choose;
        std::optional<ThemeChoice> choice;
        bool closes;
        const char *dialog;
    } cases[] = {
        {"nothing chosen: the dialog", false, std::nullopt, false, "提示|请选择单词|取消|确定"},
        {"the sheet dismissed", true, std::nullopt, false, nullptr},
        {"ordered", true, ThemeChoice{60, 11}, true, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        api->calls.clear();
        // The provider outlives each page, so it is reset here; otherwise the third case would
        // start with word 2 chosen and its tap would take the word out.
        container->invalidate(seriesWordSelectionControllerProvider(params));
        page = std::make_unique<SeriesWordSelectionPage>();
        page->setContainer(container.get());
        QString dialog;
        int sheets = 0;
        int closes = 0;
        // The hooks stand in for the dialog, the sheet and the navigation, and count or record
        // each use. The dialog answers true, yet the first case expects neither a sheet nor an
        // order, so confirming it is not a way past the missing choice.
        page->setHooks({.confirm = [&](QString title, QString message, shared::ConfirmOptions options)
                            -> QCoro::Task<std::optional<bool>> {
                            dialog = title + "|" + message + "|" + options.cancelLabel + "|" + options.confirmLabel;
                            co_return true;
                        },
                        .chooseTheme = [&](SelectThemePopup::Options options)
                            -> QCoro::Task<std::optional<ThemeChoice>> {
                            ++sheets;
                            // The sheet's upper length is the config's maxArticleNum of 200. Its
                            // onConfirm stays unset because the page takes the theme from the
                            // sheet's result.
                            EXPECT_EQ(options.largest, 200);
                            EXPECT_FALSE(options.onConfirm);
                            co_return c.choice;
                        },
                        .close = [&] { ++closes; }});
        page->setParams(params);
        // Called by hand, as no QML engine creates the page here; the container, hooks and params
        // are therefore given before it.
        page->componentComplete();
        ASSERT_TRUE(test::runUntil([&] { return page->state().hasValue; }));
        if (c.choose)
            page->selectWord(1);
        test::await(page->confirmNow());
        EXPECT_EQ(dialog, c.dialog ? QString::fromUtf8(c.dialog) : QString());
        EXPECT_EQ(sheets, c.choose ? 1 : 0);
        EXPECT_EQ(closes, c.closes ? 1 : 0);
        ASSERT_EQ(api->to(kOrder).size(), c.choice ? 1u : 0u);
        // The hooks refer to this pass's local variables, so the page is destroyed before they go
        // out of scope.
        page.reset();
    }
}

} // namespace
} // namespace movra::features::wordbook::series_of_words
