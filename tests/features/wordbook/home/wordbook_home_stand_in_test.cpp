// The home's data against the in-process stand-in: the catalogue is cached
// by the first build and not asked for again the same day, and progress
// that the study pages report raises the counts the home shows.

#include "features/wordbook/word_kit/presentation/providers/wordbook_home_controller.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_providers.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/book_catalog_cache.h"

#include "tests/support/await_task.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "features/account/data/account_repository.h"

#include "core/network/api_http_clients.h"

#include <algorithm>

namespace movra::features::wordbook {
namespace {

constexpr qint64 kStandInBook = 101;

class WordbookHomeStandInTest : public movra::test::StandInTest
{
protected:
    // How often the stand-in was asked for `path`.
    std::size_t asked(const std::string &path) const
    {
        // The path is compared as a whole string, so an endpoint renamed elsewhere must be renamed
        // in the tests too, above all where a test expects 0.
        const auto calls = server->calls();
        return static_cast<std::size_t>(
            std::count_if(calls.begin(), calls.end(), [&](const auto &call) { return call.path == path; }));
    }
    void signIn(const QString &account, const QString &token)
    {
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = "Lily"}, account, token));
    }
    WordBookRepository &repository() { return *app.read(wordBookRepositoryProvider); }
    WordbookHomeState buildHome()
    {
        // The subscription is kept in the fixture so the controller outlives this call; a test
        // lets it go by clearing `home`.
        home = app.listen(wordbookHomeControllerProvider, [](const platform::AsyncValue<WordbookHomeState> &) {});
        return movra::test::await(app.readFuture(wordbookHomeControllerProvider));
    }
    // The ids of the first words of the stand-in's book, from its tab strip.
    std::vector<qint64> wordsOfBook(std::size_t count)
    {
        const auto units = movra::test::await(repository().getBookUnitInfo(kStandInBook)).data;
        const qint64 course = units.unitList->front().courseId.value_or(0);
        const auto tabs =
            movra::test::await(repository().getBookCourseWordsDetailTopListAndIndex(1, kStandInBook, 0, 0, course, 0));
        std::vector<qint64> ids;
        // A reply without a list counts as empty, and a short strip gives fewer ids than asked
        // for, so the caller checks the size.
        for (const WordTabBean &tab : tabs.data.topList.value_or(std::vector<WordTabBean>{})) {
            if (ids.size() < count)
                ids.push_back(tab.wordsBasicId.value_or(0));
        }
        return ids;
    }

    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
        return makeClient(QString::fromStdString(server->baseUrl()));
    })}}};
    // Declared after `app`, so it is destroyed first and lets go while the container still exists.
    platform::ProviderSubscription home;
};

TEST_F(WordbookHomeStandInTest, TheFirstBuildCachesTheCatalogueAndTheSecondSendsNone)
{
    signIn(QStringLiteral("sd-1001"), QStringLiteral("home-token-1"));
    movra::test::await(repository().userBookAddChoice(kStandInBook));

    EXPECT_EQ(buildHome().stage.textbookEnglish->autoId, kStandInBook);
    EXPECT_EQ(asked("book/bookStageDataList"), 1u);
    EXPECT_TRUE(BookCatalogCache::isFetchedToday());

    // The home goes and comes back the same day: the stored book serves it.
    home = {};
    // Waits until the controller is really gone; otherwise the second build could return the
    // living state and prove nothing about the cache.
    ASSERT_TRUE(movra::test::runUntil([&] { return !app.exists(wordbookHomeControllerProvider); }));
    EXPECT_EQ(buildHome().stage.textbookEnglish->autoId, kStandInBook);
    // The log covers the whole test, so a total still at 1 means the second build sent no
    // catalogue request.
    EXPECT_EQ(asked("book/bookStageDataList"), 1u);
}

TEST_F(WordbookHomeStandInTest, FlushedProgressRaisesTheCountsTheHomeShows)
{
    signIn(QStringLiteral("sd-1001"), QStringLiteral("home-token-2"));
    movra::test::await(repository().userBookAddChoice(kStandInBook));
    movra::test::await(repository().userBookPlanUnitAddChoice(kStandInBook, 1));
    const WordbookHomeState state = buildHome();
    const auto params = wordbookHomeParamsOf(*state.stage.textbookEnglish).value();
    // Both subscriptions last until the end of the test, so the later reads show the refreshed
    // data of the same two providers.
    auto info = app.listen(wordbookHomeBookInfoProvider(params),
                           [](const platform::AsyncValue<std::optional<HomeBookInfoBean>> &) {});
    auto plan = app.listen(wordbookPlanDataProvider, [](const platform::AsyncValue<WordbookPlanData> &) {});
    const auto before = movra::test::await(app.readFuture(wordbookHomeBookInfoProvider(params)));
    ASSERT_TRUE(before.has_value());
    // The fallback of -1 keeps a missing count from passing as 0.
    EXPECT_EQ(before->studyNum.value_or(-1), 0);
    EXPECT_EQ(movra::test::await(app.readFuture(wordbookPlanDataProvider)).learning->todayStudyNum.value_or(-1), 0);

    const std::vector<qint64> words = wordsOfBook(3);
    ASSERT_EQ(words.size(), 3u);
    auto progress = app.read(learningProgressServiceProvider);
    for (qint64 id : words)
        progress->recordLearned(id);
    // Three words are recorded as learned and one of them also for the plan, so studyNum must go
    // from 0 to 3 and todayStudyNum from 0 to 1.
    progress->recordPlanLearned(words.front(), kStandInBook, 1);
    // The flush must end before the refresh, because the new counts come from the server.
    EXPECT_TRUE(movra::test::await(progress->flush()));

    app.read(wordbookHomeControllerProvider.notifier()).refreshBookInfo();
    const auto after = movra::test::await(app.readFuture(wordbookHomeBookInfoProvider(params)));
    EXPECT_EQ(after->studyNum.value_or(-1), 3);
    EXPECT_EQ(movra::test::await(app.readFuture(wordbookPlanDataProvider)).learning->todayStudyNum.value_or(-1), 1);
    EXPECT_EQ(asked("book/bookStageDataList"), 1u);
}

TEST_F(WordbookHomeStandInTest, AnInstanceHeldPastAnAccountSwitchSendsNothing)
{
    signIn(QStringLiteral("sd-1001"), QStringLiteral("home-token-3"));
    auto old = app.read(learningProgressServiceProvider);
    const std::vector<qint64> words = {4101, 4102};
    // Recorded but not flushed, so both words are still pending when the account changes.
    for (qint64 id : words)
        old->recordLearned(id);

    signIn(QStringLiteral("sd-2001"), QStringLiteral("home-token-4"));
    EXPECT_FALSE(movra::test::await(old->flush()));
    EXPECT_EQ(asked("userDailyLearn/addLearnWord"), 0u);
    // The two words share one pending entry, and the failed flush leaves them there in their
    // order.
    ASSERT_EQ(old->pending().size(), 1u);
    EXPECT_EQ(old->pending().front().second, words);
}

TEST_F(WordbookHomeStandInTest, OnlyTheParentalControlAccountReadsStatus3)
{
    const struct
    {
        const char *phone;
        qint64 status;
    } cases[] = {{"13800000001", 1}, {"13800000002", 3}};
    auto &accounts = *app.read(account::accountRepositoryProvider);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.phone);
        const QString phone = QString::fromLatin1(c.phone);
        movra::test::await(accounts.getVerificationCode(phone));
        const auto login = movra::test::await(accounts.phoneLogin({.code = "123456", .phone = phone})).data;
        signIn(login.domainId.value_or(QString()), login.token.value_or(QString()));
        const auto detail = movra::test::await(repository().getUserDetail()).data;
        // Both logins run in one container, so the id shows that the detail belongs to the account
        // just signed in and not to the one before.
        EXPECT_EQ(detail.domainId, login.domainId);
        EXPECT_EQ(detail.parentalStatus, c.status);
    }
}

} // namespace
} // namespace movra::features::wordbook
