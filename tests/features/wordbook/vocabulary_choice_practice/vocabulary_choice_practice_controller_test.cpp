// The choice practice's route record, word loader and controller over a
// scripted server: the kinds read from the query, each source's request
// (with its fixed arguments) or none, the marks of the answers, the move to
// the next word and the refreshes.

#include "tests/features/wordbook/vocabulary_choice_practice/choice_practice_api.h"

#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_loader.h"

#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "platform/router/route_uri.h"
#include "tests/support/await_task.h"

namespace movra::features::wordbook::vocabulary_choice_practice {
namespace {

using Answer = VocabularyChoicePracticeAnswerResult;
using router::FastSelectType;
using router::VocabularyChoicePracticeParams;
using test::Json;

// The path "/x" is a filler, as only the query parameters are handed on. fromQuery() throws on a
// source it does not know, so a call may not return.
VocabularyChoicePracticeParams choiceParamsOf(const char *query)
{
    return VocabularyChoicePracticeParams::fromQuery(
        platform::RouteUri::parse(QStringLiteral("/x?") + QString::fromUtf8(query)).queryParameters());
}

TEST(VocabularyChoicePracticeParamsTest, TheKindDefaultsToTwoAndTakesAnyInteger)
{
    // A missing or unreadable number falls back to 2, while 7 passes through unchanged although
    // the page has no title for it. Code that reads exerciseType must therefore cope with values
    // outside the titled kinds.
    const struct
    {
        const char *query;
        qint64 exerciseType;
    } rows[] = {
        {"selectType=2&wordsType=1", 2},
        {"selectType=2&wordsType=1&exerciseType=7", 7},
        {"selectType=2&wordsType=1&exerciseType=4", 4},
        {"selectType=2&wordsType=1&exerciseType=x", 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.query);
        EXPECT_EQ(choiceParamsOf(row.query).exerciseType, row.exerciseType);
    }
    // Written as try and catch because the message is compared too. ADD_FAILURE() is reached only
    // if selectType 5 is accepted without an exception.
    try {
        choiceParamsOf("selectType=5&wordsType=1");
        ADD_FAILURE() << "read";
    } catch (const router::RouteFormatError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("无效的专项练习来源类型"));
    }
}

class ChoicePracticeLoaderTest : public test::ChoicePracticeFixture
{
protected:
    std::vector<UserBookWordsStudyItemBean> load(VocabularyChoicePracticeState state)
    {
        // The loader is a local, so the task has to be awaited before this method returns; handing
        // the task out would let it outlive its loader.
        VocabularyChoicePracticeLoader loader(repository);
        return movra::test::await(loader.loadList(std::move(state)));
    }
};

TEST_F(ChoicePracticeLoaderTest, EachSourceAsksItsOwnListWithOptions)
{
    // Checked words never replace the source's list here.
    WordbookStudyStorage::setCheckedWordIds({QStringLiteral("5"), QStringLiteral("6")});
    // The bodies differ in small ways that matter. selfBook sends the fixed bookId -1 and unitId 0
    // instead of the 101 in params. The review day "3" goes out as a string for review but as the
    // number 3 for planReview.
    const struct
    {
        FastSelectType source;
        const char *path;
        const char *body;
    } rows[] = {
        {FastSelectType::bookUnit, "bookV2/getBookCourseWordExerciseList",
         R"({"bookId":101,"courseId":1015,"wordsType":1,"spellFlg":0,"useOptions":1,"splitFlag":1})"},
        {FastSelectType::collect, "userCollectWordV2/userCollectWordExerciseList",
         R"({"wordsType":1,"sequenceType":1,"spellFlg":0,"useOptions":1,"splitFlag":1})"},
        {FastSelectType::selfBook, "userSelfBookV2/UserSelfBookExerciseList",
         R"({"bookId":-1,"unitId":0,"spellFlg":0,"useOptions":1,"splitFlag":1})"},
        {FastSelectType::review, "userDailyLearn/userReviewWordExerciseList",
         R"({"bookId":101,"studyDay":"3","spellFlg":0,"useOptions":1,"splitFlag":1})"},
        {FastSelectType::plan, "userBookPlan/userBookPlanWordExerciseList",
         R"({"bookId":101,"bookType":1,"spellFlg":0,"useOptions":1,"splitFlag":1})"},
        {FastSelectType::planReview, "userBookPlanReview/userPlanReviewWordExerciseList",
         R"({"bookId":101,"studyDay":3,"bookType":1,"spellFlg":0,"useOptions":1,"splitFlag":1})"},
        {FastSelectType::wrong, "userWrongWord/userWrongWordExerciseList",
         R"({"wordsType":1,"sequenceType":1,"spellFlg":0,"useOptions":1,"splitFlag":1})"},
        {FastSelectType::exam, "wordExam/getBookWordExamExerciseList",
         R"({"bookId":101,"wordsType":1,"frequencyNumType":0,"frequencyType":0,"spellFlg":0,"useOptions":1,"splitFlag":1})"},
        {FastSelectType::bookStudy, "bookStudy/getUserBookStudyWordExerciseList",
         R"({"bookId":101,"wordsType":1,"spellFlg":0,"useOptions":1,"splitFlag":1})"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.path);
        params.selectType = row.source;
        // Set for each row, though just the two review sources send it; the other bodies show that
        // it does not leak into their requests.
        params.reviewDay = QStringLiteral("3");
        // Assigning replaces the whole queue, so each row starts with exactly one reply, whatever
        // the row before left.
        api.api->replies = {test::twoChoiceWords()};
        const auto words = load(VocabularyChoicePracticeState::initial(params));
        // An ASSERT, because the next line indexes into the list.
        ASSERT_EQ(words.size(), 2u);
        EXPECT_EQ(words[0].optionsList->size(), 4u);
        EXPECT_EQ(api.last().path, QString::fromLatin1(row.path));
        ASSERT_TRUE(api.last().jsonBody());
        // Compared as parsed values, so spacing in the expected text has no effect, while a string
        // "3" and a number 3 still differ.
        EXPECT_EQ(*api.last().jsonBody(), Json::parse(row.body));
    }
}

TEST_F(ChoicePracticeLoaderTest, SourcesWithoutAListGiveNoWordsWithoutARequest)
{
    for (const auto source : {FastSelectType::scene, FastSelectType::master, FastSelectType::study}) {
        params.selectType = source;
        EXPECT_TRUE(load(VocabularyChoicePracticeState::initial(params)).empty());
    }
    // Must come before the bookUnit load below, which does send a request.
    EXPECT_TRUE(api.api->requests.empty());
    // A reply without a list is no words.
    api.api->replies = {Json{{"code", 200}, {"msg", "ok"}, {"data", Json::object()}}};
    params.selectType = FastSelectType::bookUnit;
    EXPECT_TRUE(load(VocabularyChoicePracticeState::initial(params)).empty());
}

class ChoicePracticeControllerTest : public test::ChoicePracticeFixture
{
};

TEST_F(ChoicePracticeControllerTest, TheFirstRecordHoldsTheParametersAndTheFixedValues)
{
    open();
    // A copy of the state, so all the checks that follow look at the same record.
    const VocabularyChoicePracticeState first = value();
    EXPECT_EQ(first.exerciseType, 3);
    EXPECT_EQ(first.selfBookId, -1);
    EXPECT_EQ(first.unitId, 0);
    EXPECT_EQ(first.frequencyNumType, 0);
    EXPECT_EQ(first.frequencyType, 0);
    EXPECT_EQ(first.list.size(), 2u);
    EXPECT_EQ(first.currentIndex, 0);
    // One zero per option of the first word, apple, which has four. The length of optionResults
    // follows the current word and not a fixed size.
    EXPECT_EQ(first.optionResults, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(first.errorMessage);
    ASSERT_TRUE(first.currentObj());
    EXPECT_EQ(first.currentObj()->name, QStringLiteral("apple"));
}

TEST_F(ChoicePracticeControllerTest, AnswersMarkTheOptionsUntilTheRightOne)
{
    auto &practice = open();
    // The steps share one practice and build on each other, so their order is part of the test. In
    // the marks 0 is untouched, 1 is right and 2 is wrong. With four options, index 4 is the first
    // one out of range. The last step shows that the controller still accepts a wrong answer after
    // the right one; keeping such taps out during the sounds is left to the page.
    const struct
    {
        const char *name;
        int index;
        Answer result;
        std::vector<int> marks;
    } steps[] = {
        {"a wrong option", 0, Answer::wrong, {2, 0, 0, 0}},
        {"the same wrong option again", 0, Answer::wrong, {2, 0, 0, 0}},
        {"past the last option", 4, Answer::ignored, {2, 0, 0, 0}},
        {"before the first option", -1, Answer::ignored, {2, 0, 0, 0}},
        {"the right option", 1, Answer::correct, {2, 1, 0, 0}},
        {"the right option again", 1, Answer::ignored, {2, 1, 0, 0}},
        {"another wrong one after the right", 3, Answer::wrong, {2, 1, 0, 2}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(practice.selectOption(step.index), step.result);
        EXPECT_EQ(value().optionResults, step.marks);
    }
}

TEST_F(ChoicePracticeControllerTest, TheNextWordStartsUnmarkedAndTheLastOneStays)
{
    auto &practice = open();
    // Leaves the marks at 0, 1, 0, 0, so the three zeros after the move prove that they were
    // rebuilt for pear and not carried over.
    practice.selectOption(1);
    ASSERT_TRUE(practice.moveToNextWord());
    EXPECT_EQ(value().currentIndex, 1);
    EXPECT_EQ(value().optionResults, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(practice.selectOption(0), Answer::correct);
    // Kept whole to compare against afterwards: a refused move has to leave every compared field
    // alone, including the mark just set.
    const VocabularyChoicePracticeState last = value();
    EXPECT_FALSE(practice.moveToNextWord());
    EXPECT_EQ(value(), last);
}

TEST_F(ChoicePracticeControllerTest, AWordWithoutOptionsTakesNoAnswer)
{
    Json bare = test::choiceWordJson(13, "kiwi", {}, 0);
    // An empty list would still be a list; erasing the key tests a reply in which the field is
    // missing altogether.
    bare.erase("optionsList");
    api.api->replies = {test::choiceListReply(Json::array({bare}))};
    auto &practice = open();
    EXPECT_TRUE(value().optionResults.empty());
    EXPECT_EQ(practice.selectOption(0), Answer::ignored);
    // The list holds this one word, so it is also the last and there is nowhere to move, answered
    // or not.
    EXPECT_FALSE(practice.moveToNextWord());
}

TEST_F(ChoicePracticeControllerTest, RefreshesKeepTheWordsOnAFailureAndStartAgainOnSuccess)
{
    auto &practice = open();
    // These steps bring the practice to a state that differs from a fresh one in both index and
    // marks: pear is shown and lime, its third option, is marked wrong. Without them a kept state
    // and a restarted one would look the same.
    practice.selectOption(1);
    practice.moveToNextWord();
    practice.selectOption(2);

    api.api->replies = {test::failedChoiceReply()};
    // The task ends normally although the server answered code 500; the failure is carried in
    // errorMessage, beside the old words and position.
    movra::test::await(practice.refresh());
    EXPECT_FALSE(value().loading);
    EXPECT_EQ(value().errorMessage, QStringLiteral("服务繁忙"));
    EXPECT_EQ(value().currentIndex, 1);
    EXPECT_EQ(value().optionResults, (std::vector<int>{0, 0, 2}));
    EXPECT_EQ(value().list.size(), 2u);

    api.api->replies = {test::twoChoiceWords()};
    // Success clears the message and goes back to apple, so the marks grow from three entries to
    // four again.
    movra::test::await(practice.refresh());
    EXPECT_FALSE(value().errorMessage);
    EXPECT_EQ(value().currentIndex, 0);
    EXPECT_EQ(value().optionResults, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(ChoicePracticeControllerTest, FailedFirstLoadsShowWhatThePupilIsTold)
{
    // In the second row the queued reply is a good one, so the message can't come from the server:
    // the day "x" fails on the client side and gives the general text. The first row passes on the
    // msg of the envelope.
    const struct
    {
        const char *name;
        FastSelectType source;
        QString reviewDay;
        Json reply;
        const char *message;
    } rows[] = {
        {"a failed envelope", FastSelectType::bookUnit, {}, test::failedChoiceReply(), "服务繁忙"},
        {"a bad review day", FastSelectType::planReview, QStringLiteral("x"), test::twoChoiceWords(), "加载失败"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The old subscription is dropped before its container is replaced. A new container holds
        // no provider state, so open() loads afresh for each row.
        subscription = {};
        container = std::make_unique<platform::Container>(
            platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
        params.selectType = row.source;
        params.reviewDay = row.reviewDay;
        api.api->replies = {row.reply};
        // Returns for these rows too, because a failed first load ends in a value with a message
        // and not in an error state.
        open();
        EXPECT_EQ(value().errorMessage, QString::fromUtf8(row.message));
        EXPECT_TRUE(value().list.empty());
        EXPECT_FALSE(value().loading);
    }
}

TEST_F(ChoicePracticeControllerTest, AnEmptySourceLoadsNoWords)
{
    params.selectType = FastSelectType::scene;
    auto &practice = open();
    EXPECT_TRUE(value().list.empty());
    EXPECT_FALSE(value().errorMessage);
    // With an empty list there is no current word, so a caller must check this pointer before
    // using it.
    EXPECT_EQ(value().currentObj(), nullptr);
    EXPECT_EQ(practice.selectOption(0), Answer::ignored);
    EXPECT_FALSE(practice.moveToNextWord());
    // Shows that the empty list came without asking the server, even though the fixture had a
    // reply waiting.
    EXPECT_TRUE(api.api->requests.empty());
}

} // namespace
} // namespace movra::features::wordbook::vocabulary_choice_practice
