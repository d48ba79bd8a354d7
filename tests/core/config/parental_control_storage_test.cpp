/*
 * Checks how the stored preferences controlType and studyJson are read as settings and how user
 * info is saved into them. AppStorage is shared static state, so the fixture points it at a new
 * preferences file before a test and resets it afterwards. The first test writes raw values
 * through AppStorage and reads them through ParentalControlStorage. The second saves through
 * ParentalControlStorage and then also looks at the raw integers left behind.
 */
#include "core/config/parental_control_storage.h"
#include "core/storage/app_storage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace movra::core {
namespace {

using platform::PreferenceValue;

class ParentalControlStorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        AppStorage::init(std::make_shared<platform::PreferencesStore>(dir_.filePath("prefs.json")));
    }
    void TearDown() override { AppStorage::resetForTests(); }

    QTemporaryDir dir_;
};

TEST_F(ParentalControlStorageTest, OnlyTheStoredIntegerOneTurnsAValueOn)
{
    const struct
    {
        const char *name;
        std::optional<PreferenceValue> stored;
        bool on;
    } cases[] = {
        {"never written", std::nullopt, false},
        {"one", qint64(1), true},
        {"zero", qint64(0), false},
        {"three", qint64(3), false},
        {"text one", QStringLiteral("1"), false},
        {"true", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *key : {"controlType", "studyJson"}) {
            // The cases share one preferences file, so the value of the case before is cleared; a
            // case without a stored value then reads an absent key.
            AppStorage::remove(key);
            if (c.stored) {
                // The visitor picks the setter by the type held in the variant, so the text "1" is
                // stored as text and not turned into the integer 1.
                ASSERT_TRUE(std::visit(
                    [&](const auto &value) {
                        using T = std::decay_t<decltype(value)>;
                        if constexpr (std::is_same_v<T, QString>)
                            return AppStorage::setString(key, value);
                        else if constexpr (std::is_same_v<T, qint64>)
                            return AppStorage::setInt(key, value);
                        else if constexpr (std::is_same_v<T, bool>)
                            return AppStorage::setBool(key, value);
                        else
                            return AppStorage::setStringList(key, value);
                    },
                    *c.stored));
            }
        }
        EXPECT_EQ(ParentalControlStorage::type(),
                  c.on ? ParentalControlType::enabled : ParentalControlType::disabled);
        EXPECT_EQ(ParentalControlStorage::learnMode(), c.on ? StudyLearnMode::afterSteps : StudyLearnMode::immediate);
    }
}

TEST_F(ParentalControlStorageTest, SaveFromUserInfo)
{
    const struct
    {
        std::optional<qint64> status;
        std::optional<qint64> study;
        ParentalControlType type;
        qint64 storedStudy;
    } cases[] = {
        {3, std::nullopt, ParentalControlType::enabled, 0},
        {1, 1, ParentalControlType::disabled, 1},
        {std::nullopt, 2, ParentalControlType::disabled, 2},
    };
    // Nothing is cleared between the cases, so a save has to overwrite the one before. Status 3
    // stores controlType 1, then status 1 stores 0. An absent study is stored as 0, while 2 is
    // stored unchanged.
    for (const auto &c : cases) {
        EXPECT_TRUE(ParentalControlStorage::saveFromUserInfo(c.status, c.study));
        EXPECT_EQ(ParentalControlStorage::type(), c.type);
        EXPECT_EQ(AppStorage::getInt("studyJson"), c.storedStudy);
        EXPECT_EQ(AppStorage::getInt("controlType"), c.type == ParentalControlType::enabled ? 1 : 0);
    }
}

} // namespace
} // namespace movra::core
