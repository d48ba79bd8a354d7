/*
 * Runs VocabularyProgressListLoader over a real ReadingRepository whose client answers from a
 * scripted queue. A test queues its replies first, then awaits the load and compares the parsed
 * page or the thrown error. The recorded requests show what was sent, including the cursor carried
 * from one page to the next. The last test needs no client: it checks how a learned word converts
 * into the bean type that both lists share.
 */
#include "features/reading/data/vocabulary_progress_list_loader.h"

#include "features/reading/data/repositories/reading_repository.h"

#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include "core/network/response_error.h"

#include <gtest/gtest.h>

namespace movra::features::reading {
namespace {

using platform::Json;

Json pageReply(const char *data)
{
    return Json{{"code", 200}, {"msg", "ok"}, {"data", Json::parse(data)}};
}

TEST(VocabularyProgressListLoaderTest, EachListSendsItsCursorAndReadsItsNextOne)
{
    const struct
    {
        const char *name;
        VocabularyProgressListType type;
        const char *path;
        // Both filled pages carry lastMasterId and lastStudyId with different numbers, so a cursor
        // read from the wrong key gives 9 instead of 50 or 40.
        const char *page;
        // Words, next-page flag, total and cursor, in that order. A haveNextPage of 1 gives true;
        // 2 or a missing key gives false.
        StudyListPageData expected;
    } cases[] = {
        {"mastered", VocabularyProgressListType::mastered, "userMasterWord/userMasterWordList",
         R"({"haveNextPage": 1, "lastMasterId": 50, "lastStudyId": 9, "totalSize": 25.0,
             "masterWordBeans": [{"wordsBasicId": 7, "wordName": "cat"}]})",
         {{UserMasterWordBean::fromJson(Json{{"wordsBasicId", 7}, {"wordName", "cat"}})}, true, 25, 50}},
        {"learned", VocabularyProgressListType::learned, "userStudyWord/userStudyWordList",
         R"({"haveNextPage": 2, "lastStudyId": 40, "lastMasterId": 9, "totalSize": 3,
             "studyWordBeans": [{"wordsBasicId": 8, "studyWordId": 31, "masterStatus": 1,
                                 "enLetterSplitDataList": [{"wordsLetter": "d"}]}]})",
         {{UserMasterWordBean::fromJson(Json{{"wordsBasicId", 8}, {"studyWordId", 31}, {"masterStatus", 1},
                                             {"enLetterSplitDataList", Json::array({Json{{"wordsLetter", "d"}}})}})},
          false, 3, 40}},
        {"a page without its keys", VocabularyProgressListType::learned, "userStudyWord/userStudyWordList", "{}",
         {{}, false, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        movra::test::ScriptedClient scripted;
        scripted.api->replies.push_back(pageReply(c.page));
        scripted.api->replies.push_back(pageReply(c.page));
        const VocabularyProgressListLoader loader(std::make_shared<ReadingRepository>(scripted.client));
        const StudyListPageData first = movra::test::await(loader.loadPage(0, c.type, 0));
        EXPECT_EQ(first, c.expected);
        // The second load reuses the cursor just read, and its wordsType of 4 differs from the
        // first 0, so a fixed value would show.
        movra::test::await(loader.loadPage(first.nextCursor, c.type, 4));
        ASSERT_EQ(scripted.api->requests.size(), 2u);
        EXPECT_EQ(scripted.api->requests[0].path, QString::fromLatin1(c.path));
        // The comparison is on dumped text, so key order and the spelling "lasStudyId" count. Both
        // lists send that key, even the mastered one, whose cursor comes from lastMasterId.
        EXPECT_EQ(scripted.api->requests[0].jsonBody()->dump(), R"({"pageSize":10,"lasStudyId":0,"wordsType":0})");
        const Json second{{"pageSize", 10}, {"lasStudyId", c.expected.nextCursor}, {"wordsType", 4}};
        EXPECT_EQ(scripted.api->requests[1].jsonBody()->dump(), second.dump());
    }
}

TEST(VocabularyProgressListLoaderTest, CodeOneIsAnEmptyListAndOtherFailuresReachTheCaller)
{
    movra::test::ScriptedClient scripted;
    // Both replies have null data, so it is the code that separates an empty page from an error.
    scripted.api->replies.push_back(Json{{"code", 1}, {"msg", "暂无数据"}, {"data", nullptr}});
    scripted.api->replies.push_back(Json{{"code", 500}, {"msg", "服务异常"}, {"data", nullptr}});
    const VocabularyProgressListLoader loader(std::make_shared<ReadingRepository>(scripted.client));
    EXPECT_EQ(movra::test::await(loader.loadPage(0, VocabularyProgressListType::mastered, 0)), StudyListPageData{});
    EXPECT_THROW(movra::test::await(loader.loadPage(0, VocabularyProgressListType::learned, 0)), core::ResponseError);
}

TEST(VocabularyProgressListLoaderTest, ALearnedWordKeepsItsNineFields)
{
    // The null letterVoice and the zero masterStatus must survive the conversion as they are, not
    // be dropped.
    const Json word = Json::parse(R"({"collectStatus": 1, "enLetterSplitDataList": [{"letterSymbol": "k",
        "letterVoice": null, "wordsLetter": "c", "wordsSymbolColor": "#FF0000"}], "masterStatus": 0,
        "studyWordId": 31, "wordName": "cat", "wordSymbolEn": "kæt", "wordTranslateList": ["n. 猫"],
        "wordVoiceEn": "https://a.example/cat.mp3", "wordsBasicId": 7})");
    const UserMasterWordBean master = UserMasterWordBean::of(UserStudyWordBean::fromJson(word));
    EXPECT_EQ(master.toJson(), word);
    // An unset bean still writes its nine keys.
    EXPECT_EQ(UserMasterWordBean{}.toJson().size(), 9u);
}

} // namespace
} // namespace movra::features::reading
