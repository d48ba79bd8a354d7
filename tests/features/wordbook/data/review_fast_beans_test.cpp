// The review and fast-learning card beans: strict reading (a wrong kind
// fails the whole bean, numbers truncate), absent fields written as null in
// table order, copy-with, and write-then-read round trips.

#include "features/wordbook/data/models/reply_beans.h"

#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::wordbook {
namespace {

using platform::Json;

// Lists an object's keys in the order items() yields them and marks the null ones, so one string
// shows both the order and which values are missing. An object with a null "showDay" and a
// "studyDay" of 3 gives "showDay=null,studyDay". The order is not alphabetical: the card row below
// expects "isknow" ahead of "collectStatus", so a Json type that sorted its keys would fail there.
std::string writtenKeysOf(const Json &object)
{
    std::string keys;
    // The comma depends on keys still being empty, so the first key gets none. A value written as
    // 0 or "" would leave the bare key without "=null" and so differ from the expected text.
    for (const auto &[key, value] : object.items())
        keys += (keys.empty() ? "" : ",") + key + (value.is_null() ? "=null" : "");
    return keys;
}

TEST(ReviewFastBeansTest, StrictReadingFailsTheWholeBean)
{
    // 3.9 must become 3; rounding would give 4.
    EXPECT_EQ(ReviewDateBean::fromJson(Json{{"studyDay", 3.9}, {"showDay", "周一"}}).studyDay, 3);
    const struct
    {
        const char *name;
        // Each read is kept as a callable so that it throws inside EXPECT_THROW. Running the reads
        // while the table is built would end the test at the first row.
        std::function<void()> read;
    } refused[] = {
        {"studyDay as text", [] { ReviewDateBean::fromJson(Json{{"studyDay", "3"}}); }},
        {"a number among meanings",
         [] { ReviewBean::fromJson(Json{{"wordName", "egg"}, {"wordTranslateList", Json::array({"n. 蛋", 3})}}); }},
        {"a day list of the wrong kind", [] { ReviewDateListBean::fromJson(Json{{"dateBeans", Json::object()}}); }},
        {"a nested word with a number for its name",
         [] { ReviewPageBean::fromJson(Json{{"dataBeans", Json::array({Json{{"wordName", 7}}})}}); }},
        {"a card's word as a number", [] { FastQuestionsBean::fromJson(Json{{"wordBasicId", 1}, {"wordName", 7}}); }},
        {"a card's picture as an object", [] { FastQuestionsBean::fromJson(Json{{"wordImg", Json::object()}}); }},
    };
    // EXPECT_THROW records a failure and goes on, so one row that reads without error does not
    // hide the rows after it; the trace tells which row it was.
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.read(), platform::JsonTypeError);
    }
    // An explicit null is not a wrong kind: the list reads as absent and the bean is still made,
    // with 12.7 cut to 12 beside it.
    const ReviewBean word = ReviewBean::fromJson(Json{{"enLetterSplitDataList", nullptr}, {"wordsBasicId", 12.7}});
    EXPECT_FALSE(word.enLetterSplitDataList.has_value());
    EXPECT_EQ(word.wordsBasicId, 12);
}

TEST(ReviewFastBeansTest, EmptyObjectsWriteEveryKeyAsNullInTableOrder)
{
    // Some rows read an empty object and others write a default-made bean. Both ways must end in
    // the same state, with no field set and each key still written.
    const struct
    {
        const char *name;
        // Filled while the table is built, so the loop only compares; a fromJson or toJson that
        // threw would stop the test before the first row.
        Json written;
        const char *keys;
    } cases[] = {
        {"review page", ReviewPageBean::fromJson(Json::object()).toJson(),
         "dataBeans=null,haveNextPage=null,lastDataId=null,reviewedSize=null,totalSize=null"},
        {"review word", ReviewBean{}.toJson(),
         "collectStatus=null,enLetterSplitDataList=null,masterStatus=null,reviewed=null,wordName=null,"
         "wordSymbolEn=null,wordTranslateList=null,wordVoiceEn=null,wordsBasicId=null"},
        {"review days", ReviewDateListBean{}.toJson(), "dateBeans=null"},
        {"review day", ReviewDateBean{}.toJson(), "showDay=null,studyDay=null"},
        {"card", FastQuestionsBean::fromJson(Json::object()).toJson(),
         "isknow=null,collectStatus=null,masterStatus=null,wordBasicId=null,wordImg=null,wordName=null,"
         "wordSymbolEn=null,wordSymbolUs=null,wordTranslateList=null,wordVideoCover=null,wordVoiceEn=null,"
         "wordVoiceUs=null,wordsVideo=null"},
        {"plan home", PlanHomeBookInfoBean{}.toJson(), "havePlan=null,resetPlan=null,todayAllNum=null,todayStudyNum=null"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writtenKeysOf(c.written), c.keys);
    }
}

TEST(ReviewFastBeansTest, WrittenBeansReadBackEqual)
{
    // The piece goes into the review word and the word into the page, so one round trip covers
    // three levels of nesting. The page leaves out reviewedSize, which also has to survive being
    // written as null and read back as absent.
    const Json piece{{"letterSymbol", "e"}, {"letterVoice", "e.mp3"}, {"wordsLetter", "e"}, {"wordsSymbolColor", "#42A5F5"}};
    const Json review{{"collectStatus", 1},
                      {"enLetterSplitDataList", Json::array({piece})},
                      {"masterStatus", 0},
                      {"reviewed", 1},
                      {"wordName", "egg"},
                      {"wordSymbolEn", "eɡ"},
                      {"wordTranslateList", Json::array({"n. 蛋"})},
                      {"wordVoiceEn", "https://cdn.example/egg.mp3"},
                      {"wordsBasicId", 12}};
    const ReviewPageBean page = ReviewPageBean::fromJson(
        Json{{"dataBeans", Json::array({review})}, {"haveNextPage", 1}, {"lastDataId", 40}, {"totalSize", 20}});
    // Equality alone would not notice a field lost in the first read, since both sides would then
    // lack it. The next line therefore checks a value from the deepest level.
    EXPECT_EQ(ReviewPageBean::fromJson(page.toJson()), page);
    EXPECT_EQ(page.dataBeans->front().enLetterSplitDataList->front().wordsLetter, QStringLiteral("e"));
    const ReviewDateListBean days = ReviewDateListBean::fromJson(
        Json{{"dateBeans", Json::array({Json{{"showDay", "今天"}, {"studyDay", 20240102}}, Json{{"studyDay", 1}}})}});
    EXPECT_EQ(ReviewDateListBean::fromJson(days.toJson()), days);
    // Stops the test on a wrong count, because the next line reads the second day.
    ASSERT_EQ(days.dateBeans->size(), 2u);
    EXPECT_FALSE(days.dateBeans->at(1).showDay.has_value());

    const FastQuestionsBean card = FastQuestionsBean::fromJson(Json{{"isknow", 2},
                                                                    {"wordBasicId", 12},
                                                                    {"wordImg", "https://cdn.example/egg.png"},
                                                                    {"wordName", "egg"},
                                                                    {"wordTranslateList", Json::array({"n. 蛋"})},
                                                                    {"wordsVideo", "https://cdn.example/egg.mp4"}});
    EXPECT_EQ(FastQuestionsBean::fromJson(card.toJson()), card);

    // Copy-with replaces only what it names; an empty optional clears.
    const FastQuestionsBean answered = card.copyWith({.isknow = qint64{0}, .wordImg = std::optional<QString>()});
    // Zero is a value here and not a request to clear: isknow goes from 2 to 0 and stays present.
    EXPECT_EQ(answered.isknow, 0);
    EXPECT_FALSE(answered.wordImg.has_value());
    EXPECT_EQ(answered.wordName, card.wordName);
    EXPECT_EQ(answered.wordsVideo, card.wordsVideo);
    // The source word has collectStatus 1 and masterStatus 0, and the copy asks for the opposite
    // of each, so ignoring the change or mixing up the two fields would show.
    const ReviewBean marked = ReviewBean::fromJson(review).copyWith({.collectStatus = qint64{0}, .masterStatus = qint64{1}});
    EXPECT_EQ(marked.collectStatus, 0);
    EXPECT_EQ(marked.masterStatus, 1);
    EXPECT_EQ(marked.wordName, QStringLiteral("egg"));
}

} // namespace
} // namespace movra::features::wordbook
