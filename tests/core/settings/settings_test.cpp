/*
 * Tests the stored user settings: skin, big words, landscape mode and keyboard choices. Settings
 * live in the process-wide AppStorage, backed here by a file in a temporary directory, while
 * controllers hold their current value in a Container. A new Container therefore stands for a
 * fresh start that reads storage again. Layout and orientation are process-wide as well, so the
 * fixture sets them up and puts them back around each test.
 */
#include "core/layout/device_orientation.h"
#include "core/layout/window_layout.h"
#include "core/settings/app_settings_storage.h"
#include "core/settings/keyboard_preference_storage.h"
#include "core/settings/landscape_mode_controller.h"
#include "core/settings/show_big_words_controller.h"
#include "core/storage/app_storage.h"
#include "platform/state/container.h"
#include "tests/support/await_task.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace movra::core;
using movra::platform::Container;

namespace {

// Stands in for the device: it records each requested list in call order and completes without
// suspending, so a test can check both how often orientation was applied and with what.
class CountingOrientationService final : public OrientationService
{
public:
    std::vector<DeviceOrientations> requests;
    QCoro::Task<void> setPreferredOrientations(DeviceOrientations list) override
    {
        requests.push_back(std::move(list));
        co_return;
    }
};

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        AppStorage::init(std::make_shared<movra::platform::PreferencesStore>(dir.filePath("prefs.json")));
        resetDeviceOrientationState();
        OrientationService::setInstance(orientation);
    }
    void TearDown() override
    {
        OrientationService::setInstance(nullptr);
        resetDeviceOrientationState();
        // The big words test changes the process-wide window size, so a fixed 375 by 812 is put
        // back for whatever test runs next.
        syncWindowLayout({375, 812});
        AppStorage::resetForTests();
    }

    QTemporaryDir dir;
    std::shared_ptr<CountingOrientationService> orientation = std::make_shared<CountingOrientationService>();
};

} // namespace

TEST_F(SettingsTest, SkinNameReadsAsLightUnlessExactlyDark)
{
    // The comparison is exact and case-sensitive: "Dark" and the unknown "blue" both read as
    // light, as does a missing key below.
    for (const auto &[stored, skin] : {std::pair{QString("dark"), AppSkin::dark}, {QString("blue"), AppSkin::light},
                                       {QString("Dark"), AppSkin::light}}) {
        AppStorage::setString("appSkin", stored);
        EXPECT_EQ(AppSettingsStorage::skin(), skin) << stored.toStdString();
    }
    AppStorage::remove("appSkin");
    EXPECT_EQ(AppSettingsStorage::skin(), AppSkin::light);
}

// Turning the setting off deletes the key instead of storing false, so an absent key and "off" are
// the same state.
TEST_F(SettingsTest, BigWordsOffRemovesTheKeyAndPhoneLayoutStartsOff)
{
    // A wide size comes first because the phone layout would start with the setting off whatever
    // is stored.
    syncWindowLayout({1280, 720});
    {
        Container container;
        EXPECT_FALSE(container.read(showBigWordsControllerProvider));
        container.read(showBigWordsControllerProvider.notifier()).set(true);
        EXPECT_TRUE(container.read(showBigWordsControllerProvider));
        EXPECT_EQ(AppStorage::getBool("showBigWords"), true);
        container.read(showBigWordsControllerProvider.notifier()).set(false);
        EXPECT_FALSE(AppStorage::containsKey("showBigWords"));
    }
    AppStorage::setBool("showBigWords", true);
    {
        Container container;
        EXPECT_TRUE(container.read(showBigWordsControllerProvider));
    }
    // The key still holds true from above; only the layout changed, so the false read below comes
    // from the phone size.
    syncWindowLayout({400, 800});
    {
        Container container;
        EXPECT_FALSE(container.read(showBigWordsControllerProvider));
    }
}

TEST_F(SettingsTest, LandscapeSetStoresChangesAndAlwaysAppliesOrientation)
{
    Container container;
    auto &controller = container.read(landscapeModeControllerProvider.notifier());
    movra::test::await(controller.set(true, QSizeF(1280, 720)));
    EXPECT_TRUE(container.read(landscapeModeControllerProvider));
    EXPECT_EQ(AppStorage::getBool("forceLandscape"), true);
    ASSERT_EQ(orientation->requests.size(), 1u);

    // The same value is not written again but the orientation is applied
    // (here for a new size).
    AppStorage::resetForTests();
    // A new store on the same file replaces the old one, while the container keeps its state of
    // true. The next call therefore sets a value the controller already has.
    AppStorage::init(std::make_shared<movra::platform::PreferencesStore>(dir.filePath("prefs.json")));
    // Landscape mode is on, yet a 400 by 800 window still asks for portraitUp alone: the size
    // passed in takes part in the choice.
    movra::test::await(controller.set(true, QSizeF(400, 800)));
    EXPECT_EQ(orientation->requests.size(), 2u);
    EXPECT_EQ(orientation->requests.back(), DeviceOrientations{DeviceOrientation::portraitUp});
}

TEST_F(SettingsTest, LandscapeSaveFailureThrowsAndKeepsState)
{
    // A store whose file lies below a regular file cannot write.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppStorage::init(std::make_shared<movra::platform::PreferencesStore>(dir.filePath("blocker/prefs.json")));

    Container container;
    auto &controller = container.read(landscapeModeControllerProvider.notifier());
    // Saving comes before the state change and the orientation request. When the write fails, the
    // state stays false and no request goes out, so screen and storage cannot disagree.
    EXPECT_THROW(movra::test::await(controller.set(true, std::nullopt)), LandscapeSaveError);
    EXPECT_FALSE(container.read(landscapeModeControllerProvider));
    EXPECT_TRUE(orientation->requests.empty());
}

TEST_F(SettingsTest, KeyboardPreferences)
{
    // An unset preference reads as no value, which keeps "never chosen" apart from a stored false.
    EXPECT_EQ(KeyboardPreferenceStorage::keyboardType(), std::nullopt);
    EXPECT_EQ(KeyboardPreferenceStorage::showAllLetters(), std::nullopt);
    EXPECT_TRUE(KeyboardPreferenceStorage::setKeyboardType("custom"));
    EXPECT_TRUE(KeyboardPreferenceStorage::setShowAllLetters(true));
    EXPECT_EQ(KeyboardPreferenceStorage::keyboardType(), QString("custom"));
    EXPECT_EQ(KeyboardPreferenceStorage::showAllLetters(), true);
}
