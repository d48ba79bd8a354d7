// The plan repository against the in-process stand-in: a signed call of
// every family read into beans, and the plan writes seen in later answers.

#include "features/plan/data/repositories/plan_repository.h"

#include "core/network/api_credentials.h"
#include "core/network/api_http_clients.h"
#include "core/network/response_error.h"
#include "tests/support/await_task.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace movra::features::plan {
namespace {

using test::await;

// Fixed credentials, so the tests need no login step. Clearing them does nothing, and the same
// token is given for the whole test.
class PlanStandInCredentials : public core::ApiCredentials
{
public:
    QString token() const override { return QStringLiteral("token-plan"); }
    std::optional<QString> domainIdOrNull() const override { return QStringLiteral("sd-1001"); }
    QCoro::Task<void> clearCredentials() override { co_return; }
};

// The test framework makes a new fixture object for each test, so every test has its own server
// and repository and starts without the objects another test wrote through.
class PlanStandInTest : public ::testing::Test
{
protected:
    // Starts the server before asking for its address, then builds the client from that address,
    // the credentials and the device details.
    PlanStandInTest()
    {
        server.start();
        core::ApiClientConfig config;
        config.baseUrl = QUrl(QString::fromStdString(server.baseUrl()));
        config.credentials = std::make_shared<PlanStandInCredentials>();
        // The lambda is a coroutine and captures nothing. A capture would live in the lambda
        // object and not in the coroutine's frame, so it could be gone when the coroutine resumes.
        config.deviceInfo = []() -> QCoro::Task<core::AppRequestDeviceInfo> {
            co_return core::AppRequestDeviceInfo{3, QStringLiteral("8.0.5"), QStringLiteral("device-1"), std::nullopt};
        };
        plans = std::make_shared<PlanRepository>(core::ApiHttpClients::makeApiClient(std::move(config)));
    }
    // Runs before the members are destroyed, so the server is stopped while the repository still
    // exists; after that plans goes first and server later.
    ~PlanStandInTest() override { server.stop(); }

    // Collects the book ids of the whole history in server order, keeping repeats, so tests can
    // count entries and look at the first one. With 24 entries it reads pages of 10, 10 and 4.
    std::vector<qint64> historyBookIds()
    {
        std::vector<qint64> ids;
        for (qint64 page = 1;; ++page) {
            // The answer is kept in a named variable because the loop below refers into it;
            // looping over a part of a temporary could leave that reference dangling.
            const auto answer = await(plans->loadUserHistorySelfBook({.pageNo = page, .pageSize = 10})).data;
            // value throws when the page has no list, so a broken page fails the test instead of
            // counting as empty. An entry without an id is counted as 0.
            for (const PlanBookHistoryBean &book : answer.data.value())
                ids.push_back(book.bookId.value_or(0));
            // Only 1 means that another page follows. The last page says 2, so a test for a
            // non-zero value would never end the loop.
            if (answer.haveNextPage != 1)
                return ids;
        }
    }

    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR}};
    std::shared_ptr<PlanRepository> plans;
    const PlanBookBaseParams book{.bookId = 101, .bookType = 1};
};

// Reads the starting data only, and checks that answers of different calls agree with each other.
TEST_F(PlanStandInTest, EachFamilyAnswersThePlanOfTheAccount)
{
    const auto today = await(plans->homeTodayBookInfo(book)).data;
    EXPECT_EQ(today.havePlan, 1);
    EXPECT_EQ(today.todayAllNum, 10);

    const auto settings = await(plans->selectBookSettingInfo(book)).data;
    // Each option pairs words a day with days, and all three pairs multiply to 300.
    const std::vector<std::vector<qint64>> options{{5, 60}, {10, 30}, {20, 15}};
    EXPECT_EQ(settings.setUpList, options);
    // The index counts from zero, so 1 picks 10 words for 30 days, which matches the 10 words
    // planned for today above.
    EXPECT_EQ(settings.defaultNumIndex, 1);

    const auto planned = await(plans->userBookPlanListByPage({.bookId = 101, .bookType = 1, .pageSize = 15, .pageNo = 1})).data;
    // ASSERT stops the test here, because calling front on an empty list below would be undefined.
    ASSERT_EQ(planned.dataBeans->size(), 10u);
    EXPECT_EQ(planned.todayStudyNum, 2);
    const auto studied = await(plans->userBookPlanStudyIdList(book)).data.todayStudyIdList.value();
    ASSERT_EQ(studied.size(), 2u);
    // The two studied ids match todayStudyNum, and the first of them is the first planned word,
    // which also carries the studied status.
    EXPECT_EQ(studied.front(), planned.dataBeans->front().wordsBasicId);
    EXPECT_EQ(planned.dataBeans->front().studyStatus, 1);

    const auto days = await(plans->getToPlanReviewDateInfo({.bookId = 101, .bookType = 1})).data;
    ASSERT_EQ(days.dateBeans->size(), 2u);
    EXPECT_EQ(days.dateBeans->at(0).showDay, QStringLiteral("第1天"));
    EXPECT_EQ(days.reviewList->totalSize, 5);
    const auto reviewed = await(plans->getBookPlanReviewedIdList({.bookId = 101, .studyDay = 1, .bookType = 1})).data;
    EXPECT_EQ(reviewed.reviewedIdList->size(), 3u);
    // A cursor of 0 asks for the first page; the five words of day 2 fit within the page size of
    // 15, and one of them is reviewed.
    const auto page = await(plans->getPlanReviewList({.bookId = 101, .studyDay = 2, .pageSize = 15, .bookType = 1, .lastDataId = 0})).data;
    EXPECT_EQ(page.dataBeans->size(), 5u);
    EXPECT_EQ(page.reviewedSize, 1);
    EXPECT_EQ(await(plans->getReviewType({.studyDay = 1})).data, 1);
    EXPECT_EQ(await(plans->getReviewType({.studyDay = 2})).data, 2);

    const auto report = await(plans->bookPlanStudyIndex({.bookId = 101, .bookType = 1})).data;
    ASSERT_FALSE(report.empty());
    // The report starts with a day that has data and ends with one that has none, so the last
    // entry is not the latest studied day.
    EXPECT_EQ(report.front().havaData, true);
    EXPECT_EQ(report.back().havaData, false);
    EXPECT_EQ(await(plans->getHomeBookInfo(book)).data.planStudyNum, 2);
    EXPECT_FALSE(await(plans->getBookPlanStageDataList()).data.bookStageResultList->empty());
}

// The steps build on each other within one server: save, add time, reset, choose another book.
// Moving one changes what the later reads should give.
TEST_F(PlanStandInTest, PlanWritesChangeLaterAnswers)
{
    // Saving 20 words for 15 days selects the third option, so the index becomes 2 and today's
    // number becomes 20.
    await(plans->operateBookPlanInfo({.bookId = 101, .operateType = 2, .wordNum = 20, .wordDay = 15, .planOrder = 3, .bookType = 1}));
    const auto settings = await(plans->selectBookSettingInfo(book)).data;
    EXPECT_EQ(settings.defaultNumIndex, 2);
    EXPECT_EQ(settings.planOrder, 3);
    EXPECT_EQ(await(plans->homeTodayBookInfo(book)).data.todayAllNum, 20);
    // The pair of 7 words and 3 days is not among the offered options, and this save is refused.
    EXPECT_THROW(await(plans->operateBookPlanInfo({.bookId = 101, .operateType = 1, .wordNum = 7, .wordDay = 3, .planOrder = 1, .bookType = 1})),
                 core::ResponseError);

    await(plans->addBookPlanStudyTime({.bookId = 101, .bookType = 1, .studyTime = 180}));
    const auto report = await(plans->bookPlanStudyIndex({.bookId = 101, .bookType = 1})).data;
    // Searches from the end, because entries without data follow the latest day that has some. An
    // absent flag compares unequal to true and is skipped.
    const auto today = std::find_if(report.rbegin(), report.rend(), [](const auto &entry) { return entry.havaData == true; });
    ASSERT_NE(today, report.rend());
    // The time is sent as the number 180 and comes back as the text 3, which is 180 divided by 60.
    EXPECT_EQ(today->bookPlanStudyTimeHaveData->studyTotalTime, QStringLiteral("3"));

    await(plans->resetBookPlanInfo(book));
    EXPECT_EQ(await(plans->homeTodayBookInfo(book)).data.havePlan, 0);
    // After a reset the lists are still present but empty, so reading through the optional is
    // valid here.
    EXPECT_TRUE(await(plans->getPlanReviewDateList({.bookId = 101, .bookType = 1})).data.dateBeans->empty());
    EXPECT_TRUE(await(plans->userBookPlanStudyIdList(book)).data.todayStudyIdList->empty());

    // Choosing a book makes it the current one in the catalogue but gives it no plan, so havePlan
    // stays 0.
    await(plans->addChoice({.bookId = 201, .bookType = 2}));
    EXPECT_EQ(await(plans->homeTodayBookInfo({.bookId = 201, .bookType = 2})).data.havePlan, 0);
    EXPECT_EQ(await(plans->getBookPlanStageDataList()).data.textbookEnglish->autoId, 201);
}

// Checks that the report holds enough variety for a screen to show: days with data, days without,
// and both states of canClick.
TEST_F(PlanStandInTest, TheReportHasFortyDataDaysNotesAndOpenableDays)
{
    const auto report = await(plans->bookPlanStudyIndex({.bookId = 101, .bookType = 1})).data;
    const auto count = [&report](auto test) { return std::count_if(report.begin(), report.end(), test); };
    EXPECT_EQ(count([](const auto &e) { return e.havaData == true && e.bookPlanStudyTimeHaveData; }), 40);
    EXPECT_GT(count([](const auto &e) { return e.havaData == false && e.bookPlanStudyTimeNoData; }), 1);
    EXPECT_GT(count([](const auto &e) { return e.canClick == true; }), 10);
    // Having data does not make a day openable; the two flags are independent and must be read
    // separately.
    EXPECT_GT(count([](const auto &e) { return e.havaData == true && e.canClick == false; }), 10);
    // The percentage may pass 100, so code that draws it cannot take 100 as the upper limit.
    EXPECT_GT(count([](const auto &e) {
                  return e.bookPlanStudyTimeHaveData && e.bookPlanStudyTimeHaveData->studyPercent > 100;
              }),
              0);
}

TEST_F(PlanStandInTest, TheWordOrderIsOfferedForStageTypeOneOnly)
{
    EXPECT_EQ(await(plans->selectBookSettingInfo(book)).data.haveFrequencyType, 1);
    await(plans->addChoice({.bookId = 201, .bookType = 2}));
    const auto own = await(plans->selectBookSettingInfo({.bookId = 201, .bookType = 2})).data;
    // The answer is an explicit 0 and not an absent field, while the setting options are still
    // offered for this book.
    EXPECT_EQ(own.haveFrequencyType, 0);
    EXPECT_FALSE(own.setUpList->empty());
}

// Book 103 is in the history twice, and one removal takes out both entries: 24 becomes 22. A
// second removal finds nothing and fails rather than passing silently.
TEST_F(PlanStandInTest, HistoryPagesAndForgetsARemovedBook)
{
    const std::vector<qint64> before = historyBookIds();
    ASSERT_EQ(before.size(), 24u);
    EXPECT_EQ(std::count(before.begin(), before.end(), 103), 2);
    // The third page of ten holds what remains of 24 entries, so the counts call pages in the same
    // way as the list.
    const auto counts = await(plans->loadUserHistorySelfBookProgress({.pageNo = 3, .pageSize = 10})).data;
    EXPECT_EQ(counts.size(), 4u);

    await(plans->delUserHistorySelfBookRecord({.bookId = 103, .bookType = 1}));
    const std::vector<qint64> after = historyBookIds();
    EXPECT_EQ(after.size(), 22u);
    EXPECT_EQ(std::count(after.begin(), after.end(), 103), 0);
    EXPECT_THROW(await(plans->delUserHistorySelfBookRecord({.bookId = 103, .bookType = 1})), core::ResponseError);
}

TEST_F(PlanStandInTest, HistoryEndsWithTwoLacksACoverAndATypeAndTakesANewChoiceOnTop)
{
    const auto last = await(plans->loadUserHistorySelfBook({.pageNo = 3, .pageSize = 10})).data;
    EXPECT_EQ(last.haveNextPage, 2);
    const auto first = await(plans->loadUserHistorySelfBook({.pageNo = 1, .pageSize = 10})).data.data.value();
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(std::count_if(first.begin(), first.end(), [](const auto &b) { return !b.bookCover; }), 1);
    const auto untyped = std::find_if(first.begin(), first.end(), [](const auto &b) { return !b.bookType; });
    ASSERT_NE(untyped, first.end());
    // The entry has no type, so 0 is sent in its place and the removal is refused. The arrow binds
    // before the star, so the star unwraps the optional id.
    EXPECT_THROW(await(plans->delUserHistorySelfBookRecord({.bookId = *untyped->bookId, .bookType = 0})),
                 core::ResponseError);

    await(plans->addChoice({.bookId = 312, .bookType = 3}));
    const std::vector<qint64> ids = historyBookIds();
    // 25 is the starting 24 plus the new choice, which also shows that the refused removal took
    // nothing away.
    ASSERT_EQ(ids.size(), 25u);
    EXPECT_EQ(ids.front(), 312);
}

} // namespace
} // namespace movra::features::plan
