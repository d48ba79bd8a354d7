// The study calendar's calls against the in-process stand-in: the marks of
// a month in both modes (the 2025-3-5 entry, the empty info), a marked
// day's words, an unmarked day, a day failed by a rule and a plan call
// without its book; and the learned and mastered lists' pages.

#include "features/reading/data/repositories/reading_repository.h"
#include "features/reading/data/vocabulary_progress_list_loader.h"

#include "core/network/api_credentials.h"
#include "core/network/api_http_clients.h"
#include "core/network/response_error.h"
#include "tests/support/await_task.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <gtest/gtest.h>

namespace movra::features::reading {
namespace {

using test::await;

// Fixed credentials with a token of their own, so the calendar tests need no sign-in.
class CalendarStandInCredentials : public core::ApiCredentials
{
public:
    QString token() const override { return QStringLiteral("token-calendar"); }
    std::optional<QString> domainIdOrNull() const override { return QStringLiteral("sd-1001"); }
    QCoro::Task<void> clearCredentials() override { co_return; }
};

// Starts a server for each test and points a repository at it. A rule set in one test therefore
// goes away with that test's server.
class StudyCalendarStandInTest : public ::testing::Test
{
protected:
    StudyCalendarStandInTest()
    {
        // Started first, because the config below asks the server for its address.
        server.start();
        core::ApiClientConfig config;
        config.baseUrl = QUrl(QString::fromStdString(server.baseUrl()));
        config.credentials = std::make_shared<CalendarStandInCredentials>();
        config.deviceInfo = []() -> QCoro::Task<core::AppRequestDeviceInfo> {
            co_return core::AppRequestDeviceInfo{3, QStringLiteral("8.0.5"), QStringLiteral("device-1"), std::nullopt};
        };
        reading = std::make_shared<ReadingRepository>(core::ApiHttpClients::makeApiClient(std::move(config)));
    }
    // Stops the server while the repository still exists. The members are destroyed after this
    // body, the repository before the server.
    ~StudyCalendarStandInTest() override { server.stop(); }

    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR}};
    std::shared_ptr<ReadingRepository> reading;
};

TEST_F(StudyCalendarStandInTest, MonthsMarkTheirDaysInBothModes)
{
    const auto march = await(reading->getCalendarMonthStudyList({.year = 2025, .month = 3})).data;
    // Keyed by the date text as it was sent, so the checks do not depend on the order of the
    // marks.
    std::map<QString, QString> marks;
    // An absent info is stored as "?", which keeps it apart from an info that is present but
    // empty.
    for (const CalendarMonthStudyBean &mark : march)
        marks[mark.date.value_or(QString())] = mark.info.value_or(QStringLiteral("?"));
    // at throws when the date is missing, so a lost mark fails the test instead of reading as
    // empty.
    EXPECT_EQ(marks.at(QStringLiteral("2025-03-08")), QStringLiteral("学6词"));
    // Passes only for an info that was sent as empty text, since an absent one would be "?".
    EXPECT_EQ(marks.at(QStringLiteral("2025-03-12")), QString());
    // The date without leading zeros must stay as sent. If it were rewritten as 2025-03-05, this
    // key would not be found.
    EXPECT_TRUE(marks.contains(QStringLiteral("2025-3-5")));

    const auto plan = await(reading->getBookPlanCalendarMonthStudyList(
                                {.year = 2025, .month = 3, .bookId = QStringLiteral("12"), .bookType = QStringLiteral("2")}))
                          .data;
    ASSERT_FALSE(plan.empty());
    EXPECT_EQ(plan.front().date, QStringLiteral("2025-03-04"));
    // The same month without the book's id and type is answered with a failure, which must reach
    // the caller as an exception.
    EXPECT_THROW(await(reading->getBookPlanCalendarMonthStudyList({.year = 2025, .month = 3})), core::ResponseError);
}

// Tells three kinds of day apart: one with words, one whose review list is absent, and one without
// a mark, whose study list is present but empty.
TEST_F(StudyCalendarStandInTest, DaysAnswerTheirWordsOrTheFailureOfARule)
{
    const CalendarStudyBean marked = await(reading->getUserCalendarStudyList({.studyDay = 250321})).data;
    // Both lists are dereferenced below, so they are asserted first.
    ASSERT_TRUE(marked.studyList && marked.reviewList);
    EXPECT_EQ(marked.studyNum, 4);
    // The count in the reply and the length of the list must agree, here at 4.
    EXPECT_EQ(marked.studyList->size(), 4u);
    EXPECT_GT(marked.studyList->front().wordsBasicId.value_or(0), 0);
    // The last review word comes without an id and must read as absent, not as 0.
    EXPECT_FALSE(marked.reviewList->back().wordsBasicId.has_value());

    const CalendarStudyBean noReviews = await(reading->getUserCalendarStudyList({.studyDay = 250308})).data;
    EXPECT_FALSE(noReviews.reviewList.has_value());

    const CalendarStudyBean unmarked = await(reading->getUserCalendarStudyList({.studyDay = 250306})).data;
    EXPECT_EQ(unmarked.studyNum, 0);
    // An unmarked day still has its list, with nothing in it, so the caller needs no special case
    // for it.
    EXPECT_TRUE(unmarked.studyList && unmarked.studyList->empty());

    tools::StandInRule fail;
    fail.path = "userCalendarLearn/getUserCalendarStudyList";
    fail.code = 500;
    // The rule is used up by one call, so the first request below fails and the second gets the
    // sample again.
    fail.times = 1;
    server.setRule(fail);
    EXPECT_THROW(await(reading->getUserCalendarStudyList({.studyDay = 250321})), core::ResponseError);
    // The same request succeeds after the failure, so the error was not kept for later calls.
    EXPECT_EQ(await(reading->getUserCalendarStudyList({.studyDay = 250321})).data.studyNum, 4);
}

// Walks the learned list page by page, then checks the filtered lists and that a second page goes
// on after the first.
TEST_F(StudyCalendarStandInTest, TheWordListsPageAfterTheirCursors)
{
    const VocabularyProgressListLoader loader(reading);
    std::vector<std::size_t> sizes;
    // hasMore starts as true so that the loop runs at least once, and the zero cursor asks for the
    // first page.
    StudyListPageData page{{}, true, 0, 0};
    // The limit of five pages ends the test even if hasMore never turns false. The sizes would
    // then not match.
    while (page.hasMore && sizes.size() < 5) {
        page = await(loader.loadPage(page.nextCursor, VocabularyProgressListType::learned, 0));
        sizes.push_back(page.words.size());
    }
    // 10 + 10 + 5 = 25 words, the same as the total that the last page gives.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{10, 10, 5}));
    EXPECT_EQ(page.totalSize, 25);
    // The last argument narrows the learned list: 3 gives 15 words and 4 gives 10, together the 25
    // that 0 gives.
    const StudyListPageData mastered = await(loader.loadPage(0, VocabularyProgressListType::learned, 3));
    EXPECT_EQ(mastered.totalSize, 15);
    EXPECT_EQ(mastered.words.front().masterStatus, 1);
    EXPECT_EQ(await(loader.loadPage(0, VocabularyProgressListType::learned, 4)).totalSize, 10);
    const StudyListPageData masteredList = await(loader.loadPage(0, VocabularyProgressListType::mastered, 0));
    EXPECT_EQ(masteredList.totalSize, 25);
    EXPECT_TRUE(masteredList.hasMore);
    const StudyListPageData next =
        await(loader.loadPage(masteredList.nextCursor, VocabularyProgressListType::mastered, 0));
    // The next page must begin above the last id of the first one, so no word is repeated. A
    // missing id on the next page counts as 0 and fails.
    EXPECT_GT(next.words.front().wordsBasicId.value_or(0), masteredList.words.back().wordsBasicId.value_or(0));
}

} // namespace
} // namespace movra::features::reading
