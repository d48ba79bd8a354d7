/*
 * Runs the write step's real QML in a window and checks what the pupil would meet: key taps, field
 * colours, the tip, the page's lift and the keyboard focus. The window fixture attaches a
 * container with a scripted server to the QML engine and hands the step an audio session over fake
 * players. Two small fixtures choose between the in-app keyboard and system keys. Bindings,
 * animations and focus settle over several event loop turns, so most checks poll with runUntil
 * instead of reading once.
 */
#include "platform/state/engine_container.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_qml.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_learning/presentation/widgets/write_step/word_learning_write_step_model.h"

#include "core/keyboard/keyboard_avoidance_controller.h"
#include "core/keyboard/keyboard_capabilities.h"
#include "core/keyboard/keyboard_mode_controller.h"
#include "core/keyboard/keyboard_mode_provider.h"
#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "shared/widgets/keyboard/keyboard_key_feedback.h"
#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/shared/widgets/widget_window.h"
#include "tests/support/scripted_api_client.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace movra::features::wordbook {
namespace {

// Stands in for the key click player: each call finishes at once without making a sound, so taps
// need no audio device.
class SilentWriteKeyPlayer final : public vanto_audio::KeyFeedbackPlayer
{
public:
    QCoro::Task<void> play(QString) override { co_return; }
    QCoro::Task<void> stop() override { co_return; }
    QCoro::Task<void> dispose() override { co_return; }
};

// The write step in a window, with the in-app keyboard or on the desktop
// (system keys only), over a fake player and a scripted server.
class WriteStepWindow : public movra::test::WidgetWindow
{
protected:
    explicit WriteStepWindow(bool inAppKeyboard) : inApp(inAppKeyboard) {}

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath("prefs.json")));
        // This override and the player factory below are process-wide, so they are set before any
        // view is made and undone in TearDown.
        core::KeyboardCapabilities::overrideCustomKeyboardSupported(inApp);
        shared::KeyboardKeyFeedback::setPlayerFactory([] { return std::make_unique<SilentWriteKeyPlayer>(); });
        registerWordLearningQml(engine);
        // The container has to be on the engine before a step is created, so that the step finds
        // the scripted repository and the test's keyboard mode.
        platform::EngineContainer::attach(engine, container);
        runtime = vanto_audio::test::makeFakePlayerRuntime(std::make_shared<test::PassThroughWordCache>(), log, players);
        session = runtime->session(&owner);
        WidgetWindow::SetUp();
    }
    void TearDown() override
    {
        // The step goes while its audio session and container are still alive. Deleting null does
        // nothing, so a test that deletes its own view has to leave this pointer null.
        delete step;
        WidgetWindow::TearDown();
        shared::KeyboardKeyFeedback::setPlayerFactory({});
        core::KeyboardCapabilities::overrideCustomKeyboardSupported(std::nullopt);
        core::AppStorage::resetForTests();
    }

    // Builds a step for "cat" and keeps it in `step`, which TearDown deletes; the result is null
    // if the QML did not load.
    QQuickItem *makeStep(bool current = true)
    {
        step = makeFromText(QStringLiteral(R"(
            import Movra.Features.Wordbook.WordLearning
            WordLearningWriteStep {
                width: 390; height: 700
                sessionId: "s1"
                isCurrent: %1
                spelling: ({ wordName: "cat", wordsBasicId: 7, chinese: ["n. 猫"] })
            })").arg(current ? "true" : "false").toUtf8());
        // The session is a C++ object that the QML text cannot name, so it is set once the item
        // exists; until then the step runs without it.
        if (step)
            step->setProperty("session", QVariant::fromValue<QObject *>(session.get()));
        return step;
    }
    // This and fieldText use the found item without a null check, so call them only once the step
    // has been built.
    QColor fieldColour() const { return find("writeAnswerField")->property("color").value<QColor>(); }
    QString fieldText() const { return find("writeAnswerField")->property("text").toString(); }
    // A key can exist and be visible before layout has given it a size, and a click on it would
    // then miss, so width and height count too.
    bool keyShown(const char *name) const
    {
        QQuickItem *key = find(name);
        return key && key->isVisible() && key->width() > 0 && key->height() > 0;
    }
    // The panel has slid fully in: taps land where the keys are drawn.
    bool panelRevealed() const
    {
        // Reads the slide's progress from the object in the panel's `state` property; a missing
        // panel or state counts as not revealed.
        QQuickItem *panel = find("writeKeyboardPanel");
        QObject *state = panel ? panel->property("state").value<QObject *>() : nullptr;
        return state && state->property("reveal").toReal() >= 1.0;
    }
    // Waits for the key to be laid out, but not for the panel to stop sliding; wait for
    // panelRevealed before tapping keys on it. A failed assertion here leaves only this helper,
    // and the test itself carries on.
    void tapKey(const char *name)
    {
        ASSERT_TRUE(movra::test::runUntil([&] { return keyShown(name); })) << name;
        click(name);
    }

    // Has to stay above `mode`, whose initialiser reads it, just as `scripted` and `mode` have to
    // stay above `container`: members are initialised in the order they are declared.
    bool inApp;
    QTemporaryDir dir;
    movra::test::ScriptedClient scripted;
    std::shared_ptr<core::KeyboardModeController> mode = std::make_shared<core::KeyboardModeController>(
        inApp ? QStringLiteral("custom") : QStringLiteral("system"),
        core::KeyboardModeController::Hooks{
            .supported = inApp, .handwritingSupported = [] { return false; }, .store = [](const QString &) {}});
    platform::Container container{platform::ContainerOptions{
        .overrides = {wordBookRepositoryProvider.overrideWithValue(std::make_shared<WordBookRepository>(scripted.client)),
                      core::keyboardModeProvider.overrideWithValue(mode)}}};
    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    vanto_audio::AudioRuntime::Ptr runtime;
    // Only its address is used, to identify who asks the runtime for a session.
    int owner = 0;
    vanto_audio::AudioSession::Ptr session;
    QQuickItem *step = nullptr;
};

class WriteStepViewTest : public WriteStepWindow
{
protected:
    WriteStepViewTest() : WriteStepWindow(true) {}
};

// Without the in-app keyboard the mode is "system", so letters have to arrive as window key
// events.
class DesktopWriteStepViewTest : public WriteStepWindow
{
protected:
    DesktopWriteStepViewTest() : WriteStepWindow(false) {}
};

// Types "cac", which is judged wrong and turns the field red, then deletes one letter and adds t,
// which makes "cat" and turns it green. The first judgement uses the bar's confirm button and the
// second the keyboard's own key, so both ways are covered.
TEST_F(WriteStepViewTest, TheWordIsTypedOnItsOwnLettersJudgedByColourAndTheKeysGoWhenRight)
{
    ASSERT_NE(makeStep(), nullptr);
    // `step` is held as a plain QQuickItem, which has no such signal in C++, so the spy has to
    // look it up by name.
    QSignalSpy rights(step, SIGNAL(rightAnswered()));
    ASSERT_TRUE(movra::test::runUntil([&] { return keyShown("key_c") && panelRevealed(); }));
    // Only the word's letters take taps.
    EXPECT_TRUE(find("key_c")->property("active").toBool());
    // There is no q in "cat".
    EXPECT_FALSE(find("key_q")->property("active").toBool());
    EXPECT_EQ(find("writeTranslate")->property("lines").toStringList(), QStringList{"n. 猫"});

    tapKey("key_c");
    tapKey("key_a");
    tapKey("key_c");
    EXPECT_TRUE(movra::test::runUntil([&] { return fieldText() == "cac"; })) << fieldText().toStdString();
    tapKey("writeConfirmButton");
    EXPECT_TRUE(movra::test::runUntil([&] { return fieldColour() == QColor(0xEF, 0x41, 0x48); }));
    EXPECT_EQ(rights.count(), 0);

    // Removes the last c, leaving "ca".
    tapKey("key_delete");
    tapKey("key_t");
    EXPECT_TRUE(movra::test::runUntil([&] { return fieldText() == "cat"; })) << fieldText().toStdString();
    // Editing again: neither judgement's colour.
    EXPECT_NE(fieldColour(), QColor(0xEF, 0x41, 0x48));
    EXPECT_NE(fieldColour(), QColor(0x0B, 0xD0, 0x98));
    tapKey("key_confirm");
    EXPECT_TRUE(movra::test::runUntil([&] { return fieldColour() == QColor(0x0B, 0xD0, 0x98); }));
    EXPECT_EQ(rights.count(), 1);
    // Judged right: the panel goes.
    EXPECT_TRUE(movra::test::runUntil([&] { return !keyShown("keyboardPanelContent"); }));
}

TEST_F(WriteStepViewTest, TheTipButtonShowsTheWordAboveTheBar)
{
    ASSERT_NE(makeStep(), nullptr);
    // The QML step exposes its model as `logic`, which lets the test read the state behind the
    // view directly.
    auto *model = qobject_cast<WordLearningWriteStepModel *>(step->property("logic").value<QObject *>());
    ASSERT_NE(model, nullptr);
    // The fake clock is in place before the tap, so the tip's timer runs on it and the test need
    // not wait in real time.
    platform::FakeClock clock;
    platform::ScopedClock useClock(clock);
    tapKey("writeTipButton");
    ASSERT_TRUE(model->tipVisible());
    // The bubble item exists only while the tip is shown, so finding it, or not, is the check.
    ASSERT_TRUE(movra::test::runUntil([&] { return find("writeTipBubble") != nullptr; }));
    EXPECT_EQ(find("writeTipBubble")->property("word").toString(), "cat");
    // The tip's full time of 1200 ms.
    clock.advance(platform::Millis(1200));
    EXPECT_TRUE(movra::test::runUntil([&] { return find("writeTipBubble") == nullptr; }));
}

// The in-app keys lie over the page at the window's bottom edge, and the
// page (a scaffold following the avoidance lift, the step in its lower
// part as under the word tabs and the card's header) lifts by just enough
// to keep the answer field 10 px above them; the step reserves nothing.
TEST_F(WriteStepViewTest, TheKeysLieOverThePageWhichLiftsTheFieldJustAboveThem)
{
    const struct
    {
        QSize size;
        const char *shot;
    } sizes[] = {
        {{400, 800}, "write-step-keys-over-page-400x800"},
        {{800, 1280}, "write-step-keys-over-page-800x1280"},
        {{1280, 720}, "write-step-keys-over-page-1280x720"},
    };
    for (const auto &c : sizes) {
        SCOPED_TRACE(c.shot);
        // The layout, the scale and the window all take the new size before the page is made, so
        // it is built with this row's measures and not the previous row's.
        core::syncWindowLayout(c.size);
        core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), c.size);
        window.resize(c.size);
        window.contentItem()->setSize(c.size);
        core::KeyboardAvoidanceController avoidance;
        // With a height of 800, the filler takes 480 and the step the lower 320, so the field
        // starts low enough for the keys to cover it. The lift binding stays undefined until the
        // test sets `avoidance`.
        QQuickItem *page = makeFromText(QStringLiteral(R"(
            import Movra.Features.Wordbook.WordLearning
            BackgroundScaffold {
                id: page
                width: %1; height: %2
                property QtObject avoidance: null
                contentLift: avoidance ? avoidance.lift : undefined
                Column {
                    anchors.fill: parent
                    Rectangle { width: parent.width; height: parent.height * 0.6; color: "#dfe8f5" }
                    WordLearningWriteStep {
                        width: parent.width; height: parent.height * 0.4
                        sessionId: "s1"
                        isCurrent: true
                        avoidance: page.avoidance
                        spelling: ({ wordName: "cat", wordsBasicId: 7, chinese: ["n. 猫"] })
                    }
                }
            })").arg(c.size.width()).arg(c.size.height()).toUtf8());
        ASSERT_NE(page, nullptr);
        // This step belongs to the page, unlike one from makeStep, and is destroyed with it.
        step = find("wordLearningWriteStep");
        ASSERT_NE(step, nullptr);
        step->setProperty("session", QVariant::fromValue<QObject *>(session.get()));
        page->setProperty("avoidance", QVariant::fromValue<QObject *>(&avoidance));
        ASSERT_TRUE(movra::test::runUntil([&] { return panelRevealed(); }));

        QQuickItem *content = find("keyboardPanelContent");
        ASSERT_NE(content, nullptr);
        // The keys hang on the window's content item, not on the step, which is why they can span
        // the full width and cover the page.
        EXPECT_EQ(content->parentItem(), window.contentItem());
        EXPECT_EQ(content->width(), c.size.width());
        EXPECT_NEAR(content->y() + content->height(), c.size.height(), 0.5);
        // The scroll area keeps the step's full height, so no room has been set aside for the
        // keys.
        EXPECT_EQ(find("writeScroll")->height(), step->height());

        QQuickItem *field = find("writeAnswerField");
        // Both measures are functions because the field moves while the page lifts; each poll has
        // to read the position afresh. With the field's bottom at 500 and the keys' top at 510,
        // the gap is 10.
        const auto fieldTop = [&] { return field->mapToScene(QPointF(0, 0)).y(); };
        const auto gapAbove = [&] {
            return content->mapToScene(QPointF(0, 0)).y() - (fieldTop() + field->height());
        };
        // Lifted, and only as far as the gap asks: not twice, not short.
        EXPECT_TRUE(movra::test::runUntil([&] { return avoidance.lift() > 0 && std::abs(gapAbove() - 10) < 1; }))
            << "lift " << avoidance.lift() << ", gap " << gapAbove();
        // The lift must not push the field out at the top, which matters most in the low 1280x720
        // window.
        EXPECT_GE(fieldTop(), 0);
        movra::test::saveScreenshot(window, c.shot);

        auto *model = qobject_cast<WordLearningWriteStepModel *>(step->property("logic").value<QObject *>());
        ASSERT_NE(model, nullptr);
        // Keys go straight to the model here, as this test is about geometry and not about
        // tapping.
        for (const char *key : {"c", "a", "t"})
            model->keyInput(QString::fromLatin1(key));
        model->confirm();
        // Right: the keys go and the page comes down again.
        EXPECT_TRUE(movra::test::runUntil([&] { return avoidance.lift() == 0 && !content->isVisible(); }));
        // The page is bound to this round's `avoidance`, so it has to go before that local does.
        // Clearing `step` keeps TearDown from deleting the same item again.
        delete page;
        step = nullptr;
    }
}

// The step as the last page of a pager, as the page hosts it: the pager
// makes its page current after the step was told, and a list view gives
// its current page the focus.
TEST_F(DesktopWriteStepViewTest, BecomingCurrentTakesTheKeysWithoutATap)
{
    // The cache buffer of 780 is two page widths, so the second page is built while the first is
    // still current. The loader is active only for index 1, so there is exactly one step, and the
    // zero move duration makes the page change a jump.
    QQuickItem *pager = makeFromText(R"(
        import QtQuick
        import Movra.Features.Wordbook.WordLearning
        ListView {
            width: 390; height: 700
            orientation: ListView.Horizontal
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 0
            cacheBuffer: 780
            model: 2
            delegate: Item {
                width: 390; height: 700
                Loader {
                    anchors.fill: parent
                    active: index === 1
                    sourceComponent: WordLearningWriteStep {
                        sessionId: "s1"
                        isCurrent: false
                        spelling: ({ wordName: "cat", wordsBasicId: 7 })
                    }
                }
            }
        })");
    ASSERT_NE(pager, nullptr);
    ASSERT_TRUE(movra::test::runUntil([&] { return find("writeAnswerField") != nullptr; }));
    QQuickItem *field = find("writeAnswerField");
    EXPECT_FALSE(field->hasActiveFocus());

    // This order is the case under test: the step is told it is current first, and only then does
    // the pager change page and move the focus. The field must still hold the focus at the end.
    find("wordLearningWriteStep")->setProperty("isCurrent", true);
    pager->setProperty("currentIndex", 1);
    ASSERT_TRUE(movra::test::runUntil([&] { return field->hasActiveFocus(); }));
    // The clicks go to the window, which passes them to whichever item has active focus, so the
    // text arrives only if the field truly holds it.
    for (const char key : {'c', 'a', 't'})
        QTest::keyClick(&window, key);
    EXPECT_TRUE(movra::test::runUntil([&] { return fieldText() == "cat"; })) << fieldText().toStdString();
    // The step goes with the pager; `step` was never set in this test, so TearDown has nothing
    // left to delete.
    delete pager;
}

} // namespace
} // namespace movra::features::wordbook
