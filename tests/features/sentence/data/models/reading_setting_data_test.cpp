// The reading settings record: what a stored text reads as, the text it is
// written as, and the two writers that each keep the other's fields.

#include "features/sentence/data/models/reading_setting_data.h"
#include "features/sentence/data/stores/sentence_setting_storage.h"

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::sentence {
namespace {

using core::AppStorage;

// Pins the stored form of the settings record in both directions and then the partial saves that
// share it. Reading is lenient: a text that cannot be used gives the defaults instead of an error.
// Writing is strict: a save that the store refuses throws. The last test goes through the global
// AppStorage, which has to be set up before a load or save and reset afterwards.
TEST(ReadingSettingDataTest, StoredTextsReadAsTheirRecord)
{
    const ReadingSettingData defaults;
    struct Case
    {
        const char *stored;
        ReadingSettingData expected;
    };
    // Texts that are not a JSON object give the defaults. A number outside its field's choices
    // costs that field alone: with loopSelectId 2 and coverIndex 2, the loop falls back to 1 and
    // the cover stays 2. A value of the wrong kind is not converted, so speed "1.5" is not taken
    // as 1.5. In the last case interval 7.9 is cut to 7 and a null coverIndex counts as absent.
    const std::vector<Case> cases = {
        {"", defaults},
        {"not json", defaults},
        {"[1,2]", defaults},
        {"\"text\"", defaults},
        {"{}", defaults},
        {R"({"loopSelectId":2,"coverIndex":2})", defaults.copyWith({.coverIndex = 2})},
        {R"({"loopSelectId":5,"coverIndex":4})", defaults.copyWith({.loopSelectId = 5})},
        {R"({"coverIndex":-1})", defaults},
        {R"({"time":5})", defaults},
        {R"({"speed":"1.5","coverIndex":3})", defaults},
        {R"({"wordSize":22,"time":"2.0","interval":7.9,"speed":1.25,"loopSelectId":4,"coverIndex":null})",
         defaults.copyWith({.wordSize = 22.0, .time = QStringLiteral("2.0"), .interval = 7, .speed = 1.25,
                            .loopSelectId = 4})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ReadingSettingData::fromStorage(QString::fromUtf8(c.stored)), c.expected);
    }
    // No stored value at all reads the same as an empty text.
    EXPECT_EQ(ReadingSettingData::fromStorage(std::nullopt), defaults);
}

TEST(ReadingSettingDataTest, WritesEveryKeyInOrderWithDecimalPoints)
{
    // Whole decimals keep their point (20.0 and 1.0), while the integer fields are written without
    // one. The exact text matters because it is compared as a string.
    EXPECT_EQ(ReadingSettingData{}.toStorage(),
              QStringLiteral(R"({"wordSize":20.0,"time":"","interval":0,"coverIndex":0,"speed":1.0,"loopSelectId":1})"));
    const ReadingSettingData changed =
        ReadingSettingData{}.copyWith({.wordSize = 25.0, .time = QStringLiteral("1.5"), .speed = 2.0});
    EXPECT_EQ(ReadingSettingData::fromStorage(changed.toStorage()), changed);
}

// Behaves as the normal store until refuse is set; from then on a write reports false and leaves
// the stored value untouched.
class ReadingRefusingStore final : public platform::PreferencesStore
{
public:
    using PreferencesStore::PreferencesStore;
    bool refuse = false;
    bool setValue(const QString &key, const platform::PreferenceValue &value) override
    {
        return !refuse && PreferencesStore::setValue(key, value);
    }
};

TEST(ReadingSettingDataTest, EachWriterKeepsTheOthersFields)
{
    QTemporaryDir dir;
    auto store = std::make_shared<ReadingRefusingStore>(dir.filePath(QStringLiteral("prefs.json")));
    AppStorage::init(store);
    // Resets the global storage even when the test returns early. It is declared after the
    // directory and the store, so it is destroyed before them.
    struct Reset
    {
        ~Reset() { AppStorage::resetForTests(); }
    } reset;

    EXPECT_EQ(ReadingSettingData::load(), ReadingSettingData{});
    ReadingSettingData::savePlayerFields(
        ReadingSettingData{}.copyWith({.wordSize = 30.0, .coverIndex = 2, .speed = 1.5, .loopSelectId = 4}));
    // The lesson save is handed coverIndex 0, loopSelectId 1 and the default speed, yet the
    // player's 2, 4 and 1.5 must remain. It takes over wordSize, time and interval.
    ReadingSettingData::saveLessonFields(ReadingSettingData{}.copyWith(
        {.wordSize = 25.0, .time = QStringLiteral("1"), .interval = 5, .coverIndex = 0, .loopSelectId = 1}));

    const ReadingSettingData expected{.wordSize = 25.0,
                                      .time = QStringLiteral("1"),
                                      .interval = 5,
                                      .coverIndex = 2,
                                      .speed = 1.5,
                                      .loopSelectId = 4};
    EXPECT_EQ(ReadingSettingData::load(), expected);
    EXPECT_EQ(SentenceSettingStorage::readingSetting(), expected.toStorage());

    // The store's false return must surface as an exception, since the caller would otherwise take
    // the settings for saved.
    store->refuse = true;
    EXPECT_THROW(ReadingSettingData::saveLessonFields(ReadingSettingData{}), ReadingSettingWriteError);
    EXPECT_EQ(ReadingSettingData::load(), expected) << "a refused write leaves the record";
}

} // namespace
} // namespace movra::features::sentence
