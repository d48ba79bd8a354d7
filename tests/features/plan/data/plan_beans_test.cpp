// The plan beans and request bodies: strict reading, absent fields written
// as null in table order, the server's own key spellings, the setting
// options, round trips and the bodies' exact keys.

#include "features/plan/data/models/plan_beans.h"
#include "features/plan/data/models/plan_params.h"

#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::plan {
namespace {

using platform::Json;

// Joins the keys with commas in the order the object yields them and marks a null value with
// =null, so one string comparison checks the set of keys, their order and whether each is null. An
// object holding a as null and b as 1 gives "a=null,b", and an empty object gives an empty string.
std::string planKeysOf(const Json &object)
{
    std::string keys;
    for (const auto &[key, value] : object.items())
        keys += (keys.empty() ? "" : ",") + key + (value.is_null() ? "=null" : "");
    return keys;
}

// Reads an empty object into each bean and writes it straight back. This pins two rules: a missing
// key is no error when reading, and an absent field still gets its key when writing. The lists are
// not all alphabetical (listLastWordId comes after todayStudyNum), so a new field must be written
// at the place the expected string gives it.
TEST(PlanBeansTest, EmptyObjectsReadAbsentAndWriteEveryKeyAsNull)
{
    const struct
    {
        const char *name;
        // Filled while the table is built, so a fromJson that throws on an empty object ends the
        // test before the first row is compared.
        Json written;
        const char *keys;
    } cases[] = {
        {"home", PlanHomeBookInfoBean::fromJson(Json::object()).toJson(),
         "havePlan=null,resetPlan=null,todayAllNum=null,todayStudyNum=null"},
        {"home review", PlanHomeReviewBean::fromJson(Json::object()).toJson(), "dayTab=null,reviewedSize=null,totalSize=null"},
        {"counts", PlanHomeLearnDataBean::fromJson(Json::object()).toJson(),
         "bookId=null,masterNum=null,planStudyNum=null,studyNum=null"},
        {"report entry", PlanBookPlanStudyTimeIndexBean::fromJson(Json::object()).toJson(),
         "bookPlanStudyTimeHaveData=null,bookPlanStudyTimeNoData=null,canClick=null,havaData=null"},
        {"settings", PlanSettingInfoBean::fromJson(Json::object()).toJson(),
         "defaultNumIndex=null,haveFrequencyType=null,planOrder=null,setUpList=null"},
        {"catalogue", PlanBookStageAllBean::fromJson(Json::object()).toJson(),
         "bookStageResultList=null,textbookEnglish=null,topImage=null,stageType=null"},
        {"stage", PlanBookStageResultBean::fromJson(Json::object()).toJson(),
         "bookTypeList=null,id=null,name=null,sefBookList=null,showStatus=null,stageType=null,type=null"},
        {"plan book", PlanTextbookEnglishBean::fromJson(Json::object()).toJson(),
         "addTime=null,autoId=null,bookCover=null,bookDesc=null,bookName=null,bookType=null,bookTypeName=null,"
         "bookVersion=null,chapterNum=null,createTime=null,frequencyType=null,grade=null,readKindType=null,"
         "showOrder=null,showStatus=null,stageId=null,stageType=null,tags=null,typeId=null,typeName=null,"
         "unitStatus=null,uploadDesc=null,uploadUser=null,wordsNum=null"},
        {"planned page", PlanUserBookPlanListBean::fromJson(Json::object()).toJson(),
         "dataBeans=null,todayAllNum=null,todayStudyNum=null,listLastWordId=null"},
        {"review word", PlanReviewWordBean::fromJson(Json::object()).toJson(),
         "collectStatus=null,enLetterSplitDataList=null,masterStatus=null,reviewed=null,wordName=null,"
         "wordSymbolEn=null,wordTranslateList=null,wordVoiceEn=null,wordsBasicId=null"},
        {"review days and first page", PlanToReviewDateInfoBean::fromJson(Json::object()).toJson(),
         "dateBeans=null,reviewList=null"},
        {"history book", PlanBookHistoryBean::fromJson(Json::object()).toJson(),
         "autoId=null,bookCover=null,bookId=null,bookType=null,createTime=null,desc=null,masterNum=null,name=null,"
         "status=null,studyNum=null,textBookId=null,userId=null,wordsBasicIds=null,wordsNum=null"},
        {"history page", PlanUserHistorySelfBookResultBean::fromJson(Json::object()).toJson(), "data=null,haveNextPage=null"},
    };
    // EXPECT keeps the loop going after a mismatch, and the trace names the bean that failed.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(planKeysOf(c.written), c.keys);
    }
}

// Covers what reading accepts, which of two similar key spellings it takes, and which kinds it
// refuses. The odd spellings are part of the wire format, so correcting them in the beans would
// lose the data.
TEST(PlanBeansTest, StrictReadingAndTheServersSpellings)
{
    // A fraction is accepted for a whole-number field and cut off, not rounded: 3.9 gives 3, where
    // rounding would give 4.
    EXPECT_EQ(PlanReviewDateBean::fromJson(Json{{"studyDay", 3.9}}).studyDay, 3);
    // Both spellings are present with opposite values, so getting true shows that havaData was
    // read and haveData ignored. canClick must hold false, which differs from being absent.
    const auto entry = PlanBookPlanStudyTimeIndexBean::fromJson(Json{{"havaData", true}, {"haveData", false}, {"canClick", false}});
    EXPECT_EQ(entry.havaData, true);
    EXPECT_EQ(entry.canClick, false);
    // With only the usual spelling present the field stays absent; there is no fallback from one
    // key to the other.
    EXPECT_FALSE(PlanBookPlanStudyTimeIndexBean::fromJson(Json{{"haveData", true}}).havaData.has_value());
    // The number under selfBookList would be a wrong kind for a list, yet the read succeeds and
    // the book comes from sefBookList.
    const auto stage = PlanBookStageResultBean::fromJson(
        Json{{"sefBookList", Json::array({Json{{"autoId", 101}, {"bookName", "三年级上册"}}})}, {"selfBookList", 3}});
    EXPECT_EQ(stage.sefBookList->front().autoId, 101);

    // Each option is itself a list of numbers. Both the order of the options and the order inside
    // a pair must survive, since 10, 30 and 30, 10 are different options.
    const auto options = PlanSettingInfoBean::fromJson(Json{{"setUpList", Json::array({Json::array({10, 30}), Json::array({20, 15})})}});
    const std::vector<std::vector<qint64>> expected{{10, 30}, {20, 15}};
    EXPECT_EQ(options.setUpList, expected);

    // Each row holds a function and not a finished bean, because the read has to throw inside
    // EXPECT_THROW and not while the table is being built. Arrays are spelled with Json::array,
    // since the JSON library turns a plain brace list of pairs that start with text into an
    // object.
    const struct
    {
        const char *name;
        std::function<void()> read;
    } refused[] = {
        {"studyDay as text", [] { PlanReviewDateBean::fromJson(Json{{"studyDay", "3"}}); }},
        {"a text field as a number", [] { PlanBookHistoryBean::fromJson(Json{{"name", 3}}); }},
        {"a flag as a number", [] { PlanBookPlanStudyTimeIndexBean::fromJson(Json{{"havaData", 1}}); }},
        {"a nested bean as a list", [] { PlanBookStageAllBean::fromJson(Json{{"textbookEnglish", Json::array()}}); }},
        {"an option that is no list of numbers",
         [] { PlanSettingInfoBean::fromJson(Json{{"setUpList", Json::array({Json::array({"10", 30})})}}); }},
        {"a reviewed id as text", [] { PlanBookPlanReviewedIdBean::fromJson(Json{{"reviewedIdList", Json::array({"4"})}}); }},
        {"a deep wrong kind",
         [] {
             // The wrong value sits under three nested lists: stages, then book types, then books,
             // where bookName is the number 1. The error has to pass up through every level
             // instead of leaving a partly filled catalogue.
             PlanBookStageAllBean::fromJson(Json{{"bookStageResultList",
                                                  Json::array({Json{{"bookTypeList",
                                                                     Json::array({Json{{"bookList",
                                                                                        Json::array({Json{{"bookName", 1}}})}}})}}})}});
         }},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        // The exact error type matters: another exception, or none, fails the row.
        EXPECT_THROW(c.read(), platform::JsonTypeError);
    }
}

// Reads a bean, writes it, reads that again and compares the two beans. The comparison is between
// beans and not JSON texts, because writing adds null keys that the input lacked; it therefore
// also needs null to read back as absent.
TEST(PlanBeansTest, WrittenBeansReadBackEqual)
{
    const Json piece{{"letterSymbol", "e"}, {"letterVoice", "e.mp3"}, {"wordsLetter", "e"}, {"wordsSymbolColor", "#42A5F5"}};
    // wordSymbolEn and wordVoiceEn are left out on purpose of the round trip: they are absent at
    // first, written as null, and must be absent again after the second read.
    const Json word{{"collectStatus", 1}, {"enLetterSplitDataList", Json::array({piece})}, {"masterStatus", 0},
                    {"reviewed", 1}, {"wordName", "egg"}, {"wordTranslateList", Json::array({"n. 蛋"})}, {"wordsBasicId", 12}};
    // Nests a list of days beside a page object that holds its own list of words, so equality has
    // to reach down to the letter pieces inside a word.
    const auto info = PlanToReviewDateInfoBean::fromJson(
        Json{{"dateBeans", Json::array({Json{{"showDay", "第1天"}, {"studyDay", 1}}})},
             {"reviewList", Json{{"dataBeans", Json::array({word})}, {"lastDataId", 12}, {"totalSize", 10}}}});
    EXPECT_EQ(PlanToReviewDateInfoBean::fromJson(info.toJson()), info);
    // Only the part for a day with data is filled; the part for a day without data must stay
    // absent through the round trip and not come back as an empty bean.
    const auto report = PlanBookPlanStudyTimeIndexBean::fromJson(
        Json{{"bookPlanStudyTimeHaveData", Json{{"dataTimeDay", "3月2日"}, {"studyPercent", 80}, {"studyTotalTime", "12"}}},
             {"canClick", true},
             {"havaData", true}});
    EXPECT_EQ(PlanBookPlanStudyTimeIndexBean::fromJson(report.toJson()), report);
    // Combines the nested lists of the catalogue with the single chosen book next to them, with
    // few fields set at each level.
    const auto catalogue = PlanBookStageAllBean::fromJson(
        Json{{"bookStageResultList",
              Json::array({Json{{"bookTypeList", Json::array({Json{{"autoId", 11}, {"bookList", Json::array({Json{{"autoId", 101}}})}}})},
                                {"name", "小学"}}})},
             {"textbookEnglish", Json{{"autoId", 101}, {"stageType", 1}}}});
    EXPECT_EQ(PlanBookStageAllBean::fromJson(catalogue.toJson()), catalogue);
    // wordsBasicIds is one text with commas, not a list, and haveNextPage is a number, not a flag;
    // both have to keep these kinds.
    const auto history = PlanUserHistorySelfBookResultBean::fromJson(
        Json{{"data", Json::array({Json{{"bookId", 101}, {"name", "三年级上册"}, {"wordsBasicIds", "1,2"}}})}, {"haveNextPage", 1}});
    EXPECT_EQ(PlanUserHistorySelfBookResultBean::fromJson(history.toJson()), history);
}

// Compares the dumped text, so the order of keys counts as well as their values, and an extra key
// fails the row. The two planned page rows show the cursor rule: without lastDataId the key is
// still written, as null, and with 9 it carries the number.
TEST(PlanBeansTest, BodiesWriteExactlyTheirKeys)
{
    const struct
    {
        const char *name;
        // Designated initializers must follow the order in which the fields are declared, so
        // moving a field in a params struct can stop these rows from compiling.
        Json written;
        const char *json;
    } cases[] = {
        {"book", PlanBookBaseParams{.bookId = 101, .bookType = 1}.toJson(), R"({"bookId":101,"bookType":1})"},
        {"study", PlanStudyBaseParams{.bookId = 101, .bookType = 1}.toJson(), R"({"bookId":101,"bookType":1})"},
        {"review days", PlanReviewDateParams{.bookId = 101, .bookType = 1}.toJson(), R"({"bookId":101,"bookType":1})"},
        {"reviewed ids", PlanReviewedIdListParams{.bookId = 101, .studyDay = 3, .bookType = 1}.toJson(),
         R"({"bookId":101,"studyDay":3,"bookType":1})"},
        {"review page", PlanReviewParams{.bookId = 101, .studyDay = 3, .pageSize = 15, .bookType = 1, .lastDataId = 0}.toJson(),
         R"({"bookId":101,"studyDay":3,"pageSize":15,"bookType":1,"lastDataId":0})"},
        {"planned page, no cursor", PlanUserBookPlanParams{.bookId = 101, .bookType = 1, .pageSize = 15, .pageNo = 1}.toJson(),
         R"({"bookId":101,"bookType":1,"pageSize":15,"pageNo":1,"lastDataId":null})"},
        {"planned page", PlanUserBookPlanParams{.bookId = 101, .bookType = 1, .pageSize = 15, .pageNo = 2, .lastDataId = 9}.toJson(),
         R"({"bookId":101,"bookType":1,"pageSize":15,"pageNo":2,"lastDataId":9})"},
        {"operate",
         PlanOperateBookInfoParams{.bookId = 101, .operateType = 1, .wordNum = 10, .wordDay = 30, .planOrder = 2, .bookType = 1}
             .toJson(),
         R"({"bookId":101,"operateType":1,"wordNum":10,"wordDay":30,"planOrder":2,"bookType":1})"},
        {"study time", PlanStudyTimeParams{.bookId = 101, .bookType = 1, .studyTime = 75}.toJson(),
         R"({"bookId":101,"bookType":1,"studyTime":75})"},
        {"history", PlanBookStudyHistoryParams{.pageNo = 1, .pageSize = 10}.toJson(), R"({"pageNo":1,"pageSize":10})"},
        {"calendar", PlanCalendarStudyParams{.studyDay = 3}.toJson(), R"({"studyDay":3})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // dump without an indent writes no spaces or line breaks, so the expected literals must be
        // just as compact.
        EXPECT_EQ(c.written.dump(), c.json);
    }
}

} // namespace
} // namespace movra::features::plan
