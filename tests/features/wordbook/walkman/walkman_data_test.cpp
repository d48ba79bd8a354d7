// The walkman's route record, its stored settings and its playlist bean.

#include "features/wordbook/walkman/walkman_controller.h"
#include "features/wordbook/walkman/walkman_loader.h"
#include "features/wordbook/walkman/walkman_option.h"

#include "features/wordbook/data/models/reply_beans.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"
#include "platform/router/route_uri.h"
#include "router/wordbook_params.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::walkman {
namespace {

using platform::Json;
using router::FastSelectType;
using router::WalkmanParams;
using router::WordbookEntrySource;
using router::WordListSequence;

// Puts a bare query behind the route's path, so that it goes through the same URI parser as a
// whole location.
WalkmanParams paramsOf(const QString &query)
{
    return WalkmanParams::fromQuery(platform::RouteUri::parse(QStringLiteral("/wordbook/walkman?") + query)
                                        .queryParameters());
}

// Covers the query in both directions: which keys may be missing, what unknown enum values turn
// into, and that writing leaves out fields that hold their defaults.
TEST(WalkmanParams, ReadsAndWritesTheQuery)
{
    // The smallest query, with three keys; the checks below fix the default of each other field. A
    // negative bookId passes through unchanged.
    const WalkmanParams least = paramsOf(QStringLiteral("selectType=2&bookId=-5&bookType=2"));
    EXPECT_EQ(least.selectType, FastSelectType::bookUnit);
    EXPECT_EQ(least.bookId, -5);
    EXPECT_EQ(least.courseId, 0);
    EXPECT_EQ(least.selfBookId, 0);
    EXPECT_EQ(least.unitId, 0);
    EXPECT_EQ(least.wordsType, 0);
    EXPECT_EQ(least.frequencyNumType, 0);
    EXPECT_EQ(least.frequencyType, 0);
    EXPECT_EQ(least.reviewDay, QString());
    EXPECT_EQ(least.navType, WordbookEntrySource::modal);
    EXPECT_EQ(least.sequenceType, WordListSequence::normal);
    // Only the three keys come back, so fields at their defaults are not written.
    EXPECT_EQ(least.toLocation(WalkmanParams::path()),
              QStringLiteral("/wordbook/walkman?selectType=2&bookId=-5&bookType=2"));

    // Unknown or unreadable values fall back instead of failing: navType 3 and abc both read as
    // modal, and sequenceType 0 reads as normal.
    const struct
    {
        const char *query;
        WordbookEntrySource navType;
        WordListSequence sequenceType;
    } enums[] = {
        {"navType=3", WordbookEntrySource::modal, WordListSequence::normal},
        {"navType=abc", WordbookEntrySource::modal, WordListSequence::normal},
        {"navType=2&sequenceType=0", WordbookEntrySource::home, WordListSequence::normal},
        {"sequenceType=2", WordbookEntrySource::modal, WordListSequence::reverse},
        {"sequenceType=3", WordbookEntrySource::modal, WordListSequence::shuffled},
    };
    for (const auto &c : enums) {
        SCOPED_TRACE(c.query);
        const WalkmanParams read = paramsOf(QStringLiteral("selectType=3&bookId=1&bookType=1&") + c.query);
        EXPECT_EQ(read.navType, c.navType);
        EXPECT_EQ(read.sequenceType, c.sequenceType);
    }

    // Every key set: the writer's order, and what it wrote reads back equal.
    const QString full = QStringLiteral("/wordbook/walkman?selectType=6&bookId=101&bookType=2&wordsType=1"
                                        "&courseId=1011&selfBookId=88&unitId=12&reviewDay=3&frequencyNumType=4"
                                        "&frequencyType=5&navType=2&sequenceType=3");
    // Takes everything after the first question mark, which is the form paramsOf expects.
    const WalkmanParams all = paramsOf(full.section(QLatin1Char('?'), 1));
    EXPECT_EQ(all.toLocation(WalkmanParams::path()), full);
    EXPECT_EQ(paramsOf(all.toLocation(WalkmanParams::path()).section(QLatin1Char('?'), 1)), all);
    // The params serve as a provider key, so both equality and the hash have to take the fields
    // into account. Unequal values may share a hash in general; these two do not.
    EXPECT_NE(std::hash<WalkmanParams>{}(all), std::hash<WalkmanParams>{}(least));
}

// Gives each test an empty store in its own temporary directory and takes it down again, so no
// setting passes from one test to another.
class WalkmanOptionTest : public ::testing::Test
{
protected:
    WalkmanOptionTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
    }
    ~WalkmanOptionTest() override { core::AppStorage::resetForTests(); }

    QTemporaryDir dir;
};

// Reading is all or nothing: one value of the wrong kind gives up the whole text. The row with
// letter "yes" and times 3 therefore yields the plain defaults and not times 3. A null counts as a
// missing key and does no such damage.
TEST_F(WalkmanOptionTest, ReadsWhatIsStoredAndGivesTheDefaultsForAnyDamage)
{
    const WalkmanOption defaults;
    // Numbers are cut toward zero: 2.7 becomes 2, and -1.9 further down becomes -1, where rounding
    // down would give -2. Negative counts are kept as they are.
    WalkmanOption pauseAndSpeed;
    pauseAndSpeed.times = 2;
    pauseAndSpeed.interval = 2.0;
    // The values follow the order of the members: follow, syllable, chinese, letter, img, times,
    // interval. A member inserted in between would shift them.
    WalkmanOption turned{false, false, false, true, false, 7, 0.5};
    WalkmanOption negative;
    negative.times = -1;
    const struct
    {
        const char *name;
        // Absent means that the key is not in storage at all, which is a different case from a
        // stored empty text; both give the defaults.
        std::optional<QString> stored;
        WalkmanOption expected;
    } cases[] = {
        {"nothing stored", std::nullopt, defaults},
        {"an empty text", QString(), defaults},
        {"times 2.7 and interval 2", QStringLiteral(R"({"times":2.7,"interval":2})"), pauseAndSpeed},
        {"every key", QStringLiteral(R"({"follow":false,"syllable":false,"chinese":false,"letter":true,)"
                                     R"("img":false,"times":7,"interval":0.5})"),
         turned},
        {"nulls", QStringLiteral(R"({"follow":null,"letter":null,"times":null,"interval":null})"), defaults},
        {"times -1.9", QStringLiteral(R"({"times":-1.9})"), negative},
        {"letter yes", QStringLiteral(R"({"letter":"yes","times":3})"), defaults},
        {"times as text", QStringLiteral(R"({"follow":false,"times":"2"})"), defaults},
        {"a JSON array", QStringLiteral(R"([{"times":2}])"), defaults},
        {"not JSON", QStringLiteral("{times: 2"), defaults},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WalkmanOption::fromStoredText(c.stored), c.expected);
        // The same row is then read through storage and the loader, to show that they give the
        // same result as parsing the text directly.
        if (c.stored)
            WordbookStudyStorage::setWalkmanOption(*c.stored);
        else
            core::AppStorage::remove(QStringLiteral("walkman-option"));
        EXPECT_EQ(WalkmanLoader::loadOption(), c.expected);
    }
}

// The stored text is compared as a whole, so the order of the keys, the missing spaces and the
// form of the numbers all count. The interval is written as 1.0 and not as 1.
TEST_F(WalkmanOptionTest, WritesTheSevenKeysInOrder)
{
    WalkmanOption option;
    option.letter = true;
    option.times = 3;
    WalkmanLoader::saveOption(option);
    EXPECT_EQ(WordbookStudyStorage::walkmanOption(),
              QStringLiteral(R"({"follow":true,"syllable":true,"chinese":true,"letter":true,"img":true,)"
                             R"("times":3,"interval":1.0})"));
    // A fraction has to survive the way through text; 1.25 has an exact binary form, so comparing
    // for equality is sound.
    option.interval = 1.25;
    WalkmanLoader::saveOption(option);
    EXPECT_EQ(WalkmanLoader::loadOption(), option);
}

// Input may be incomplete, unordered and carry extra keys, while output has a fixed shape: all
// fourteen keys, with null for what was missing.
TEST(BookWordsWalkmanItemBean, ReadsTheFourteenKeysAndWritesThemBackInOrder)
{
    // The second piece has no letterVoice, so the nested list is read with an optional key
    // missing.
    const Json split{{"phonetic", "ˈkæt"},
                     {"letterSplitDataList", Json::array({Json{{"wordsLetter", "c"}, {"letterVoice", "https://a/c.mp3"}},
                                                          Json{{"wordsLetter", "at"}}})}};
    const Json sentence{{"text", "A cat."},
                        {"textVoice", "https://a/us.mp3"},
                        {"textList", Json::array({Json{{"words", "cat"}, {"wordsColor", "#FF0000"}}})}};
    // Seven of the bean's keys in mixed order, plus one it does not know. The autoId of 12.9 is
    // cut to 12, as with the numbers in the settings.
    const Json read{{"wordVoiceUs", "https://a/cat-us.mp3"},
                    {"wordName", "cat"},
                    {"autoId", 12.9},
                    {"usSyllableSplitData", split},
                    {"bookWordsSentencesDataList", Json::array({sentence})},
                    {"wordBasicId", 7},
                    {"wordCompleteTranslateList", Json::array({"n. 猫"})},
                    {"extra", "dropped"}};
    const BookWordsWalkmanItemBean bean = BookWordsWalkmanItemBean::fromJson(read);
    EXPECT_EQ(bean.autoId, 12);
    EXPECT_EQ(bean.wordName, QStringLiteral("cat"));
    EXPECT_FALSE(bean.enSyllableSplitData.has_value());
    // The split and the list inside it are both optional, so both are checked before the next line
    // reaches into them.
    ASSERT_TRUE(bean.usSyllableSplitData && bean.usSyllableSplitData->letterSplitDataList);
    EXPECT_EQ(bean.usSyllableSplitData->letterSplitDataList->at(0).letterVoice, QStringLiteral("https://a/c.mp3"));

    const Json written = bean.toJson();
    std::vector<std::string> keys;
    // Collects the keys as they are iterated, so that the comparison below covers their order and
    // not just their presence.
    for (const auto &[key, value] : written.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"autoId", "bookWordsSentencesDataList", "chineseVoice",
                                              "enSyllableSplitData", "usSyllableSplitData", "wordBasicId",
                                              "wordCompleteTranslateList", "wordImg", "wordName", "wordSymbolEn",
                                              "wordSymbolUs", "wordTranslateList", "wordVoiceEn", "wordVoiceUs"}));
    EXPECT_EQ(written["autoId"], 12);
    EXPECT_TRUE(written["chineseVoice"].is_null());
    EXPECT_TRUE(written["enSyllableSplitData"].is_null());
    // Nested values are compared with what their own beans write, so this test does not depend on
    // how those beans treat missing keys.
    EXPECT_EQ(written["usSyllableSplitData"], BookUnitWordsSyllableDataBean::fromJson(split).toJson());
    EXPECT_EQ(written["bookWordsSentencesDataList"][0], DialogueContentBean::fromJson(sentence).toJson());
    // Reading the output again loses nothing: the fraction and the unknown key were already gone
    // after the first reading, and the nulls read as missing.
    EXPECT_EQ(BookWordsWalkmanItemBean::fromJson(written), bean);
    // A wrong kind is no bean.
    EXPECT_ANY_THROW(BookWordsWalkmanItemBean::fromJson(Json{{"wordName", 5}}));
}

} // namespace
} // namespace movra::features::wordbook::walkman
