/*
 * Tests how the mode provider joins the local keyboard choice with the server's switch. Reading
 * the provider gives a controller at once, and the configuration answer is applied to it later.
 * Each container overrides the configuration with a delayed answer on the fake clock, so the state
 * before and after the answer can be checked apart.
 */
#include "core/keyboard/keyboard_capabilities.h"
#include "core/keyboard/keyboard_mode_provider.h"
#include "core/network/api/all_config_controller.h"
#include "core/settings/keyboard_preference_storage.h"
#include "core/storage/app_storage.h"
#include "platform/async/async.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace movra::core {
namespace {

using platform::Millis;

AllConfigBean keyboardSwitchBean(const char *value)
{
    AllConfigBean bean;
    bean.showCustomizeKeyboard = QString::fromLatin1(value);
    return bean;
}

class KeyboardModeProviderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A store in a new temporary directory means no keyboard type has been saved. With the
        // capability turned on, the controller then starts at custom.
        AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath("prefs.json")));
        KeyboardCapabilities::overrideCustomKeyboardSupported(true);
    }
    // The override is global; nullopt returns to the value of the build.
    void TearDown() override { KeyboardCapabilities::overrideCustomKeyboardSupported(std::nullopt); }

    // The configuration answers after `delay` with showCustomizeKeyboard.
    static platform::ContainerOptions answering(const char *value, Millis delay)
    {
        return {.overrides = {allConfigControllerProvider.overrideWith(
                    [value, delay](platform::Ref &) -> QCoro::Task<AllConfigBean> {
                        co_await platform::sleep(delay);
                        co_return keyboardSwitchBean(value);
                    })}};
    }

    QTemporaryDir dir;
    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
};

TEST_F(KeyboardModeProviderTest, TheServerSwitchIsAppliedWhenTheConfigurationAnswers)
{
    const struct
    {
        const char *value;
        CustomKeyboardType type;
    } cases[] = {{"1", CustomKeyboardType::custom}, {"0", CustomKeyboardType::system}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        platform::Container container(answering(c.value, Millis(100)));
        auto mode = container.read(keyboardModeProvider);
        // The answer is still 100 ms away, so both cases start at custom. Afterwards "1" leaves it
        // there and "0" changes it to system.
        EXPECT_EQ(mode->type(), CustomKeyboardType::custom);
        clock.advance(Millis(100));
        movra::test::processPending();
        EXPECT_EQ(mode->type(), c.type);
        // The server's switch acts in memory only and must not overwrite the pupil's saved choice.
        EXPECT_EQ(KeyboardPreferenceStorage::keyboardType(), std::nullopt);
    }
}

TEST_F(KeyboardModeProviderTest, ALateAnswerAfterDisposalIsDropped)
{
    // Held outside the block, so the controller can still be inspected after the container has
    // disposed it.
    std::shared_ptr<KeyboardModeController> mode;
    {
        platform::Container container(answering("0", Millis(100)));
        mode = container.read(keyboardModeProvider);
    }
    EXPECT_TRUE(mode->isDisposed());
    clock.advance(Millis(100));
    movra::test::processPending();
    // The answer "0" would have made this system, so custom shows that it was not applied.
    EXPECT_EQ(mode->type(), CustomKeyboardType::custom);
}

} // namespace
} // namespace movra::core
