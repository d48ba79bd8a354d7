// The scenes' beans read strictly with no defaults and write every key: a
// scene's autoId only as a string, absent lists as absent and written back
// as null, the token's expiry from any number, the scene index's kinds.

#include "features/sentence/reading/ai_speaking_detail/data/models/scene_detail_beans.h"

#include "shared/ai/ai_app_token_bean.h"
#include "shared/models/scene_index_beans.h"

#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

using platform::Json;

TEST(SceneBeansTest, SceneDetailReadsItsIdOnlyAsAString)
{
    // kindId arrives as 2.0 and is read as 2, so a number written as a double is accepted for an
    // integer field. autoId has no such leeway: the number 201 throws where the string "201" is
    // read.
    const SceneDetailBean read = SceneDetailBean::fromJson(Json{{"autoId", "201"}, {"kindId", 2.0}});
    EXPECT_EQ(read.autoId, QStringLiteral("201"));
    EXPECT_EQ(read.kindId, 2);
    EXPECT_FALSE(read.prologueList.has_value());
    EXPECT_THROW(SceneDetailBean::fromJson(Json{{"autoId", 201}}), platform::JsonTypeError);
}

TEST(SceneBeansTest, AbsentFieldsStayAbsentAndAreWrittenAsNull)
{
    const auto sentences = SceneBookSentenceBean::fromJson(Json{{"bookTopImage", "top.png"}});
    EXPECT_FALSE(sentences.sceneBookSentenceList.has_value());
    // The exact text is compared, so this fixes the key order as well as the null for the absent
    // list.
    EXPECT_EQ(sentences.toJson().dump(), R"({"bookTopImage":"top.png","sceneBookSentenceList":null})");

    // One optional list is given as an explicit null here, whereas the list above is missing
    // altogether; both have to read as absent.
    const auto word = SceneBookWordItemBean::fromJson(Json{{"wordName", "help"}, {"enLetterSplitDataList", nullptr}});
    EXPECT_FALSE(word.enLetterSplitDataList.has_value());
    const Json written = word.toJson();
    ASSERT_TRUE(written.contains("enLetterSplitDataList"));
    EXPECT_TRUE(written["enLetterSplitDataList"].is_null());
    // Only wordName had a value, yet eight keys are written: the seven others appear as null
    // instead of being left out.
    EXPECT_EQ(written.size(), 8u);
    // Reading the written nulls back must give an equal bean, so a round trip neither loses a
    // field nor turns an absent one into a default.
    EXPECT_EQ(SceneBookWordItemBean::fromJson(written), word);

    const auto detail = SceneDetailBean::fromJson(Json::object());
    EXPECT_EQ(detail.toJson().dump(),
              R"({"aliAppId":null,"autoId":null,"desc":null,"icon":null,"kindId":null,"name":null,)"
              R"("prologue":null,"prologueList":null})");
}

TEST(SceneBeansTest, AWrongKindAnywhereFailsTheReply)
{
    // Each case is a function so that the parse runs inside EXPECT_THROW below and not while the
    // table is being built.
    const std::vector<std::pair<const char *, std::function<void()>>> cases = {
        {"a sentence text as a number",
         [] { SceneBookSentenceBean::fromJson(Json{{"sceneBookSentenceList", Json::array({{{"sentenceEn", 3}}})}}); }},
        {"the word list as an object", [] { SceneBookWordBean::fromJson(Json{{"sceneBookWordBeans", Json::object()}}); }},
        {"a book name as a number",
         [] {
             // The wrong value sits two lists down, in a book of a kind. The error has to travel
             // up through both lists; skipping the bad book would hide it.
             shared::SceneV2IndexBean::fromJson(
                 Json{{"sceneKindV2PojoList", Json::array({{{"sceneBookInfoList", Json::array({{{"bookName", 1}}})}}})}});
         }},
        {"a token as a number", [] { shared::AiAppTokenBean::fromJson(Json{{"token", 5}}); }},
    };
    for (const auto &[name, read] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(read(), platform::JsonTypeError);
    }
}

TEST(SceneBeansTest, TheTokenTakesItsExpiryFromAnyNumberAndItsFiveKeys)
{
    const auto token = shared::AiAppTokenBean::fromJson(Json{{"dashscopeUrl", "https://ai.example/chat"},
                                                             {"expiresAt", 1735689600.75},
                                                             {"modelType", "qwen"},
                                                             {"systemContent", "be kind"},
                                                             {"token", "t-1"}});
    // The fraction is dropped: 1735689600.75 is read as 1735689600, and the text below shows it
    // written back as an integer.
    EXPECT_EQ(token.expiresAt, 1735689600);
    EXPECT_EQ(token.toJson().dump(),
              R"({"dashscopeUrl":"https://ai.example/chat","expiresAt":1735689600,"modelType":"qwen",)"
              R"("systemContent":"be kind","token":"t-1"})");
}

TEST(SceneBeansTest, TheIndexKeepsItsKindsAndBooksInOrder)
{
    // The second book has nothing but its autoId and the second kind is an empty object. Both must
    // keep their place in the list with absent fields, since the checks below go by position.
    const auto index = shared::SceneV2IndexBean::fromJson(Json{
        {"sceneKindV2PojoList",
         Json::array({{{"sceneBookInfoList",
                        Json::array({{{"autoId", 9101}, {"bookName", "机场问路"}, {"sceneId", 201}}, {{"autoId", 9102}}})}},
                      Json::object()})}});
    // Sizes are asserted before the elements are indexed, so a short list ends the test instead of
    // reading past its end.
    ASSERT_EQ(index.sceneKindV2PojoList->size(), 2u);
    const auto &books = *index.sceneKindV2PojoList->at(0).sceneBookInfoList;
    ASSERT_EQ(books.size(), 2u);
    EXPECT_EQ(books[0].bookName, QStringLiteral("机场问路"));
    EXPECT_EQ(books[0].sceneId, 201);
    EXPECT_FALSE(books[1].sceneId.has_value());
    EXPECT_FALSE(index.sceneKindV2PojoList->at(1).sceneBookInfoList.has_value());
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
