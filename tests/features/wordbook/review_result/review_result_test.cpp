// The review result without views: the ids kept from the address, the
// push's guard, and the spelling hand-over with its stored ids and the
// location it replaces the page with.

#include "features/wordbook/review_result/review_result_page.h"
#include "features/wordbook/review_result/reviewed_word_ids.h"

#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/prefs/preferences_store.h"
#include "platform/router/router.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace movra::features::wordbook::review_result {
namespace {

// Covers the review result from its id parsing up to its navigation, without a window. Parsing and
// the page's count are checked on plain objects. The navigation tests use a small router whose
// routes share one builder that records each state it is asked to build, so an empty record means
// nothing opened. They compare that record with the page stack, the pending toasts and the stored
// ids.
TEST(ReviewedWordIdsTest, KeepsOnlyPositiveDecimalPieces)
{
    // A piece counts only if it is all ASCII digits, above zero and small enough for the integer
    // type. Spaces are not trimmed: " 4,4 ,4" keeps just the last piece. Leading zeros go, so
    // "007" becomes "7", while repeats and order stay, as in "8,8,3".
    const struct
    {
        const char *allIdList;
        QStringList ids;
    } cases[] = {
        {"12,,7,", {"12", "7"}},
        {"", {}},
        {",,,", {}},
        {"-3,abc,9", {"9"}},
        {"1e3,+5,9", {"9"}},
        {"0,00,5", {"5"}},
        {" 4,4 ,4", {"4"}},
        {"8,8,3", {"8", "8", "3"}},
        {"007", {"7"}},
        {"99999999999999999999,6", {"6"}},
        {"１２,6", {"6"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.allIdList);
        // Decoded as UTF-8 because one case holds full-width digits, which have to arrive as such
        // to be refused.
        EXPECT_EQ(reviewedWordIds(QString::fromUtf8(c.allIdList)), c.ids);
    }
}

TEST(ReviewedWordIdsTest, KeepsTheFirstThousand)
{
    QStringList pieces;
    // One id more than the limit, so 1001 is the one that has to fall away.
    for (int id = 1; id <= 1001; ++id)
        pieces << QString::number(id);
    const QStringList ids = reviewedWordIds(pieces.join(u','));
    ASSERT_EQ(ids.size(), kMaxReviewedWordIds);
    EXPECT_EQ(ids.front(), QStringLiteral("1"));
    EXPECT_EQ(ids.back(), QStringLiteral("1000"));
    // Junk pieces do not use up places.
    const QStringList mixed = reviewedWordIds(QStringLiteral("x,") + pieces.join(u','));
    // If pieces were counted instead of kept ids, the "x" would take a place and the last id would
    // be 999.
    EXPECT_EQ(mixed.back(), QStringLiteral("1000"));
}

// A bare page without engine or router is enough, since the ids come from the route parameters
// alone: "5,x,,6," leaves 5 and 6.
TEST(ReviewResultPageRecordTest, CountsTheKeptIdsOfItsRecord)
{
    ReviewResultPage page;
    router::ReviewResultParams params;
    params.bookId = 3;
    params.reviewDay = 2;
    params.allIdList = QStringLiteral("5,x,,6,");
    page.setRouteParams(QVariant::fromValue(params));
    EXPECT_EQ(page.count(), 2);
    EXPECT_EQ(page.ids(), (QStringList{"5", "6"}));
}

// A store that refuses every write.
class RefusingStore final : public platform::PreferencesStore
{
public:
    using PreferencesStore::PreferencesStore;
    // Only writing is overridden; everything else behaves as in the base store.
    bool setValue(const QString &, const platform::PreferenceValue &) override { return false; }
};

// Starts each test with the review page opened over /home, fresh storage in a temporary folder and
// an empty record.
class ReviewResultNavigationTest : public ::testing::Test
{
protected:
    ReviewResultNavigationTest()
    {
        core::AppToast::resetForTests();
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        platform::RouterConfig config;
        // Runs whenever the router builds a page. The address it returns is only a label, as the
        // fixture has no QML engine to load it.
        const auto page = [this](const platform::RouterState &state) {
            seen.push_back(state);
            return platform::PageDescriptor{QUrl(QStringLiteral("test:page"))};
        };
        config.routes = {{QStringLiteral("/home"), page},
                         {QStringLiteral("/wordbook/new-review"), page},
                         {router::ReviewResultParams::path(), page},
                         {router::SpellExerciseParams::path(), page}};
        config.initialLocation = QStringLiteral("/home");
        router = std::make_unique<platform::Router>(config);
        router->start();
        router->open(QStringLiteral("/wordbook/new-review"));
        // Forgets the two pages opened during set-up, so that a size of 1 later means exactly one
        // new page.
        seen.clear();
    }
    ~ReviewResultNavigationTest() override
    {
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
    }

    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.append(request.message);
        return texts;
    }
    // The pages' count and the top page's path; after a pop, the new top's.
    QStringList stack() const
    {
        // The count is turned into text so that depth and place fit one comparison: {"2", path} is
        // the page at path with one page below it.
        return {QString::number(router->rootPageKeys().size()), router->currentMatchedLocation()};
    }
    // Really pops the page, so it has to come after the checks of the stack.
    QString belowTop()
    {
        router->pop();
        return router->currentMatchedLocation();
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlasts the router.
    QTemporaryDir dir;
    // Filled by the builder the router holds, hence declared before the router so that it lives
    // longer.
    std::vector<platform::RouterState> seen;
    std::unique_ptr<platform::Router> router;
};

TEST_F(ReviewResultNavigationTest, PushReplacesTheReviewOnlyForValidIds)
{
    const struct
    {
        const char *name;
        qint64 bookId;
        qint64 reviewDay;
        bool opens;
    } cases[] = {{"valid", 4, 3, true}, {"bookId 0", 0, 3, false}, {"reviewDay 0", 4, 0, false},
                 {"negative", -1, -2, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Toasts from an earlier case would otherwise still be pending and spoil the exact
        // comparison below.
        core::AppToast::resetForTests();
        // Back to a stack of /home with the review on top, whatever the last case left behind.
        router->go(QStringLiteral("/home"));
        router->open(QStringLiteral("/wordbook/new-review"));
        seen.clear();
        router::ReviewResultParams params;
        params.selectType = 13;
        params.bookId = c.bookId;
        params.reviewDay = c.reviewDay;
        params.wordsType = 1;
        params.allIdList = QStringLiteral("5,6");
        // The task ends once the page is open or refused and does not wait for the page to close,
        // as the checks below find it still on top.
        test::await(ReviewResultPage::push(*router, params));
        if (c.opens) {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen.front().path, router::ReviewResultParams::path());
            // Compares the whole record, so a field lost on its way through the query would show.
            EXPECT_EQ(router::ReviewResultParams::fromQuery(seen.front().queryParameters), params);
            // Still two pages: the result took the review's place, where opening it on top would
            // have given 3.
            EXPECT_EQ(stack(), (QStringList{"2", router::ReviewResultParams::path()}));
            EXPECT_EQ(belowTop(), QStringLiteral("/home"));
            EXPECT_TRUE(toasts().isEmpty());
        } else {
            // A refused push builds no page, leaves the review where it was and gives one toast.
            EXPECT_TRUE(seen.empty());
            EXPECT_EQ(stack(), (QStringList{"2", "/wordbook/new-review"}));
            EXPECT_EQ(toasts(), QStringList{QStringLiteral("复习信息异常，请刷新后重试")});
        }
    }
}

TEST_F(ReviewResultNavigationTest, SpellingStoresTheIdsAndReplacesThePageOnItsTab)
{
    // Tab 0 leaves tabSelectIndex out of the address, while 1 and 2 write it.
    const struct
    {
        int tab;
        const char *query;
    } cases[] = {
        {0, "selectType=2&bookId=0&bookType=0&wordsType=0&navType=2"},
        {1, "selectType=2&bookId=0&bookType=0&wordsType=0&navType=2&tabSelectIndex=1"},
        {2, "selectType=2&bookId=0&bookType=0&wordsType=0&navType=2&tabSelectIndex=2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab);
        router->go(QStringLiteral("/home"));
        router->open(QStringLiteral("/wordbook/review-result?selectType=13&bookId=4&reviewDay=3&wordsType=1"));
        seen.clear();
        // The last id differs by tab, 30, 31 or 32, so ids left in storage by an earlier pass
        // cannot satisfy the check.
        const QStringList ids{QStringLiteral("12"), QStringLiteral("7"), QString::number(c.tab + 30)};
        // The closing callable tells whether the page is still there; true lets the navigation go
        // ahead.
        EXPECT_TRUE(test::await(ReviewResultPage::openSpelling(*router, ids, c.tab, [] { return true; })));
        EXPECT_EQ(WordbookStudyStorage::checkedWordIds(), ids);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen.front().uri, router::SpellExerciseParams::path() + u'?' + QString::fromLatin1(c.query));
        EXPECT_EQ(stack(), (QStringList{"2", router::SpellExerciseParams::path()}));
        // Back from the exercise skips the result page it replaced.
        EXPECT_EQ(belowTop(), QStringLiteral("/home"));
    }
}

// Three ways to fail on one stack: the page gone after the write, a write refused, and no storage
// at all. None of them may build a page.
TEST_F(ReviewResultNavigationTest, NothingOpensWhenTheWriteFailsOrThePageIsGone)
{
    router->open(QStringLiteral("/wordbook/review-result?selectType=13&bookId=4&reviewDay=3&wordsType=1"));
    seen.clear();
    // The page gone meanwhile: the ids are stored, nothing opens.
    EXPECT_FALSE(test::await(ReviewResultPage::openSpelling(*router, {QStringLiteral("5")}, 2, [] { return false; })));
    EXPECT_EQ(WordbookStudyStorage::checkedWordIds(), QStringList{QStringLiteral("5")});
    EXPECT_TRUE(seen.empty());

    // Replaces the store in use, so that the next hand-over fails at its write although the page
    // is still there.
    core::AppStorage::init(std::make_shared<RefusingStore>(dir.filePath(QStringLiteral("refusing.json"))));
    EXPECT_FALSE(test::await(ReviewResultPage::openSpelling(*router, {QStringLiteral("9")}, 1, [] { return true; })));
    EXPECT_TRUE(seen.empty());
    // /home, the review and the result page make 3, as this test opened the result over the review
    // and nothing has been replaced.
    EXPECT_EQ(stack(), (QStringList{"3", router::ReviewResultParams::path()}));

    // Storage never set up: the same, no navigation and no crash.
    core::AppStorage::resetForTests();
    EXPECT_FALSE(test::await(ReviewResultPage::openSpelling(*router, {QStringLiteral("9")}, 0, [] { return true; })));
    EXPECT_TRUE(seen.empty());
}

} // namespace
} // namespace movra::features::wordbook::review_result
