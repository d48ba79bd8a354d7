// The article list's controller and page object over a held scripted
// client: the route records' round trips, the course id rule, the limit of
// "继续生成", a deletion overtaking a refresh, and the detail's record.

#include "features/wordbook/series_of_words/presentation/pages/series_of_words_list_page.h"
#include "features/wordbook/series_of_words/presentation/providers/series_list_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "tests/features/wordbook/series_of_words/held_article_api.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "router/route_params.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::series_of_words {
namespace {

using platform::Json;
using router::SeriesWordsListType;
using ListValue = platform::AsyncValue<SeriesListState>;
const std::string kList = "userWordsWriting/wordsWritingList";
const std::string kListConfig = "userWordsWriting/getWordsWritingConfig";
const std::string kDelete = "userWordsWriting/deleteWordsWritingInfoById";

// An empty id makes an entry without the autoId key, as opposed to one whose autoId is null.
// shownIds reports such an entry as 0.
Json listEntries(std::initializer_list<std::optional<qint64>> ids)
{
    Json list = Json::array();
    for (const auto &id : ids) {
        Json entry{{"title", {{"en", "Spring"}}}};
        if (id)
            entry["autoId"] = *id;
        list.push_back(entry);
    }
    return list;
}

// Gets the text out of a stored error by throwing it again. The pointer must not be null, as
// std::rethrow_exception requires, and an error not derived from std::exception would pass through
// to the test.
QString failureText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &caught) {
        return QString::fromUtf8(caught.what());
    }
}

// Serves two levels: open() listens to the list's controller directly, and openPage() builds the
// page object on the same container. The page's two navigation callbacks write into vectors, so a
// test can see where it would have gone without a router.
class SeriesListControllerTest : public ::testing::Test
{
protected:
    SeriesListControllerTest()
    {
        core::AppToast::resetForTests();
        api->data[kList] = listEntries({1, 2, 3});
        api->data[kListConfig] = {{"maxListNum", 5}};
        params = router::SeriesListParams::selfBook(70001, 70002);
    }
    ~SeriesListControllerTest() override
    {
        // The page holds a plain pointer to the container, so it has to be destroyed first.
        page.reset();
        subscription = {};
        container.reset();
        core::AppToast::resetForTests();
    }

    // Worked out from params at each call. Changing params therefore points state() and
    // controller() at another provider, and open() has to be called again for it.
    SeriesListKey key() const { return SeriesListKey::of(params); }
    // A failed ASSERT in here only leaves this helper; the calling test goes on, so it still
    // checks the state itself.
    void open()
    {
        subscription = container->listen(seriesListControllerProvider(key()), [](const ListValue &) {});
        ASSERT_TRUE(test::runUntil([&] { return !state().isLoading(); }));
    }
    SeriesListController &controller() { return container->read(seriesListControllerProvider(key()).notifier()); }
    ListValue state() { return container->read(seriesListControllerProvider(key())); }
    std::vector<qint64> shownIds()
    {
        std::vector<qint64> ids;
        // Kept in a local so that the list outlives the loop; looping over a value taken from a
        // temporary could leave the range dangling.
        const ListValue current = state();
        for (const auto &entry : current.value().list)
            ids.push_back(entry.autoId.value_or(0));
        return ids;
    }
    // The container, the callbacks and the params are all set before componentComplete, so the
    // page has what it needs when it starts. It then waits for a value or an error, and a test
    // that expects a value relies on its own checks.
    SeriesOfWordsListPage &openPage()
    {
        page = std::make_unique<SeriesOfWordsListPage>();
        page->setContainer(container.get());
        page->setNavigation({.openArticle = [this](const auto &p) { opened.push_back(p); },
                             .orderMore = [this](const auto &p) { ordered.push_back(p); }});
        page->setParams(params);
        page->componentComplete();
        EXPECT_TRUE(test::runUntil([&] { return page->state().hasValue || page->state().hasError; }));
        return *page;
    }

    std::shared_ptr<test_support::HeldArticleApi> api = std::make_shared<test_support::HeldArticleApi>();
    std::shared_ptr<WordBookRepository> repository = test_support::heldArticleRepository(api);
    std::unique_ptr<platform::Container> container = test_support::heldArticleContainer(repository);
    platform::Subscription<ListValue> subscription;
    router::SeriesListParams params;
    std::unique_ptr<SeriesOfWordsListPage> page;
    std::vector<router::SeriesDetailParams> opened;
    std::vector<router::SeriesWordSelectionParams> ordered;
};

TEST(SeriesRouteRecordsTest, QueriesReadAndWriteAsTheSourcesNeed)
{
    // For a plan the first argument serves as both course and book id, so 12 appears twice; the
    // second becomes the bookType.
    const auto plan = router::SeriesListParams::plan(12, 1).toQuery();
    EXPECT_EQ(platform::buildLocation(QStringLiteral("/x"), plan),
              QStringLiteral("/x?listType=7&courseId=12&bookId=12&bookType=1&wordsType=0"));

    // A number that is no known source and a text that is no number fail with different messages,
    // and a missing source fails like the text. A bad courseId is not an error at this point: it
    // is read as absent and judged later, when the list is requested.
    const struct
    {
        platform::QueryParameters query;
        const char *failure; // none: reads
    } cases[] = {
        {{{"listType", "5"}}, "无效的串词成文来源类型: 5"},
        {{{"listType", "abc"}}, "缺少或无效的必传路由参数：listType"},
        {{}, "缺少或无效的必传路由参数：listType"},
        {{{"listType", "3"}, {"courseId", "x"}}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query.value("listType").toStdString());
        const auto &query = c.query;
        if (!c.failure) {
            const auto read = router::SeriesListParams::fromQuery(query);
            EXPECT_EQ(read.listType, SeriesWordsListType::collect);
            EXPECT_EQ(read.courseId, std::nullopt);
            continue;
        }
        try {
            router::SeriesListParams::fromQuery(query);
            ADD_FAILURE() << "read";
        } catch (const std::exception &error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), QString::fromUtf8(c.failure));
        }
    }

    // reGenerate 0 is left out and reads back as 0; 1 is written.
    auto selection = SeriesOfWordsListPage::selectionParamsOf(router::SeriesListParams::unit(9, 2, 40, 1));
    // The four arguments of unit end up as bookId 9, bookType 2, courseId 40 and wordsType 1.
    const QString location = selection.toLocation(router::SeriesWordSelectionParams::path());
    EXPECT_EQ(location, QStringLiteral("/wordbook/series-create?listType=2&bookId=9&courseId=40&wordsType=1&bookType=2"));
    // toQuery gives pairs in writing order while fromQuery takes a parameter map, so the pairs are
    // copied over for the round trip.
    platform::QueryParameters written;
    for (const auto &[key, value] : selection.toQuery())
        written.insert(key, value);
    const auto back = router::SeriesWordSelectionParams::fromQuery(written);
    EXPECT_EQ(back, selection);
    EXPECT_EQ(back.reGenerate, 0);
    selection.reGenerate = 1;
    EXPECT_TRUE(selection.toLocation(router::SeriesWordSelectionParams::path()).endsWith(QStringLiteral("&reGenerate=1")));
}

TEST_F(SeriesListControllerTest, TheCourseIdPassesForSavedWordsAndMustBePositiveElsewhere)
{
    // Saved and wrong words accept any course id, even none, while the others need one above 0. A
    // missing id and an id of 0 have different messages.
    const struct
    {
        const char *name;
        SeriesWordsListType type;
        std::optional<qint64> courseId;
        const char *failure;      // none: loads
        // JSON text, not a value: a missing course id is sent as null and the key is not left out.
        const char *sentCourseId; // the body's courseId
    } cases[] = {
        {"collect without course", SeriesWordsListType::collect, std::nullopt, nullptr, "null"},
        {"wrong with course", SeriesWordsListType::wrong, 0, nullptr, "0"},
        {"unit with 0", SeriesWordsListType::unit, 0, "缺少或无效的必传请求参数：courseId", nullptr},
        {"review without", SeriesWordsListType::review, std::nullopt, "缺少必传请求参数：courseId", nullptr},
        {"custom book", SeriesWordsListType::selfBook, 70001, nullptr, "70001"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        api->calls.clear();
        // Starts again from an empty record so that nothing from the fixture or the row before
        // gets into this row's key.
        params = {};
        params.listType = c.type;
        params.courseId = c.courseId;
        open();
        if (c.failure) {
            ASSERT_TRUE(state().hasError());
            EXPECT_EQ(failureText(state().error()), QString::fromUtf8(c.failure));
            // The id is checked before anything is sent, so not even the configuration is asked
            // for.
            EXPECT_TRUE(api->calls.empty());
        } else {
            ASSERT_TRUE(state().hasValue());
            ASSERT_EQ(api->to(kList).size(), 1u);
            // Compared as text, which fixes the order of the two keys and shows the source going
            // out as its number.
            EXPECT_EQ(api->to(kList).front().body.dump(),
                      R"({"listType":)" + std::to_string(static_cast<int>(c.type)) + R"(,"courseId":)" +
                          c.sentCourseId + "}");
            EXPECT_EQ(api->to(kListConfig).size(), 1u);
            EXPECT_EQ(shownIds(), (std::vector<qint64>{1, 2, 3}));
            EXPECT_EQ(state().value().maxListNum, 5);
        }
        // Released before the next row changes params and listens to another provider.
        subscription = {};
    }
}

TEST_F(SeriesListControllerTest, ADeletionOvertakesARefreshAndKeepsEntriesWithoutId)
{
    api->data[kList] = listEntries({1, std::nullopt, 2});
    api->data.erase(kListConfig); // no maxListNum: 10
    open();
    EXPECT_EQ(state().value().maxListNum, 10);

    // Only the list is held, so the deletion below can be answered and finish while the refresh is
    // still waiting.
    api->held = {kList};
    auto pulling = controller().refresh();
    auto second = controller().refresh();
    // The second list request in all: open() sent the first, and both refresh calls wait for this
    // one.
    ASSERT_TRUE(test::runUntil([&] { return api->to(kList).size() == 2u; }));
    EXPECT_TRUE(test::await(controller().deleteArticle(1)));
    // Only the entry with id 1 is gone. The entry without an id, shown as 0, must not be matched
    // by a deletion.
    EXPECT_EQ(shownIds(), (std::vector<qint64>{0, 2}));

    // The refresh answers with the old list after the deletion: dropped.
    api->to(kList).back().answer(listEntries({1, std::nullopt, 2}));
    // Both callers have to complete even though the reply they waited for is thrown away.
    test::await(std::move(pulling));
    test::await(std::move(second));
    EXPECT_EQ(api->to(kList).size(), 2u); // the two refreshes shared one load
    EXPECT_EQ(shownIds(), (std::vector<qint64>{0, 2}));
    ASSERT_EQ(api->to(kDelete).size(), 1u);
    EXPECT_EQ(api->to(kDelete).front().query, QStringLiteral("writeId=1"));

    // A refused deletion answers false and keeps the list.
    api->held = {kDelete};
    // This time the deletion is held, so that it can be refused by hand after it has been sent.
    auto refusing = controller().deleteArticle(2);
    ASSERT_TRUE(test::runUntil([&] { return api->to(kDelete).size() == 2u; }));
    api->to(kDelete).back().refuse();
    EXPECT_FALSE(test::await(std::move(refusing)));
    EXPECT_EQ(shownIds(), (std::vector<qint64>{0, 2}));
}

TEST_F(SeriesListControllerTest, AFailedRefreshKeepsTheListAndReachesTheCaller)
{
    open();
    api->held = {kList};
    auto pulling = controller().refresh();
    ASSERT_TRUE(test::runUntil([&] { return api->to(kList).size() == 2u; }));
    api->to(kList).back().refuse();
    // The caller gets the exception and can report it, while the provider keeps its last good
    // value and shows no error. A first load that fails has no list to keep and does end in an
    // error.
    EXPECT_THROW(test::await(std::move(pulling)), std::exception);
    ASSERT_TRUE(state().hasValue());
    EXPECT_FALSE(state().hasError());
    EXPECT_EQ(shownIds(), (std::vector<qint64>{1, 2, 3}));
}

TEST_F(SeriesListControllerTest, MoreIsOrderedOnlyBelowTheLimit)
{
    // The limit is set to 3 below. Three articles have reached it, so nothing is ordered; two are
    // still under it.
    const struct
    {
        Json list;
        bool opens;
    } cases[] = {
        {listEntries({1, 2, 3}), false},
        {listEntries({1, 2}), true},
    };
    api->data[kListConfig] = {{"maxListNum", 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list.size());
        core::AppToast::resetForTests();
        ordered.clear();
        api->data[kList] = c.list;
        // Both rows use the same key, so without this the second could be given the list already
        // loaded for the first.
        container->invalidate(seriesListControllerProvider(key()));
        openPage().orderMore();
        if (c.opens) {
            ASSERT_EQ(ordered.size(), 1u);
            EXPECT_EQ(ordered[0], SeriesOfWordsListPage::selectionParamsOf(params));
            // The second number given to selfBook in the fixture reaches the word selection as its
            // unit id.
            EXPECT_EQ(ordered[0].unitId, 70002);
            EXPECT_TRUE(test_support::shownToasts().isEmpty());
        } else {
            EXPECT_TRUE(ordered.empty());
            // The number in the message comes from the configured limit, not from the length of
            // the list, although both are 3 here.
            EXPECT_EQ(test_support::shownToasts(), QStringList{QStringLiteral("最大可生成3篇文章")});
        }
    }
}

TEST_F(SeriesListControllerTest, ArticlesOpenWithTheirIdAndKindAndRowsKeyedByIt)
{
    // The last entry has neither an id nor a kind. It still opens, with id 0 and as a custom
    // article.
    api->data[kList] = Json::array({{{"autoId", 5}, {"courseTestArticle", 1}, {"theme", 6}},
                                    {{"autoId", 6}, {"courseTestArticle", 0}},
                                    {{"theme", -3}}});
    openPage();
    for (int i = 0; i < 3; ++i)
        page->openArticle(i);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].writeId, 5);
    EXPECT_EQ(opened[0].courseTestArticle, router::CourseTestArticleType::systemExample);
    EXPECT_EQ(opened[1].courseTestArticle, router::CourseTestArticleType::custom);
    EXPECT_EQ(opened[2].writeId, 0);
    EXPECT_EQ(opened[2].courseTestArticle, router::CourseTestArticleType::custom);
    // The source is not part of an entry; it is taken from the params the page was opened with.
    EXPECT_EQ(opened[0].listType, SeriesWordsListType::selfBook);

    const QVariantList rows = page->articles();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toMap().value("key").toString(), QStringLiteral("series-5"));
    // The tag is the theme modulo 4, so 6 gives 2. A negative theme must still give a valid index:
    // -3 gives 1, where the plain % operator of C++ would give -3.
    EXPECT_EQ(rows[0].toMap().value("tagIndex").toInt(), 2);
    EXPECT_EQ(rows[1].toMap().value("tagIndex").toInt(), 0); // no theme
    EXPECT_EQ(rows[2].toMap().value("tagIndex").toInt(), 1); // -3 mod 4
}

TEST_F(SeriesListControllerTest, TheDeleteDialogDecidesAndTheToastTells)
{
    // Closing the dialog without an answer counts as a no. Only a yes sends the request, and the
    // toast then depends on how the server answered.
    const struct
    {
        std::optional<bool> answer;
        bool refused;
        const char *toast; // none: nothing sent
    } cases[] = {
        {false, false, nullptr},
        {std::nullopt, false, nullptr},
        {true, true, "删除失败"},
        {true, false, "删除成功"},
    };
    // Opened once for all rows, so the list carries over from one row to the next and the final
    // count covers them together.
    openPage();
    for (const auto &c : cases) {
        core::AppToast::resetForTests();
        api->calls.clear();
        QString asked;
        // Set again for each row because the lambda refers to this row's asked and answer. The
        // deletion is awaited before the row ends, so neither reference outlives its variable.
        page->setDialogs({.confirm = [&](QString title, QString message, shared::ConfirmOptions options)
                              -> QCoro::Task<std::optional<bool>> {
            asked = title + "|" + message + "|" + options.cancelLabel + "|" + options.confirmLabel;
            co_return c.answer;
        }});
        if (c.refused)
            api->data[kDelete] = nullptr;
        // Only the refused row needs its request held; the others must run to the end by
        // themselves.
        api->held = c.refused ? std::set<std::string>{kDelete} : std::set<std::string>{};
        auto deleting = page->confirmDeleteNow(0);
        if (c.refused) {
            ASSERT_TRUE(test::runUntil([&] { return !api->to(kDelete).empty(); }));
            api->to(kDelete).back().refuse();
        }
        test::await(std::move(deleting));
        EXPECT_EQ(asked, QStringLiteral("删除文章|确认删除吗？|取消|确认"));
        // Without a toast in the row there must be no request either, so a no and a closed dialog
        // are both stopped before the network.
        EXPECT_EQ(api->to(kDelete).size(), c.toast ? 1u : 0u);
        EXPECT_EQ(test_support::shownToasts(), c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList{});
    }
    // Three articles were loaded and one deletion succeeded. The refused row and the two
    // unconfirmed ones removed nothing.
    EXPECT_EQ(page->articles().size(), 2);
}

} // namespace
} // namespace movra::features::wordbook::series_of_words
