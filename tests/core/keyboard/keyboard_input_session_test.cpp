/*
 * Tests the session that joins a text field, its focus and the keyboard mode. Key input edits the
 * text controller immediately, while caret restoring and showing the system keyboard wait for the
 * next frame. ManualFrames holds those steps until flush(), so a test can change focus or
 * selection in between, and RecordingTextInput lists the calls that reach the system keyboard.
 */
#include "core/keyboard/keyboard_input_session.h"
#include "core/keyboard/keyboard_mode_controller.h"
#include "core/keyboard/keyboard_text_controller.h"
#include "tests/core/keyboard/keyboard_test_doubles.h"

#include <gtest/gtest.h>

namespace movra::core {
namespace {

class KeyboardInputSessionTest : public ::testing::Test
{
protected:
    // Handwriting is off, so toggling moves only between custom and system, and the chosen type is
    // not stored anywhere.
    KeyboardModeController::Hooks hooks(bool supported)
    {
        return {.supported = supported, .handwritingSupported = [] { return false; }, .store = [](const QString &) {}};
    }

    // Both doubles install themselves globally when constructed. As fixture members they outlive
    // the sessions, which are locals of the tests.
    test::ManualFrames frames;
    test::RecordingTextInput textInput;
    // With no stored type, a controller without support reports system, and one with support
    // starts at custom.
    KeyboardModeController desktop{std::nullopt, hooks(false)};
    KeyboardModeController inApp{std::nullopt, hooks(true)};
};

TEST_F(KeyboardInputSessionTest, KeyInputEditsAtTheSelection)
{
    // An empty input means delete. A selection of -1, -1 counts as the end of the text, so "s"
    // turns "cat" into "cats" with the caret at 4. Typing "o" over 1 to 2 replaces the "a" and
    // leaves the caret after the new letter, at 2.
    const struct
    {
        const char *name;
        QString input;
        int start;
        int end;
        QString text;
        QString expected;
        int caret;
    } cases[] = {
        {"delete after the last letter", "", 3, 3, "cat", "ca", 2},
        {"delete at the start", "", 0, 0, "cat", "cat", 0},
        {"delete a selection", "", 1, 3, "cat", "c", 1},
        {"a letter without a selection", "s", -1, -1, "cat", "cats", 4},
        {"a letter over a selection", "o", 1, 2, "cat", "cot", 2},
        {"a space in the middle", " ", 1, 1, "cat", "c at", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardInputSession session(&inApp);
        session.textController()->setValue(c.text, c.start, c.end);
        EXPECT_EQ(session.applyKeyInput(c.input, c.text), c.expected);
        EXPECT_EQ(session.textController()->text(), c.expected);
        EXPECT_TRUE(session.textController()->isCollapsedAt(c.caret));
    }
}

TEST_F(KeyboardInputSessionTest, TheCaretOfAKeySurvivesARebuildBeforeTheNextFrame)
{
    KeyboardInputSession session(&inApp);
    session.syncInputValue("cat");
    // With the caret at 1, "h" makes "chat" and puts the caret at 2. The frame step must bring
    // back that 2 after the selection has been moved to 4.
    session.textController()->setSelection(1, 1);
    session.applyKeyInput("h", "cat");
    // The field is rebuilt and reports another selection for the same text.
    session.textController()->setSelection(4, 4);
    frames.flush();
    EXPECT_TRUE(session.textController()->isCollapsedAt(2));
}

TEST_F(KeyboardInputSessionTest, SyncKeepsTheCaretForTheSameText)
{
    KeyboardInputSession session(&inApp);
    session.syncInputValue("dog");
    EXPECT_TRUE(session.textController()->isCollapsedAt(3));
    session.textController()->setSelection(1, 1);
    // Equal text leaves the caret where the pupil put it; different text moves it to the end,
    // which is 4 for "bird".
    session.syncInputValue("dog");
    EXPECT_TRUE(session.textController()->isCollapsedAt(1));
    session.syncInputValue("bird");
    EXPECT_TRUE(session.textController()->isCollapsedAt(4));
}

TEST_F(KeyboardInputSessionTest, OnTheDesktopATapFocusesAndShowsTheSystemKeyboardAfterTheFrame)
{
    KeyboardInputSession session(&desktop);
    EXPECT_TRUE(session.switchLabel().isEmpty());
    EXPECT_FALSE(session.toggle());
    session.onFieldTap("ab");
    EXPECT_EQ(session.textController()->text(), "ab");
    EXPECT_TRUE(session.focusNode()->hasFocus());
    // Focus is taken at once, but the show call has to wait for the frame.
    EXPECT_TRUE(textInput.calls.isEmpty());
    frames.flush();
    EXPECT_EQ(textInput.calls, QStringList{"TextInput.show"});
}

TEST_F(KeyboardInputSessionTest, ShowIsSkippedWhenFocusWentAwayAndFailuresAreOnlyLogged)
{
    KeyboardInputSession session(&desktop);
    session.requestKeyboard();
    // The step is already queued here, so it has to look at the focus when it runs, not when it
    // was scheduled.
    session.unfocus();
    frames.flush();
    EXPECT_TRUE(textInput.calls.isEmpty());

    // The double records a call before it throws, so both names appear although both calls failed.
    // Hiding needs no frame, and focus is given up despite the error.
    textInput.fail = true;
    session.requestKeyboard();
    frames.flush();
    session.dismissKeyboard();
    EXPECT_EQ(textInput.calls, (QStringList{"TextInput.show", "TextInput.hide"}));
    EXPECT_FALSE(session.focusNode()->hasFocus());
}

TEST_F(KeyboardInputSessionTest, ToggleToAnInAppModeRefocusesThenHidesTheSystemKeyboard)
{
    // Switching the capability off forces system, and switching it on again does not bring custom
    // back. The next toggle therefore goes to custom.
    inApp.applyCanUseCustomKeyboard(false);
    inApp.applyCanUseCustomKeyboard(true); // selected type is system now
    KeyboardInputSession session(&inApp);
    int changes = 0;
    QObject::connect(&session, &KeyboardInputSession::changed, [&] { ++changes; });

    ASSERT_TRUE(session.toggle());
    EXPECT_EQ(session.keyboardType(), CustomKeyboardType::custom);
    EXPECT_EQ(changes, 1);
    // The queued step must take the focus back before it hides the system keyboard, so that the
    // field stays active for the in-app keys.
    session.focusNode()->reportFocus(false); // the field lost focus meanwhile
    frames.flush();
    EXPECT_TRUE(session.focusNode()->hasFocus());
    EXPECT_EQ(textInput.calls, QStringList{"TextInput.hide"});

    ASSERT_TRUE(session.toggle()); // back to system
    frames.flush();
    EXPECT_EQ(textInput.calls, (QStringList{"TextInput.hide", "TextInput.show"}));
}

TEST_F(KeyboardInputSessionTest, NothingHappensAfterDispose)
{
    KeyboardInputSession session(&inApp);
    int changes = 0;
    QObject::connect(&session, &KeyboardInputSession::changed, [&] { ++changes; });
    session.syncInputValue("cat");
    session.applyKeyInput("s", "cat"); // leaves a step for the next frame
    session.requestKeyboard();
    session.dispose();

    // A disposed session hands the given text back unedited, so "x" is not added.
    EXPECT_EQ(session.applyKeyInput("x", "cats"), "cats");
    session.syncInputValue("dog");
    EXPECT_EQ(session.textController()->text(), "cats");
    EXPECT_FALSE(session.toggle());
    // The mode controller outlives the session and still changes; the session must no longer pass
    // that on.
    inApp.applyCanUseCustomKeyboard(false);
    frames.flush();
    // The count also covers the calls before dispose(): syncing, typing and requesting the
    // keyboard do not emit changed.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(textInput.calls.isEmpty());
}

} // namespace
} // namespace movra::core
