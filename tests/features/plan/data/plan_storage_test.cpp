// The plain text copies of the plan lists: the text form of lists, nested
// objects, nulls and empty pages, and the two keys they are written under.

#include "features/plan/data/stores/plan_storage.h"

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::plan {
namespace {

using platform::Json;

// The text is not JSON: strings stand without quotes or escapes, as the quoted 好 shows, and keys
// keep the order they were put in. The ice cream case pins that order, since wordsBasicId comes
// before wordSymbolEn although 'S' sorts before 's'.
TEST(PlanStorageTest, PlainTextForms)
{
    const std::vector<std::pair<Json, const char *>> cases{
        {Json::array(), "[]"},
        {Json::array({1, 2, 3}), "[1, 2, 3]"},
        {Json(nullptr), "null"},
        {Json::object(), "{}"},
        {Json{{"wordName", "ice cream"}, {"wordsBasicId", 7}, {"wordSymbolEn", nullptr}},
         "{wordName: ice cream, wordsBasicId: 7, wordSymbolEn: null}"},
        {Json{{"dataBeans", Json::array({Json{{"a", true}}, Json{{"b", Json::array({"x", "y"})}}})}, {"n", -2}},
         "{dataBeans: [{a: true}, {b: [x, y]}], n: -2}"},
        {Json{{"text", "他说\"好\""}}, "{text: 他说\"好\"}"},
    };
    for (const auto &[value, text] : cases) {
        SCOPED_TRACE(value.dump());
        EXPECT_EQ(PlanStorage::plainText(value), QString::fromUtf8(text));
    }
}

TEST(PlanStorageTest, WritesBothKeys)
{
    QTemporaryDir dir;
    // AppStorage is reached through static calls, so a store has to be set before the first write.
    // Its file lies in the temporary folder, which goes away with dir.
    core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
    PlanUserBookPlanBean word;
    // Three fields are set here. The other six must still be written, as null.
    word.wordName = QStringLiteral("cat");
    word.wordsBasicId = 7;
    word.wordTranslateList = QStringList{QStringLiteral("猫"), QStringLiteral("猫咪")};
    EXPECT_TRUE(PlanStorage::setStudyList({word}));
    EXPECT_EQ(core::AppStorage::getString(QStringLiteral("PAGE_DATA_PLAN_LIST")),
              QStringLiteral("[{collectStatus: null, enLetterSplitDataList: null, masterStatus: null, studyStatus: null, "
                             "wordName: cat, wordSymbolEn: null, wordTranslateList: [猫, 猫咪], wordVoiceEn: null, "
                             "wordsBasicId: 7}]"));
    // An empty list replaces the earlier text with []; the word cat must not stay behind under the
    // key.
    EXPECT_TRUE(PlanStorage::setStudyList({}));
    EXPECT_EQ(core::AppStorage::getString(QStringLiteral("PAGE_DATA_PLAN_LIST")), QStringLiteral("[]"));

    // No page at all is written as null, which keeps it apart from the page without books below.
    EXPECT_TRUE(PlanStorage::setReviewList(std::nullopt));
    EXPECT_EQ(core::AppStorage::getString(QStringLiteral("PAGE_DATA_PLAN_REVIEW_LIST")), QStringLiteral("null"));
    PlanReviewListBean page;
    page.dataBeans = std::vector<PlanReviewWordBean>{};
    // A total of 0 stays 0, while the three unset fields become null.
    page.totalSize = 0;
    EXPECT_TRUE(PlanStorage::setReviewList(page));
    EXPECT_EQ(core::AppStorage::getString(QStringLiteral("PAGE_DATA_PLAN_REVIEW_LIST")),
              QStringLiteral("{dataBeans: [], haveNextPage: null, lastDataId: null, reviewedSize: null, totalSize: 0}"));
    // Once the store is gone the write throws; it does not just return false.
    core::AppStorage::resetForTests();
    EXPECT_THROW(PlanStorage::setReviewList(std::nullopt), core::AppStorageStateError);
}

} // namespace
} // namespace movra::features::plan
