/*
 * Exercises AppStorage, a static front over a PreferencesStore that must be given by init before
 * use. Without it, the calls listed here throw a state error. Once initialised, values keep the
 * type they were written with, survive a reload from the file, and are not converted when read as
 * another type. An absent key is no error and reads as an empty optional.
 */
#include "core/storage/app_storage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace movra::core {
namespace {

using platform::PreferencesStore;
using platform::PreferenceValue;

TEST(AppStorageTest, EveryOperationBeforeInitThrowsTheStateError)
{
    // The storage is process-wide, so an earlier test could have left it initialised.
    AppStorage::resetForTests();
    const std::vector<std::pair<const char *, std::function<void()>>> operations = {
        {"getString", [] { AppStorage::getString("k"); }},
        {"getInt", [] { AppStorage::getInt("k"); }},
        {"getBool", [] { AppStorage::getBool("k"); }},
        {"getStringList", [] { AppStorage::getStringList("k"); }},
        {"get", [] { AppStorage::get("k"); }},
        {"containsKey", [] { AppStorage::containsKey("k"); }},
        {"setString", [] { AppStorage::setString("k", "v"); }},
        {"setInt", [] { AppStorage::setInt("k", 1); }},
        {"setBool", [] { AppStorage::setBool("k", true); }},
        {"setStringList", [] { AppStorage::setStringList("k", {"v"}); }},
        {"remove", [] { AppStorage::remove("k"); }},
    };
    for (const auto &[name, operation] : operations) {
        SCOPED_TRACE(name);
        try {
            operation();
            // Reached only when the operation returned normally; this marks the failure and the
            // loop goes on to the next operation.
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error &error) {
            // The handler catches the base class, so the cast is what proves the exact error type.
            // Callers may thus catch either std::logic_error or AppStorageStateError.
            EXPECT_NE(dynamic_cast<const AppStorageStateError *>(&error), nullptr);
            EXPECT_STREQ(error.what(), "AppStorage 未初始化：请在启动流程中 await AppStorage.init()");
        }
    }
}

// Gives each test an empty preferences file of its own, and takes the store away afterwards so
// that no later test reads through it.
class InitialisedAppStorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        store_ = std::make_shared<PreferencesStore>(path());
        AppStorage::init(store_);
    }
    void TearDown() override { AppStorage::resetForTests(); }
    QString path() const { return dir_.filePath("preferences.json"); }

    QTemporaryDir dir_;
    std::shared_ptr<PreferencesStore> store_;
};

TEST_F(InitialisedAppStorageTest, TypedValuesRoundTripAndPersist)
{
    EXPECT_TRUE(AppStorage::setString("text", "1"));
    EXPECT_TRUE(AppStorage::setInt("int", 1));
    EXPECT_TRUE(AppStorage::setBool("bool", true));
    EXPECT_TRUE(AppStorage::setStringList("list", {"a", "b"}));

    // A second store on the same path has to load its values from the file, so the reads below
    // prove they were written out and not just held in memory.
    AppStorage::init(std::make_shared<PreferencesStore>(path()));
    EXPECT_EQ(AppStorage::getString("text"), std::optional<QString>("1"));
    EXPECT_EQ(AppStorage::getInt("int"), std::optional<qint64>(1));
    EXPECT_EQ(AppStorage::getBool("bool"), std::optional(true));
    EXPECT_EQ(AppStorage::getStringList("list"), std::optional(QStringList{"a", "b"}));
    // The untyped read keeps the stored type: the number 1 comes back as qint64, distinct from the
    // text "1" saved under another key.
    EXPECT_EQ(AppStorage::get("int"), std::optional<PreferenceValue>(qint64(1)));

    EXPECT_TRUE(AppStorage::remove("text"));
    EXPECT_FALSE(AppStorage::containsKey("text"));
    EXPECT_TRUE(AppStorage::containsKey("int"));

    EXPECT_FALSE(AppStorage::getString("absent"));
    EXPECT_FALSE(AppStorage::getInt("absent"));
    EXPECT_FALSE(AppStorage::getBool("absent"));
    EXPECT_FALSE(AppStorage::getStringList("absent"));
    EXPECT_FALSE(AppStorage::get("absent"));
}

TEST_F(InitialisedAppStorageTest, ReadingAnotherTypeIsAnErrorAndLeavesTheValue)
{
    // The values are ones a lenient conversion would accept: "1" could pass for a number or a
    // flag, and 0 and false for each other. Each mismatch must throw instead.
    ASSERT_TRUE(AppStorage::setString("text", "1"));
    ASSERT_TRUE(AppStorage::setInt("int", 0));
    ASSERT_TRUE(AppStorage::setBool("bool", false));
    ASSERT_TRUE(AppStorage::setStringList("list", {}));

    EXPECT_THROW(AppStorage::getInt("text"), AppStorageTypeError);
    EXPECT_THROW(AppStorage::getBool("text"), AppStorageTypeError);
    EXPECT_THROW(AppStorage::getStringList("text"), AppStorageTypeError);
    EXPECT_THROW(AppStorage::getBool("int"), AppStorageTypeError);
    EXPECT_THROW(AppStorage::getString("int"), AppStorageTypeError);
    EXPECT_THROW(AppStorage::getInt("bool"), AppStorageTypeError);
    EXPECT_THROW(AppStorage::getString("list"), AppStorageTypeError);
    // A refused read changes nothing: the text is still there after three wrong requests.
    EXPECT_EQ(AppStorage::getString("text"), std::optional<QString>("1"));
}

} // namespace
} // namespace movra::core
