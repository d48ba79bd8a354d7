// The answer field with the spelling filter in a window: typed keys, a
// paste and an input-method preedit, as the pupil's session and the page's
// changed handler see them.

#include "features/wordbook/spell_exercise/spell_input_filter.h"

#include "core/keyboard/keyboard_input_session.h"
#include "core/keyboard/keyboard_mode_controller.h"
#include "tests/core/keyboard/keyboard_test_doubles.h"
#include "tests/shared/widgets/widget_window.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QQmlContext>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace movra::features::wordbook::spell_exercise {
namespace {

// The fixture puts one text field into a window and shares its session and filter with QML by
// name, so a test can act on the item and then compare three views of the text: the field's
// property, the session's controller and the last changed signal.
class SpellInputFieldTest : public test::WidgetWindow
{
protected:
    void SetUp() override
    {
        test::WidgetWindow::SetUp();
        // Both names must exist before the QML below is built, because its bindings for session
        // and formatter look them up at that moment.
        engine.rootContext()->setContextProperty("testSession", &session);
        engine.rootContext()->setContextProperty("spellFilter", &filter);
        // The onChanged handler writes each reported text back into value, so the text goes round
        // from field to handler to field, and a wrongly reported text would show up again in the
        // field.
        field.reset(makeFromText("CustomKeyboardTextField { width: 300; height: 40; session: testSession;"
                                 " formatter: spellFilter; value: ''; onChanged: text => value = text }"));
        ASSERT_NE(field, nullptr);
        // The string form of the signal is needed because the pointer is a plain QQuickItem, whose
        // C++ class has no changed signal.
        changes = std::make_unique<QSignalSpy>(field.get(), SIGNAL(changed(QString)));
        click(field.get());
        frames.flush();
        ASSERT_TRUE(field->hasActiveFocus());
    }
    void TearDown() override
    {
        // The order runs from user to used: the spy watches the field, and the field's bindings
        // use the session and the filter. The engine belongs to the base and outlives both
        // members, so its context must let go of their addresses before they are destroyed.
        changes.reset();
        field.reset();
        engine.rootContext()->setContextProperty("testSession", nullptr);
        engine.rootContext()->setContextProperty("spellFilter", nullptr);
        test::WidgetWindow::TearDown();
    }

    void typeText(const QString &text)
    {
        // toLatin1 turns a character outside Latin-1 into a zero, so this helper is for Latin text
        // only; Chinese goes in through inputMethod.
        for (const QChar c : text)
            QTest::keyClick(&window, c.toLatin1());
        test::processPending();
    }
    // A null commit sends a pure preedit, while a non-null one ends the composition with that
    // text. Pass QString() and not an empty literal when nothing is to be committed, since isNull
    // tells the two apart.
    void inputMethod(const QString &preedit, const QString &commit)
    {
        QInputMethodEvent event(preedit, {});
        if (!commit.isNull())
            event.setCommitString(commit);
        QCoreApplication::sendEvent(field.get(), &event);
        test::processPending();
    }
    QString shown() const { return field->property("text").toString(); }
    int caret() const { return field->property("cursorPosition").toInt(); }
    // The empty check is needed because last() must not be called on an empty list; without a
    // signal the result is a null string.
    QString lastChange() const { return changes->isEmpty() ? QString() : changes->last().at(0).toString(); }

    core::test::ManualFrames frames;
    core::test::RecordingTextInput textInput;
    // The store hook throws its argument away, so the test leaves no keyboard setting behind.
    core::KeyboardModeController mode{QStringLiteral("custom"),
                                      core::KeyboardModeController::Hooks{
                                          .supported = false, .handwritingSupported = [] { return false; },
                                          .store = [](const QString &) {}}};
    // Takes the address of mode, which therefore has to be declared above it.
    core::KeyboardInputSession session{&mode};
    SpellInputFilter filter;
    std::unique_ptr<QQuickItem> field;
    std::unique_ptr<QSignalSpy> changes;
};

TEST_F(SpellInputFieldTest, ATypedSpaceNeverReachesTheAnswer)
{
    typeText(QStringLiteral("ab"));
    typeText(QStringLiteral(" "));
    EXPECT_EQ(shown(), QStringLiteral("ab"));
    EXPECT_EQ(caret(), 2);
    EXPECT_EQ(session.textController()->text(), QStringLiteral("ab"));
    // Holds whether the space sends no signal at all or one that repeats "ab"; only a text with
    // the space in it would fail.
    EXPECT_EQ(lastChange(), QStringLiteral("ab"));
    // Between the letters, the caret after the space: ab with the caret at 1.
    field->setProperty("cursorPosition", 1);
    test::processPending();
    typeText(QStringLiteral(" "));
    EXPECT_EQ(shown(), QStringLiteral("ab"));
    EXPECT_EQ(caret(), 1);
    // The letter proves where the caret really is: at 1 it gives "acb", while a caret left behind
    // the removed space at 2 would give "abc".
    typeText(QStringLiteral("c"));
    EXPECT_EQ(shown(), QStringLiteral("acb"));
    EXPECT_EQ(session.textController()->text(), QStringLiteral("acb"));
}

TEST_F(SpellInputFieldTest, PastedChineseKeepsOnlyTheLatinPart)
{
    // The whole string arrives as one insertion. Of its ten characters two spaces and two Chinese
    // ones are dropped, which leaves "I" and "cats!", six characters with the caret behind the
    // last.
    inputMethod(QString(), QString::fromUtf8("I 喜欢 cats!"));
    EXPECT_EQ(shown(), QStringLiteral("Icats!"));
    EXPECT_EQ(caret(), 6);
    EXPECT_EQ(lastChange(), QStringLiteral("Icats!"));
    EXPECT_EQ(session.textController()->text(), QStringLiteral("Icats!"));
}

TEST_F(SpellInputFieldTest, APreeditStaysUntilItIsCommitted)
{
    typeText(QStringLiteral("ok"));
    // Typing "ok" has already sent signals, so the check below compares with this count and not
    // with zero.
    const qsizetype before = changes->count();
    inputMethod(QString::fromUtf8("ni 你"), QString());
    EXPECT_EQ(field->property("preeditText").toString(), QString::fromUtf8("ni 你"));
    EXPECT_EQ(shown(), QStringLiteral("ok"));
    EXPECT_EQ(changes->count(), before); // nothing committed, nothing filtered or told
    // The commit replaces the preedit and is filtered as a whole: "ni" and "hao" stay, five
    // letters behind the two of "ok", hence the caret at 7.
    inputMethod(QString(), QString::fromUtf8("ni 你 hao"));
    EXPECT_EQ(field->property("preeditText").toString(), QString());
    EXPECT_EQ(shown(), QStringLiteral("oknihao"));
    EXPECT_EQ(caret(), 7);
    EXPECT_EQ(lastChange(), QStringLiteral("oknihao"));
}

} // namespace
} // namespace movra::features::wordbook::spell_exercise
