// The reading test's route record, word loader and controller over a
// scripted server: the query rules, each source's request with the test's
// flags, the start word, the moves, the stored results and the refreshes.

#include "tests/features/wordbook/word_pronunciation_assessment/reading_test_api.h"

#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_loader.h"

#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "tests/support/await_task.h"

namespace movra::features::wordbook::word_pronunciation_assessment {
namespace {

using router::FastSelectType;
using router::WordPronunciationAssessmentParams;
using test::Json;
using test::readingParamsOf;

// Each row either fails with an exact message or is read, written in its fixed field order, and
// read again to an equal record. A field lost in writing would show in the second comparison.
TEST(WordPronunciationAssessmentParamsTest, TheQueryReadsAndWritesBack)
{
    // Exactly one of error and written is set in a row. A bad selectType is an error, but optional
    // values that can't be used are dropped: navType=3, sequenceType=9 and courseId=x leave no
    // trace in the written query, while navType=2 and sequenceType=3 are written back. bookId,
    // wordsType and bookType are written even when the query lacks them, as 0.
    const struct
    {
        const char *query;
        const char *error;
        const char *written;
    } rows[] = {
        {"selectType=x", "缺少或无效的必传路由参数：selectType", nullptr},
        {"selectType=5", "无效的刷词来源类型", nullptr},
        {"selectType=7&bookType=1", "缺少或无效的必传路由参数：bookId", nullptr},
        {"selectType=8&bookId=3", "缺少或无效的必传路由参数：bookType", nullptr},
        {"selectType=3", nullptr, "selectType=3&bookId=0&wordsType=0&bookType=0"},
        {"selectType=2&navType=3&sequenceType=9&courseId=x", nullptr, "selectType=2&bookId=0&wordsType=0&bookType=0"},
        {"selectType=9&navType=2&sequenceType=3&wordsBasicId=7&slsHome=1&reviewDay=4", nullptr,
         "selectType=9&bookId=0&wordsType=0&bookType=0&reviewDay=4&wordsBasicId=7&slsHome=1&navType=2&sequenceType=3"},
        {"selectType=15&bookId=5&selfBookId=12&sequenceType=2", nullptr,
         "selectType=15&bookId=5&wordsType=0&bookType=0&selfBookId=12&sequenceType=2"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.query);
        try {
            const WordPronunciationAssessmentParams read = readingParamsOf(row.query);
            // Reached only when reading did not throw, so a row that expects an error fails here
            // instead of passing unnoticed.
            ASSERT_EQ(row.error, nullptr) << "read";
            EXPECT_EQ(read.toLocation(QStringLiteral("/r")), QStringLiteral("/r?") + QString::fromUtf8(row.written));
            const auto again = WordPronunciationAssessmentParams::fromQuery(
                platform::RouteUri::parse(read.toLocation(QStringLiteral("/r"))).queryParameters());
            EXPECT_EQ(again, read);
        } catch (const router::RouteFormatError &error) {
            // Stops a row that should have been read, showing the thrown message, before its null
            // error text is used below.
            ASSERT_NE(row.error, nullptr) << error.message().toStdString();
            EXPECT_EQ(error.message(), QString::fromUtf8(row.error));
        }
    }
}

class ReadingTestLoaderTest : public test::ReadingTestFixture
{
protected:
    // Runs the loader directly on a fresh initial state, without the controller or the container.
    // The loader is a local, which works because await finishes the task before it goes out of
    // scope.
    WordPronunciationAssessmentState load(const WordPronunciationAssessmentParams &record)
    {
        WordPronunciationAssessmentLoader loader(repository);
        return movra::test::await(loader.initList(WordPronunciationAssessmentState::initial(record)));
    }
};

TEST_F(ReadingTestLoaderTest, EachSourceAsksItsListWithoutSpellingSplitsOrOptions)
{
    // Used by the navType=2 row alone: of the four checked ids only 5 and 6 are sent, since "x" is
    // no number and 0 is no word id.
    WordbookStudyStorage::setCheckedWordIds({QStringLiteral("5"), QStringLiteral("x"), QStringLiteral("0"),
                                             QStringLiteral("6")});
    // The rows fix which list is asked and which id goes out as bookId. With selectType=4,
    // selfBookId=33 takes the place of bookId 101 and unitId falls to 0. With selectType=15,
    // selfBookId=12 wins over bookId 5, which is used when no selfBookId is given. navType=2 turns
    // a selectType=2 request from the book's course list to the checked words. The three flags at
    // the end are 0 for each source.
    const struct
    {
        const char *query;
        const char *path;
        const char *body;
    } rows[] = {
        {"selectType=2&bookId=101&wordsType=1&courseId=1015", "bookV2/getBookCourseWordExerciseList",
         R"({"bookId":101,"courseId":1015,"wordsType":1,"spellFlg":0,"useOptions":0,"splitFlag":0})"},
        {"selectType=3&wordsType=1&sequenceType=2", "userCollectWordV2/userCollectWordExerciseList",
         R"({"wordsType":1,"sequenceType":2,"spellFlg":0,"useOptions":0,"splitFlag":0})"},
        {"selectType=4&bookId=101&unitId=9", "userSelfBookV2/UserSelfBookExerciseList",
         R"({"bookId":101,"unitId":9,"spellFlg":0,"useOptions":0,"splitFlag":0})"},
        {"selectType=4&bookId=101&selfBookId=33", "userSelfBookV2/UserSelfBookExerciseList",
         R"({"bookId":33,"unitId":0,"spellFlg":0,"useOptions":0,"splitFlag":0})"},
        {"selectType=8&bookId=101&bookType=1&reviewDay=3", "userBookPlanReview/userPlanReviewWordExerciseList",
         R"({"bookId":101,"studyDay":3,"bookType":1,"spellFlg":0,"useOptions":0,"splitFlag":0})"},
        {"selectType=15&bookId=5&selfBookId=12&wordsType=1", "sceneBook/sceneBookWordExerciseList",
         R"({"bookId":12,"wordsType":1,"spellFlg":0,"useOptions":0,"splitFlag":0})"},
        {"selectType=15&bookId=5&wordsType=1", "sceneBook/sceneBookWordExerciseList",
         R"({"bookId":5,"wordsType":1,"spellFlg":0,"useOptions":0,"splitFlag":0})"},
        {"selectType=2&navType=2&sequenceType=3", "bookUnit/selectWordsExerciseList",
         R"({"wordsBasicIdList":[5,6],"sequenceType":3,"spellFlg":0,"useOptions":0,"splitFlag":0})"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.query);
        // Set anew for each row, so a load does not depend on what the earlier rows left in the
        // script.
        api.api->replies = {test::readingWordsReply(2)};
        const WordPronunciationAssessmentState loaded = load(readingParamsOf(row.query));
        EXPECT_EQ(loaded.list.size(), 2u);
        EXPECT_FALSE(loaded.loading);
        EXPECT_FALSE(loaded.errorMessage);
        EXPECT_EQ(api.last().path, QString::fromLatin1(row.path));
        ASSERT_TRUE(api.last().jsonBody());
        // Compared as parsed JSON: spacing plays no part, but an absent or additional field fails
        // the row.
        EXPECT_EQ(*api.last().jsonBody(), Json::parse(row.body));
    }
}

TEST_F(ReadingTestLoaderTest, TheStartWordTheDrawerAndFailuresKeepTheRest)
{
    // The list holds ids 101 to 105, so wordsBasicId=104 starts at index 3. An id outside the
    // list, or none at all, starts at 0.
    const struct
    {
        const char *query;
        int index;
    } starts[] = {
        {"selectType=2&wordsBasicId=104", 3},
        {"selectType=2&wordsBasicId=999", 0},
        {"selectType=2", 0},
    };
    for (const auto &start : starts) {
        SCOPED_TRACE(start.query);
        api.api->replies = {test::readingWordsReply(5)};
        EXPECT_EQ(load(readingParamsOf(start.query)).currentIndex, start.index);
    }

    // A word without name or id is listed with empty text and 0.
    api.api->replies = {Json{{"code", 200}, {"msg", "ok"}, {"data", {{"wordsList", Json::array({Json::object()})}}}}};
    const auto bare = load(readingParamsOf("selectType=2"));
    ASSERT_EQ(bare.leftNavList.size(), 1u);
    EXPECT_EQ(bare.leftNavList[0], (SpellLeftNavItem{QString(), 0}));

    WordPronunciationAssessmentLoader loader(repository);
    // Built by hand and given to the loader directly, because load() begins from an initial state
    // and would have no stored result to lose.
    WordPronunciationAssessmentState kept = WordPronunciationAssessmentState::initial(readingParamsOf("selectType=2"));
    kept.testResults[7] = WordPronunciationAssessmentResult{.rate = 4.5, .score = 90};
    api.api->replies = {Json{{"code", 500}, {"msg", "服务繁忙"}, {"data", nullptr}}};
    const auto failed = movra::test::await(loader.initList(kept));
    // A server failure ends in an ordinary record: loading is off, the server's own message is
    // shown and the stored results are carried over.
    EXPECT_FALSE(failed.loading);
    EXPECT_EQ(failed.errorMessage, QStringLiteral("服务繁忙"));
    EXPECT_EQ(failed.testResults, kept.testResults);

    // A planReview day that is not a positive number fails before sending.
    const auto before = api.api->requests.size();
    // The route record accepts reviewDay=x, so the loader is what turns it down. The request count
    // shows that nothing was sent, and the failure comes back as a message in the record, not as
    // an exception.
    const auto badDay = load(readingParamsOf("selectType=8&bookId=1&bookType=1&reviewDay=x"));
    EXPECT_EQ(api.api->requests.size(), before);
    EXPECT_TRUE(badDay.errorMessage.has_value());
    EXPECT_FALSE(badDay.loading);
}

class ReadingTestControllerTest : public test::ReadingTestFixture
{
};

TEST_F(ReadingTestControllerTest, MovesStayInsideTheList)
{
    // Ten words, ids 101 to 110 at indexes 0 to 9. Set before open(), whose load uses it.
    api.api->replies = {test::readingWordsReply(10)};
    WordPronunciationAssessmentController &assessment = open();
    // The rows share one controller and run in order, each starting where the one before it
    // stopped. 99 is clamped to the last index 9, next() then stays at 9, previous() gives 8, and
    // -4 is clamped to 0. Reordering rows changes the expected indexes.
    const struct
    {
        const char *name;
        std::function<void()> act;
        int index;
    } moves[] = {
        {"previous at the first word", [&] { assessment.previous(); }, 0},
        {"next", [&] { assessment.next(); }, 1},
        {"the drawer beyond the end", [&] { assessment.toCurrentWord(99); }, 9},
        {"next at the last word", [&] { assessment.next(); }, 9},
        {"previous", [&] { assessment.previous(); }, 8},
        {"the drawer before the start", [&] { assessment.toCurrentWord(-4); }, 0},
    };
    for (const auto &move : moves) {
        SCOPED_TRACE(move.name);
        move.act();
        EXPECT_EQ(value().currentIndex, move.index);
        ASSERT_TRUE(value().currentObj());
        // Index and word must agree: index 0 is id 101 and index 9 is id 110.
        EXPECT_EQ(value().currentObj()->autoId, 101 + move.index);
    }
}

TEST_F(ReadingTestControllerTest, AnEmptyListHasNoWordAndIgnoresMoves)
{
    api.api->replies = {test::readingWordsReply(0)};
    WordPronunciationAssessmentController &assessment = open();
    const auto before = value();
    EXPECT_EQ(before.currentObj(), nullptr);
    assessment.next();
    assessment.previous();
    assessment.toCurrentWord(3);
    // Id 0 is also what a word without an id is listed under, yet with no word shown the result is
    // not stored. Comparing the whole record below covers the results as well as the index.
    assessment.saveTestResult(0, {});
    EXPECT_EQ(value(), before);
}

TEST_F(ReadingTestControllerTest, OnlyTheShownWordsResultIsStoredAndTheLatestWins)
{
    // The default list is used, so the shown word is 101 and 102 is the one after it.
    WordPronunciationAssessmentController &assessment = open();
    const auto first = WordPronunciationAssessmentResult{.rate = 3.0, .score = 60, .recordedPath = QStringLiteral("a")};
    const auto second = WordPronunciationAssessmentResult{.rate = 4.25, .score = 85, .recordedPath = QStringLiteral("b")};
    assessment.saveTestResult(102, first); // not the shown word
    EXPECT_TRUE(value().testResults.empty());
    assessment.saveTestResult(101, first);
    // A copy taken between the two saves. If saving changed a map shared between records, this
    // copy would show the second result too.
    const auto afterFirst = value();
    assessment.saveTestResult(101, second);
    EXPECT_EQ(afterFirst.testResults.at(101), first) << "an earlier record keeps its own map";
    EXPECT_EQ(value().testResults.size(), 1u);
    EXPECT_EQ(value().testResults.at(101), second);

    // Moving away and back keeps it; a refresh keeps it too.
    assessment.next();
    assessment.previous();
    EXPECT_EQ(value().resultOf(101), second);
    api.api->replies = {test::readingWordsReply(3)};
    // The refresh replaces the words, but the results are kept by word id and so still answer for
    // 101.
    movra::test::await(assessment.refresh());
    EXPECT_EQ(value().resultOf(101), second);
}

TEST_F(ReadingTestControllerTest, ARefreshShowsLoadingAndAFailedOneKeepsTheWords)
{
    WordPronunciationAssessmentController &assessment = open();
    assessment.next();
    // Drops the records of the opening and of next(), so that seen.front() is the first one the
    // refresh itself reports.
    seen.clear();
    api.api->replies = {Json{{"code", 500}, {"msg", "服务繁忙"}, {"data", nullptr}}};
    movra::test::await(assessment.refresh());
    ASSERT_FALSE(seen.empty());
    ASSERT_TRUE(seen.front().hasValue());
    // Loading is shown as a flag on a record that still has a value, not as a state without one.
    EXPECT_TRUE(seen.front().value().loading);
    EXPECT_FALSE(value().loading);
    EXPECT_EQ(value().errorMessage, QStringLiteral("服务繁忙"));
    // The three old words and the index reached by next() survive the failure; only the message
    // tells of it.
    EXPECT_EQ(value().list.size(), 3u);
    EXPECT_EQ(value().currentIndex, 1);

    api.api->replies = {test::readingWordsReply(4)};
    movra::test::await(assessment.refresh());
    // A refresh that succeeds removes the earlier message and takes the new list of four.
    EXPECT_FALSE(value().errorMessage);
    EXPECT_EQ(value().list.size(), 4u);
}

} // namespace
} // namespace movra::features::wordbook::word_pronunciation_assessment
