/*
 * Tests the rules that decide which keyboard is active: the stored text, the build's capability,
 * the remote switch and the pupil's toggles. ModeFixture gives the controller its hooks and
 * records what it stores and how often it notifies. The checks then follow the active type
 * together with these two records, because some changes must notify without being stored.
 */
#include "core/keyboard/keyboard_capabilities.h"
#include "core/keyboard/keyboard_mode_controller.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace movra::core {
namespace {

using Type = CustomKeyboardType;

// Collects the effects of one controller. Its hooks capture this and use handwriting and stored,
// so both are declared before the controller and already exist while it is constructed.
struct ModeFixture
{
    explicit ModeFixture(std::optional<QString> storedText, bool supported, bool handwritingOn)
        : handwriting(handwritingOn),
          controller(std::move(storedText), {.supported = supported,
                                             .handwritingSupported = [this] { return handwriting; },
                                             .store = [this](const QString &text) { stored << text; }})
    {
        QObject::connect(&controller, &KeyboardModeController::changed, [this] { ++notifications; });
    }

    bool handwriting;
    QStringList stored;
    KeyboardModeController controller;
    int notifications = 0;
};

TEST(KeyboardModeTest, StoredTextReadsAsTheTypeOfItsPlatform)
{
    // Handwriting that is no longer available falls back to custom, and so does a text that names
    // no known type, such as "keyboard". Only "normal" reads as system.
    const struct
    {
        std::optional<QString> stored;
        bool handwriting;
        Type expected;
    } cases[] = {
        {std::nullopt, false, Type::custom},
        {"normal", false, Type::system},
        {"custom", true, Type::custom},
        {"handwrite", true, Type::handwrite},
        {"handwrite", false, Type::custom},
        {"keyboard", true, Type::custom},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.value_or("<none>").toStdString());
        EXPECT_EQ(keyboardTypeFromStorage(c.stored, c.handwriting), c.expected);
        ModeFixture on(c.stored, true, c.handwriting);
        EXPECT_EQ(on.controller.type(), c.expected);
        // Without the capability every reader sees system.
        ModeFixture off(c.stored, false, c.handwriting);
        EXPECT_EQ(off.controller.type(), Type::system);
        EXPECT_FALSE(off.controller.useCustomKeyboard());
    }
}

TEST(KeyboardModeTest, ToggleCyclesAndStoresEachStep)
{
    // The full cycle is custom, handwrite, system and back to custom. Without handwriting that
    // step is left out, so custom goes straight to system. The system type is stored as "normal".
    const struct
    {
        const char *name;
        bool handwriting;
        std::vector<Type> cycle;
        QStringList stored;
    } cases[] = {
        {"with handwriting", true, {Type::handwrite, Type::system, Type::custom, Type::handwrite},
         {"handwrite", "normal", "custom", "handwrite"}},
        {"without handwriting", false, {Type::system, Type::custom, Type::system},
         {"normal", "custom", "normal"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ModeFixture mode(std::nullopt, true, c.handwriting);
        EXPECT_EQ(mode.controller.type(), Type::custom);
        for (Type expected : c.cycle) {
            // nextType() only looks ahead; it must name the type that the following toggle()
            // really selects.
            EXPECT_EQ(mode.controller.nextType(), expected);
            EXPECT_TRUE(mode.controller.toggle());
            EXPECT_EQ(mode.controller.type(), expected);
        }
        EXPECT_EQ(mode.stored, c.stored);
        EXPECT_EQ(mode.notifications, int(c.cycle.size()));
        // Reading the flag clears it, so a series of toggles is reported once.
        EXPECT_TRUE(mode.controller.consumeUserToggle());
        EXPECT_FALSE(mode.controller.consumeUserToggle());
    }
}

TEST(KeyboardModeTest, WithoutTheCapabilityNothingToggles)
{
    // The stored "custom" has no effect without the capability. Turning the remote switch off
    // changes nothing either, so there is no notification.
    ModeFixture mode("custom", false, true);
    EXPECT_EQ(mode.controller.nextType(), Type::system);
    EXPECT_FALSE(mode.controller.toggle());
    mode.controller.applyCanUseCustomKeyboard(false);
    EXPECT_TRUE(mode.stored.isEmpty());
    EXPECT_EQ(mode.notifications, 0);
    EXPECT_FALSE(mode.controller.consumeUserToggle());
    EXPECT_FALSE(mode.controller.canUseCustomKeyboard());
}

TEST(KeyboardModeTest, RemoteSwitchOffForcesSystemUntilThePupilToggles)
{
    ModeFixture mode("handwrite", true, true);
    mode.controller.applyCanUseCustomKeyboard(true); // same as the start: no change
    EXPECT_EQ(mode.notifications, 0);

    // The handwrite type is replaced by system, and toggling is refused while the switch is off.
    mode.controller.applyCanUseCustomKeyboard(false);
    EXPECT_EQ(mode.controller.type(), Type::system);
    EXPECT_FALSE(mode.controller.canUseCustomKeyboard());
    EXPECT_FALSE(mode.controller.toggle());
    EXPECT_TRUE(mode.stored.isEmpty()); // in memory only
    EXPECT_EQ(mode.notifications, 1);

    // Switching on again gives back the right to toggle, which is worth a notification, but not
    // the earlier handwrite type. From system, the next step of the cycle is custom.
    mode.controller.applyCanUseCustomKeyboard(true);
    EXPECT_EQ(mode.controller.type(), Type::system);
    EXPECT_EQ(mode.notifications, 2);
    EXPECT_TRUE(mode.controller.toggle());
    EXPECT_EQ(mode.controller.type(), Type::custom);
}

TEST(KeyboardModeTest, NoNotificationAfterDispose)
{
    ModeFixture mode(std::nullopt, true, false);
    mode.controller.dispose();
    // Before dispose() both this call and the toggle below would have notified.
    mode.controller.applyCanUseCustomKeyboard(false);
    mode.controller.toggle();
    EXPECT_EQ(mode.notifications, 0);
}

TEST(KeyboardModeTest, TheBuildHasNoInAppKeyboardUnlessATestTurnsItOn)
{
    EXPECT_FALSE(KeyboardCapabilities::customKeyboardSupported());
    KeyboardCapabilities::overrideCustomKeyboardSupported(true);
    EXPECT_TRUE(KeyboardCapabilities::customKeyboardSupported());
    // Clearing the override restores the build's own answer and keeps the forced value from
    // reaching other tests.
    KeyboardCapabilities::overrideCustomKeyboardSupported(std::nullopt);
    EXPECT_FALSE(KeyboardCapabilities::customKeyboardSupported());
}

} // namespace
} // namespace movra::core
