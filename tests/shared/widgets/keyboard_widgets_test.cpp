/*
 * Checks the in-app keyboard from its size formulas up to a whole panel and the text field that
 * goes with it. The first tests call the metrics functions directly; the later ones build QML in a
 * window and send it mouse, key and accessibility input. Timers run on a fake clock and frame
 * callbacks on a hand-driven queue, so a test must advance the clock or flush frames for such work
 * to happen, while slides are waited for with runUntil. Layout, screen units, capabilities and the
 * sound factory are process-wide, so tests that change them put them back. Objects local to a test
 * are detached from the panel or the QML context before they go.
 */
#include "core/keyboard/keyboard_avoidance_controller.h"
#include "core/keyboard/keyboard_capabilities.h"
#include "core/keyboard/keyboard_input_session.h"
#include "core/keyboard/keyboard_mode_controller.h"
#include "core/layout/window_layout.h"
#include "core/sizing/screen_size_adapter.h"
#include "core/sizing/size_units.h"
#include "shared/widgets/keyboard/keyboard_key_area.h"
#include "shared/widgets/keyboard/keyboard_key_feedback.h"
#include "shared/widgets/keyboard/keyboard_letter_preference.h"
#include "shared/widgets/keyboard/keyboard_metrics.h"
#include "shared/widgets/keyboard/keyboard_panel_controller.h"
#include "tests/core/keyboard/keyboard_test_doubles.h"
#include "tests/router/router_test_support.h"
#include "platform/router/router_presenter.h"
#include "router/router_qml.h"
#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/shared/widgets/widget_window.h"
#include "tests/vanto_handwriting_keyboard/fake_handwriting_host.h"
#include "vanto_handwriting_keyboard/src/capabilities/handwriting_capabilities.h"

#include "platform/async/clock.h"

#include <QAccessible>
#include <QQmlContext>
#include <QSignalSpy>

namespace movra::shared {
namespace {

using platform::Millis;
namespace metrics = keyboard_metrics;

// The units are built from the arguments alone, without the shared screen adapter, so the metrics
// tests need no window and leave no state behind.
core::SizeUnits keyboardUnitsAt(QSizeF size, core::WindowLayoutMode mode)
{
    return core::SizeUnits(size, {750, 1334}, mode);
}

TEST(KeyboardMetricsTest, SizesAtTheThreeLayouts)
{
    const struct
    {
        const char *name;
        QSizeF size;
        core::WindowLayoutMode mode;
        bool isPad;
        bool isLandscape;
        double available;
    } cases[] = {
        {"phone", {400, 800}, core::WindowLayoutMode::phone, false, false, 400},
        {"tablet portrait", {800, 1280}, core::WindowLayoutMode::tabletPortrait, true, false, 800},
        {"tablet landscape", {1280, 720}, core::WindowLayoutMode::tabletLandscape, true, true, 1280},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const core::SizeUnits u = keyboardUnitsAt(c.size, c.mode);
        // A pad doubles the margin in design units, from 5 to 10. The formulas below count
        // margins, so this value feeds the height and the width alike.
        const double margin = u.rpx(c.isPad ? 10 : 5);
        EXPECT_DOUBLE_EQ(metrics::keyMargin(u, c.isPad), margin);
        // On a pad the key height comes from a whole-pixel key width in the ratio 76 to 110. In
        // landscape 1280 / 16 = 80 gives about 55.3 px; in portrait 800 / 12 rounds to 67 and
        // gives about 46.3 px. A phone takes a fixed rpx 80 instead.
        const double design = std::round(c.size.width() / (c.isLandscape ? 16 : 12));
        const double height = c.isPad ? design * 76 / 110 : u.rpx(80);
        EXPECT_DOUBLE_EQ(metrics::keyHeight(u, c.isLandscape, c.isPad), height);
        // The chrome is the part of the height that the five key rows do not share. It stays the
        // same when the keys shrink, which is what buttonHeight relies on further down.
        const double chrome = 8 * margin + u.rpx(40) + u.rpx(20) + u.rpx(22);
        EXPECT_DOUBLE_EQ(metrics::letterKeyboardHeight(u, c.isLandscape, c.isPad), 5 * height + chrome);
        // The phone alone gets extra height for the writing canvas. The canvas is then what
        // remains after its own fixed strips are taken off, held at 0 when they would take more
        // than there is.
        const double extra = c.mode == core::WindowLayoutMode::phone ? u.rpx(160) : 0;
        EXPECT_DOUBLE_EQ(metrics::handwriteCanvasHeight(u, c.isLandscape, c.isPad),
                         std::max(0.0, 5 * height + chrome + extra - (u.rpx(20) + u.rpx(80) + u.rpx(20) + u.rpx(22))));
        const double width = metrics::keyWidth(u, c.isLandscape, c.isPad, c.available);
        // In landscape two rows compete: ten letter keys with a margin on both sides make 20
        // margins, and the punctuation row needs rpx 40 and 14 margins. The tighter one wins and
        // is floored. In portrait at full width both rows have room, so the twelfth of the window
        // stands.
        const double expectedWidth = c.isLandscape ? std::floor(std::min((c.available - 20 * margin) / 10,
                                                                         (c.available - u.rpx(40) - 14 * margin) / 10))
                                                   : std::round(c.size.width() / 12);
        EXPECT_DOUBLE_EQ(width, expectedWidth);
    }
}

// A keyboard narrower than the window (inside a card) narrows its keys so
// that the letter rows and the punctuation row stay inside it; at the full
// width the keys keep a twelfth of the window.
TEST(KeyboardMetricsTest, KeysNarrowToFitAKeyboardNarrowerThanTheWindow)
{
    const struct
    {
        const char *name;
        QSizeF size;
        core::WindowLayoutMode mode;
        bool isPad;
        double available;
        // The full-width values are the rounded twelfths, 400 / 12 to 33 and 800 / 12 to 67.
        // Inside a card the row that fits decides, and the result is floored: 31.6 becomes 31,
        // since ten keys of 32 px would need 4 px more than the row has.
        double expected;
    } cases[] = {
        {"phone, full width", {400, 800}, core::WindowLayoutMode::phone, false, 395, 33},
        // (371 - rpx 40 - 14 margins) / 10 = 31.6
        {"phone, in a card", {400, 800}, core::WindowLayoutMode::phone, false, 371, 31},
        {"tablet portrait, full width", {800, 1280}, core::WindowLayoutMode::tabletPortrait, true, 790, 67},
        // (600 - 20 margins) / 10
        {"tablet portrait, in a card", {800, 1280}, core::WindowLayoutMode::tabletPortrait, true, 600, 50},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const core::SizeUnits u = keyboardUnitsAt(c.size, c.mode);
        const double width = metrics::keyWidth(u, false, c.isPad, c.available);
        EXPECT_DOUBLE_EQ(width, c.expected);
        const double margin = metrics::keyMargin(u, c.isPad);
        // The expected widths could be wrong in the table itself, so both rows are also added up
        // and held against the available width.
        EXPECT_LE(10 * width + u.rpx(40) + 14 * margin, c.available) << "the punctuation row";
        EXPECT_LE(10 * (width + 2 * margin), c.available) << "the letter rows";
    }
}

TEST(KeyboardMetricsTest, NarrowLandscapeKeysKeep24AndLowKeyboardsScaleTheirFont)
{
    const core::SizeUnits u = keyboardUnitsAt({1280, 720}, core::WindowLayoutMode::tabletLandscape);
    // Ten keys in 100 px would come out below 10 px each, so the lower bound of 24 takes over. The
    // row then no longer fits its width; the bound puts usable keys first.
    EXPECT_DOUBLE_EQ(metrics::keyWidth(u, true, true, 100), 24);
    const double design = metrics::keyHeight(u, true, true);
    const double chrome = metrics::letterKeyboardChromeHeight(u, true);
    // An infinite height limit means no limit, and the keys get their design height.
    EXPECT_DOUBLE_EQ(metrics::buttonHeight(u, true, true, INFINITY, 0), design);
    // The limit leaves 5 * design * 0.5 after the chrome, and five rows share it, so each key gets
    // exactly half its design height.
    EXPECT_DOUBLE_EQ(metrics::buttonHeight(u, true, true, chrome + 5 * design * 0.5, 0), design * 0.5);
    // Ten pixels do not even cover the chrome. The height must stop at 0, as a negative one would
    // turn the rows inside out.
    EXPECT_DOUBLE_EQ(metrics::buttonHeight(u, true, true, 10, 0), 0);
    // The font shrinks by the same ratio as the key, here one half.
    EXPECT_DOUBLE_EQ(metrics::keyFontSize(u, true, design * 0.5, design), u.rpx(36) * 0.5);
}

TEST(KeyboardLetterPreferenceTest, AFailedSaveKeepsTheValue)
{
    const struct
    {
        const char *name;
        // The callback reports success as a bool. The throwing case has to name that return type,
        // because a lambda that only throws would otherwise return void and not fit.
        KeyboardLetterPreference::Save save;
    } cases[] = {
        {"refused", [](bool) { return false; }},
        {"thrown", [](bool) -> bool { throw std::runtime_error("not initialised"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardLetterPreference preference(false, c.save);
        QSignalSpy changes(&preference, &KeyboardLetterPreference::valueChanged);
        preference.update(true);
        // The second update brings the value already held, so it must stay silent: one signal in
        // all, although neither save succeeded.
        preference.update(true);
        EXPECT_TRUE(preference.value());
        EXPECT_EQ(changes.count(), 1);
    }
}

// Counts the clips the keyboards play.
class CountingKeyPlayer final : public vanto_audio::KeyFeedbackPlayer
{
public:
    // The player keeps a reference to the list and no copy, so the list must outlive each player
    // made with it.
    explicit CountingKeyPlayer(QStringList &played) : played_(played) {}
    // Noting the path and finishing at once keeps the tests free of audio output and of waiting
    // for a clip to end.
    QCoro::Task<void> play(QString assetPath) override
    {
        played_ << assetPath;
        co_return;
    }
    QCoro::Task<void> stop() override { co_return; }
    QCoro::Task<void> dispose() override { co_return; }

private:
    QStringList &played_;
};

// Windowed views with the in-app keyboard turned on and frames drawn by hand.
class KeyboardViewsTest : public test::WidgetWindow
{
protected:
    void SetUp() override
    {
        // The capability and the player factory are set before the window is built, so that views
        // made later find the in-app keyboard supported and the counting player in use.
        core::KeyboardCapabilities::overrideCustomKeyboardSupported(true);
        KeyboardKeyFeedback::setPlayerFactory([this] { return std::make_unique<CountingKeyPlayer>(played); });
        test::WidgetWindow::SetUp();
    }
    void TearDown() override
    {
        test::WidgetWindow::TearDown();
        // The factory captures this fixture. Left in place, it would hand the next test a
        // reference to a list that is gone.
        KeyboardKeyFeedback::setPlayerFactory({});
        // An empty optional takes the override away, which is different from forcing the answer to
        // false.
        core::KeyboardCapabilities::overrideCustomKeyboardSupported(std::nullopt);
    }

    QStringList played;

    // With handwriting off, a toggle moves between the system keyboard and the letter keyboard
    // only. The empty store keeps the chosen mode out of any saved settings.
    static core::KeyboardModeController::Hooks supportedHooks()
    {
        return {.supported = true, .handwritingSupported = [] { return false; }, .store = [](const QString &) {}};
    }
    void pressAt(QQuickItem *item, QPointF local = {-1, -1})
    {
        // A negative x stands for the centre of the item, whatever y says. A point left of the
        // item therefore cannot be pressed through this helper; the tests reach such points with
        // moveTo and releaseAt, which take scene positions.
        const QPointF at = local.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : local;
        QTest::mousePress(&window, Qt::LeftButton, {}, item->mapToScene(at).toPoint());
    }
    void moveTo(QPointF scene) { QTest::mouseMove(&window, scene.toPoint()); }
    void releaseAt(QPointF scene) { QTest::mouseRelease(&window, Qt::LeftButton, {}, scene.toPoint()); }

    platform::FakeClock clock;
    // The order of these members matters: the scoped clock refers to the one above it, so it must
    // be built after it and destroyed before it.
    platform::ScopedClock scopedClock{clock};
    core::test::ManualFrames frames;
};

TEST_F(KeyboardViewsTest, HoldingDeleteRepeatsAndSlidingOffStops)
{
    QQuickItem *keyboard = makeFromText("CustomKeyboard { width: 390 }");
    ASSERT_NE(keyboard, nullptr);
    QSignalSpy inputs(keyboard, SIGNAL(keyInput(QString)));
    QQuickItem *del = find(keyboard, "key_delete");
    ASSERT_NE(del, nullptr);

    pressAt(del);
    // Delete acts on the press itself and does not wait for the release.
    EXPECT_EQ(inputs.count(), 1);
    clock.advance(Millis(399));
    EXPECT_EQ(inputs.count(), 1);
    // The first repeat is due exactly 400 ms after the press: 399 ms bring nothing, and one more
    // brings the second input.
    clock.advance(Millis(1));
    EXPECT_EQ(inputs.count(), 2);
    clock.advance(Millis(180));
    // Once repeating, the key is quicker: two more inputs fall within the next 180 ms.
    EXPECT_EQ(inputs.count(), 4);
    // Delete is sent as an empty string through the same signal as the letters.
    for (const QList<QVariant> &call : inputs)
        EXPECT_EQ(call.at(0).toString(), "");

    // The pointer goes 30 px left of the key with the button still down. This must end the repeat
    // for the rest of the press, so the count stays at 4 even after 500 ms.
    moveTo(del->mapToScene({-30, del->height() / 2}));
    clock.advance(Millis(500));
    EXPECT_EQ(inputs.count(), 4);
    EXPECT_FALSE(del->property("pressed").toBool());
    moveTo(del->mapToScene({del->width() / 2, del->height() / 2}));
    EXPECT_TRUE(del->property("pressed").toBool()); // the face, not the repeat
    // Sliding back on restores the pressed look but must not start the repeat again.
    clock.advance(Millis(500));
    EXPECT_EQ(inputs.count(), 4);
    releaseAt(del->mapToScene({-30, 0}));
    EXPECT_EQ(inputs.count(), 4);
}

TEST_F(KeyboardViewsTest, EveryKeyOfANarrowKeyboardLiesInsideIt)
{
    QQuickItem *keyboard = makeFromText("CustomKeyboard { width: 360 }");
    ASSERT_NE(keyboard, nullptr);
    const QRectF inside(0, 0, keyboard->width(), keyboard->height());
    for (const QString key : {"key_q", "key_p", "key_a", "key_l", "key_!", "key_?", "key_fullHalf", "key_-",
                              "key_.", "key_delete", "key_space", "key_confirm"}) {
        SCOPED_TRACE(key.toStdString());
        QQuickItem *item = find(keyboard, key);
        ASSERT_NE(item, nullptr);
        // The keys sit in nested rows, so each rectangle is mapped to the keyboard's own
        // coordinates before it is compared with the keyboard's bounds.
        const QRectF rect = item->mapRectToItem(keyboard, QRectF(0, 0, item->width(), item->height()));
        EXPECT_TRUE(inside.contains(rect)) << rect.x() << " " << rect.right();
    }
}

// The keyboards' sizes follow the window: after a resize the keys take the
// new window's rules, not the old ones.
TEST_F(KeyboardViewsTest, KeySizesFollowAResizedWindow)
{
    const auto resizeTo = [&](QSize size) {
        // The layout must be updated first, because the next line asks for the current layout to
        // choose the design size that goes with it.
        core::syncWindowLayout(size);
        core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), size);
        test::processPending();
    };
    resizeTo({800, 1280});
    std::unique_ptr<QQuickItem> keyboard(makeFromText("CustomKeyboard { width: 790; isPad: true }"));
    ASSERT_NE(keyboard, nullptr);
    const struct
    {
        const char *name;
        // The last size repeats the first. A keyboard that kept values from the wider tablet would
        // fail there.
        QSize size;
    } sizes[] = {{"tablet portrait", {800, 1280}}, {"a wider tablet", {1000, 1400}}, {"back", {800, 1280}}};
    for (const auto &c : sizes) {
        SCOPED_TRACE(c.name);
        resizeTo(c.size);
        const core::SizeUnits units = core::SizeUnits::current();
        const double design = metrics::keyHeight(units, false, true);
        EXPECT_DOUBLE_EQ(keyboard->property("designHeight").toDouble(), design);
        EXPECT_DOUBLE_EQ(keyboard->property("buttonHeight").toDouble(), design);
        EXPECT_DOUBLE_EQ(keyboard->property("fontSize").toDouble(), metrics::keyFontSize(units, false, design, design));
        // The width left for keys is the keyboard's 790 px less one margin at each side, and that
        // is what the key width is worked out from.
        EXPECT_DOUBLE_EQ(keyboard->property("keyWidth").toDouble(), metrics::keyWidth(units, false, true, 790 - 2 * metrics::keyMargin(units, true)));
    }
    keyboard.reset();
    // The shared layout and adapter go back to the real window's size, which this test did not
    // change, so that later tests start from matching units.
    resizeTo(window.size());
}

// The letter keyboard across a window of each size: every key of the
// letter rows and of the punctuation row lies inside it.
TEST_F(KeyboardViewsTest, TheLetterKeyboardFitsEveryWindowSize)
{
    const struct
    {
        const char *name;
        QSize size;
        bool isPad, isPadLandscape;
    } cases[] = {
        {"letter-keyboard-400x800", {400, 800}, false, false},
        {"letter-keyboard-800x1280", {800, 1280}, true, false},
        {"letter-keyboard-1280x720", {1280, 720}, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Layout and units are set before the window itself is resized and before the keyboard is
        // made, so its first bindings already see the new size.
        core::syncWindowLayout(c.size);
        core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), c.size);
        window.resize(c.size);
        window.contentItem()->setSize(c.size);
        // A resize may take effect only after events have run, so the test waits for the window to
        // report the new size.
        ASSERT_TRUE(test::runUntil([&] { return window.size() == c.size; }));
        std::unique_ptr<QQuickItem> keyboard(makeFromText(
            QByteArray("CustomKeyboard { width: ") + QByteArray::number(c.size.width()) + "; isPad: "
            + (c.isPad ? "true" : "false") + "; isPadLandscape: " + (c.isPadLandscape ? "true" : "false") + " }"));
        ASSERT_NE(keyboard, nullptr);
        // The keyboard goes to the bottom edge for the screenshot. The checks are not affected,
        // since they use coordinates inside the keyboard.
        keyboard->setY(c.size.height() - keyboard->height());
        const QRectF inside(0, 0, keyboard->width(), keyboard->height());
        for (const QString key : {"key_q", "key_p", "key_a", "key_l", "key_!", "key_?", "key_fullHalf", "key_-",
                                  "key_'", "key_;", "key_.", "key_delete", "key_space", "key_confirm"}) {
            SCOPED_TRACE(key.toStdString());
            QQuickItem *item = find(keyboard.get(), key);
            ASSERT_NE(item, nullptr);
            const QRectF rect = item->mapRectToItem(keyboard.get(), QRectF(0, 0, item->width(), item->height()));
            EXPECT_TRUE(inside.contains(rect)) << rect.x() << " " << rect.right();
        }
        // The delete key ends the punctuation row clear of the edge.
        QQuickItem *del = find(keyboard.get(), "key_delete");
        // The comparison is strict, where the bounds check above would still accept a key that
        // touches the edge.
        EXPECT_LT(del->mapRectToItem(keyboard.get(), QRectF(0, 0, del->width(), 1)).right(), keyboard->width());
        test::saveScreenshot(window, c.name);
    }
    const QSize size(390, 844);
    core::syncWindowLayout(size);
    core::ScreenSizeAdapter::instance().configure(core::designSizeOf(core::currentWindowLayout()), size);
    // The window is shared state for the rest of the test, so units and size return together to a
    // phone size.
    window.resize(size);
}

TEST_F(KeyboardViewsTest, AReleaseOutsideAKeyDoesNotTap)
{
    QQuickItem *keyboard = makeFromText("CustomKeyboard { width: 390 }");
    ASSERT_NE(keyboard, nullptr);
    QSignalSpy inputs(keyboard, SIGNAL(keyInput(QString)));
    QQuickItem *q = find(keyboard, "key_q");
    pressAt(q);
    // The release lands three key heights below the top of the key, well outside it, so the press
    // must be dropped.
    releaseAt(q->mapToScene({q->width() / 2, q->height() * 3}));
    EXPECT_EQ(inputs.count(), 0);
    // A plain click on the same key then types, which shows that the silence before came from the
    // release point and not from a dead key.
    click(q);
    ASSERT_EQ(inputs.count(), 1);
    EXPECT_EQ(inputs.at(0).at(0).toString(), "q");
}

TEST_F(KeyboardViewsTest, HalfModeTypesOnlyTheAnswersLetters)
{
    QQuickItem *keyboard = makeFromText(
        "CustomKeyboard { width: 390; letters: ['c', 'a', 't']; showAllLetters: false }");
    ASSERT_NE(keyboard, nullptr);
    QSignalSpy inputs(keyboard, SIGNAL(keyInput(QString)));
    QSignalSpy confirms(keyboard, SIGNAL(confirm()));
    QSignalSpy flips(keyboard, SIGNAL(showAllLettersToggled(bool)));

    const struct
    {
        const char *key;
        // Null and empty differ here. A null string means that the key types nothing, while delete
        // has an empty but non-null string, because it does send an empty input.
        QString typed; // null: nothing
    } taps[] = {
        {"key_c", "c"}, {"key_a", "a"}, {"key_t", "t"}, {"key_q", {}}, {"key_z", {}}, {"key_?", {}},
        {"key_'", {}},  {"key_space", " "}, {"key_delete", ""},
    };
    for (const auto &t : taps) {
        SCOPED_TRACE(t.key);
        inputs.clear();
        // Inputs and sounds are cleared for each key, so a row sees only what its own tap caused.
        played.clear();
        QQuickItem *key = find(keyboard, t.key);
        ASSERT_NE(key, nullptr);
        pressAt(key);
        if (t.typed.isNull()) {
            EXPECT_FALSE(key->property("pressed").toBool()); // inactive: no face at all
        }
        releaseAt(key->mapToScene({key->width() / 2, key->height() / 2}));
        if (t.typed.isNull()) {
            EXPECT_EQ(inputs.count(), 0);
            EXPECT_TRUE(played.isEmpty());
        } else {
            ASSERT_EQ(inputs.count(), 1);
            EXPECT_EQ(inputs.at(0).at(0).toString(), t.typed);
            // The clip depends on what was typed: delete has a sound of its own, and letters and
            // space share the other.
            EXPECT_EQ(played, QStringList{t.typed.isEmpty() ? "assets/mp3/keyboard/key_all_right.mp3"
                                                            : "assets/mp3/keyboard/key_pressed.mp3"});
        }
    }
    click(find(keyboard, "key_confirm"));
    EXPECT_EQ(confirms.count(), 1);

    // Full mode by the pupil's flip, until the letters change.
    click(find(keyboard, "key_fullHalf"));
    ASSERT_EQ(flips.count(), 1);
    // The signal carries the new state, so the flip out of half mode reports true.
    EXPECT_TRUE(flips.at(0).at(0).toBool());
    inputs.clear();
    // Key q typed nothing in half mode, so one input from it now proves that the whole alphabet is
    // active.
    click(find(keyboard, "key_q"));
    EXPECT_EQ(inputs.count(), 1);
    // A new answer ends the pupil's flip. Key q is not among the letters d, o and g, so it must be
    // silent again.
    keyboard->setProperty("letters", QVariantList{"d", "o", "g"});
    inputs.clear();
    click(find(keyboard, "key_q"));
    EXPECT_EQ(inputs.count(), 0);
    test::saveScreenshot(window, "keyboard-half");
}

TEST_F(KeyboardViewsTest, AnAccessibilityTapActsLikeATap)
{
    QQuickItem *keyboard = makeFromText(
        "CustomKeyboard { width: 390; letters: ['c', 'a', 't']; showAllLetters: false }");
    ASSERT_NE(keyboard, nullptr);
    QSignalSpy inputs(keyboard, SIGNAL(keyInput(QString)));
    QSignalSpy confirms(keyboard, SIGNAL(confirm()));
    const struct
    {
        const char *key;
        // An empty list means no input at all, and a list with one empty string means one delete.
        QStringList typed;
        int confirms;
    } cases[] = {
        {"key_a", {"a"}, 0},
        {"key_q", {}, 0},        // inactive in half mode
        {"key_delete", {""}, 0}, // acts on press down, once: no hold
        {"key_space", {" "}, 0},
        {"key_confirm", {}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        inputs.clear();
        confirms.clear();
        QQuickItem *key = find(keyboard, c.key);
        ASSERT_NE(key, nullptr);
        // The press goes through the accessibility interface and its action, the way assistive
        // tools trigger a button, so no mouse event is involved.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(key);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        ASSERT_NE(accessible->actionInterface(), nullptr);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        test::processPending();
        // A press that never saw its release would begin to repeat after 400 ms. Waiting 1000 ms
        // would show this as extra inputs for the delete key.
        clock.advance(Millis(1000));
        QStringList typed;
        for (const QList<QVariant> &call : inputs)
            typed << call.at(0).toString();
        EXPECT_EQ(typed, c.typed);
        EXPECT_EQ(confirms.count(), c.confirms);
        EXPECT_FALSE(key->property("pressed").toBool());
    }
}

TEST_F(KeyboardViewsTest, TheCheckingPadShowsItsLoadingOnlyAfter500Ms)
{
    using Host = handwriting::test::FakeHandwritingHost;
    // The switch is global, so it is turned on before a panel exists and off again at the end of
    // the test.
    handwriting::HandwritingCapabilities::setSupportedForTesting(true);
    const struct
    {
        const char *name;
        bool modelPresent; // the check's answer
        int answerAfterMs; // -1: the check never answers
        bool holdDownload;
        bool shownAt0;
        bool shownAt499;
        bool shownAt500;
    } cases[] = {
        {"a long check", true, -1, false, false, false, true},
        {"a quick check", true, 300, false, false, false, false},
        {"a download shows its hint at once", false, 0, true, true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Host host;
        // A held answer leaves the check open until the test releases it, which lets the test
        // choose the moment on the fake clock.
        host.scripts["isModelDownloaded"] = [](const QVariantList &) { return Host::Answer{.kind = Host::Answer::hold}; };
        if (c.holdDownload)
            host.scripts["downloadModel"] = [](const QVariantList &) { return Host::Answer{.kind = Host::Answer::hold}; };
        std::unique_ptr<QQuickItem> panel(makeFromText("HandwritingPanel { width: 390 }"));
        ASSERT_NE(panel, nullptr);
        const auto loadingShown = [&] {
            QQuickItem *loading = find(panel.get(), "handwritingLoading");
            // A loading item that does not exist counts as not shown, so the test does not care
            // whether the panel hides it or has not made it.
            return loading && loading->isVisible();
        };
        // The lambda keeps its own time between calls, which is why it is mutable. Its argument is
        // a point in time and not a duration.
        auto advanceTo = [&, now = 0](int ms) mutable {
            // An answer that falls inside a step splits it. For the quick check the step from 0 to
            // 499 runs 300 ms, delivers the answer, then runs the other 199 ms. With -1 this
            // branch is skipped and the check stays open.
            if (c.answerAfterMs >= 0 && now <= c.answerAfterMs && c.answerAfterMs <= ms) {
                clock.advance(Millis(c.answerAfterMs - now));
                now = c.answerAfterMs;
                host.release("isModelDownloaded", c.modelPresent);
                test::processPending();
            }
            clock.advance(Millis(ms - now));
            now = ms;
            test::processPending();
        };
        advanceTo(0);
        EXPECT_EQ(loadingShown(), c.shownAt0);
        advanceTo(499);
        EXPECT_EQ(loadingShown(), c.shownAt499);
        advanceTo(500);
        EXPECT_EQ(loadingShown(), c.shownAt500);
        // The state at 500 ms must last: a hint that was avoided must not come up late, and one
        // that is shown must not go by itself.
        advanceTo(2000);
        EXPECT_EQ(loadingShown(), c.shownAt500);
        // The panel goes while the host is still alive, and pending events are handled before the
        // next case makes a new host.
        panel.reset();
        test::processPending();
    }
    handwriting::HandwritingCapabilities::setSupportedForTesting(false);
}

// A panel over a mode controller the test owns.
class KeyboardPanelTest : public KeyboardViewsTest
{
protected:
    void SetUp() override
    {
        KeyboardViewsTest::SetUp();
        // The controller has to exist before the QML text is loaded, because the panel binds to
        // testMode while it is being created.
        mode = std::make_unique<core::KeyboardModeController>(QString("normal"), supportedHooks());
        engine.rootContext()->setContextProperty("testMode", mode.get());
        panel = makeFromText("CustomKeyboardPanel { width: 390; modeController: testMode;"
                             " letters: ['c', 'a', 't']; barComponent: Rectangle { height: 40; color: 'orange' } }");
        ASSERT_NE(panel, nullptr);
        // The controller is an object inside the panel and not a property handed out, so it is
        // found by type. It belongs to the panel and is not valid after the panel is deleted.
        controller = panel->findChild<KeyboardPanelController *>();
        ASSERT_NE(controller, nullptr);
        // One frame lets the work that the new panel put off run before a test starts.
        frames.flush();
    }
    void TearDown() override
    {
        // The panel is deleted by hand, before the base class takes the window down and while the
        // mode controller it is bound to still exists.
        delete panel;
        KeyboardViewsTest::TearDown();
    }
    void setInset(qreal inset)
    {
        // The inset plays the height of the system keyboard, and the flush lets the panel react to
        // it in the next frame.
        panel->setProperty("windowInset", inset);
        frames.flush();
    }
    // Both parts are needed. The reveal value alone could be read while the slide is still
    // running, and a stopped slide could just as well be one that has not begun.
    bool revealFinished() const { return controller->reveal() >= 1 && !controller->isRevealRunning(); }
    bool hidden() const { return controller->reveal() <= 0 && !controller->isRevealRunning(); }

    std::unique_ptr<core::KeyboardModeController> mode;
    QQuickItem *panel = nullptr;
    KeyboardPanelController *controller = nullptr;
};

TEST_F(KeyboardPanelTest, TheLetterKeyboardWaitsForTheSystemKeyboardToCollapse)
{
    setInset(300);
    EXPECT_TRUE(controller->isPanelVisible());
    ASSERT_TRUE(mode->toggle()); // system -> custom
    frames.flush();
    EXPECT_TRUE(controller->isAwaitingCollapse());
    // At 200 of 300 px the system keyboard still has two thirds of its height, so the panel goes
    // on waiting and nothing slides.
    setInset(200);
    EXPECT_TRUE(controller->isAwaitingCollapse());
    EXPECT_FALSE(controller->isRevealRunning());
    // 0.3 * 300 = 90, so this inset reaches the limit exactly and the slide may begin without
    // waiting for 0.
    setInset(90); // 30 % of the height at the switch
    EXPECT_FALSE(controller->isAwaitingCollapse());
    EXPECT_TRUE(controller->isRevealRunning());
    EXPECT_TRUE(test::runUntil([&] { return revealFinished(); }));
}

TEST_F(KeyboardPanelTest, TheWaitEndsAfter400Ms)
{
    setInset(300);
    ASSERT_TRUE(mode->toggle());
    frames.flush();
    // 250 is far above the limit of 90, so only the timeout can end the wait in this test.
    setInset(250);
    clock.advance(Millis(399));
    EXPECT_TRUE(controller->isAwaitingCollapse());
    clock.advance(Millis(1));
    EXPECT_FALSE(controller->isAwaitingCollapse());
    EXPECT_TRUE(controller->isRevealRunning());
}

TEST_F(KeyboardPanelTest, ALeavingKeyboardIgnoresItsKeys)
{
    ASSERT_TRUE(mode->toggle()); // custom, no system keyboard: in at once
    frames.flush();
    // The first frame takes in the new mode and the second starts the slide; runUntil then lets it
    // run to its end.
    frames.flush();
    ASSERT_TRUE(test::runUntil([&] { return revealFinished(); }));
    QSignalSpy inputs(panel, SIGNAL(keyInput(QString)));
    QQuickItem *c = find("key_c");
    ASSERT_NE(c, nullptr);
    click(c);
    EXPECT_EQ(inputs.count(), 1);
    test::saveScreenshot(window, "keyboard-panel-custom");

    ASSERT_TRUE(mode->toggle()); // back to system
    frames.flush();
    EXPECT_FALSE(controller->inputAccepted());
    // The mode is already the system keyboard, but the letter keyboard, type 1, is still drawn
    // while it slides out. That is why a separate flag must refuse its keys.
    EXPECT_EQ(controller->renderedType(), 1);
    click(find("key_c"));
    EXPECT_EQ(inputs.count(), 1);
    // Input is accepted again once the area is hidden, so the refusal ends with the slide and does
    // not stick.
    ASSERT_TRUE(test::runUntil([&] {
        frames.flush();
        return hidden() && controller->inputAccepted();
    }));
    EXPECT_FALSE(controller->showKeyboardArea());
}

TEST_F(KeyboardPanelTest, AfterACoveringPagePopsItSlidesInAgain)
{
    auto router = router::routertest::appRouter(true);
    router->open("/plan");
    test::processPending();
    // The route tells the controller which page the panel belongs to, so that it can notice
    // another page opening above it.
    controller->attachRoute(router->rootNavigator().top());
    ASSERT_TRUE(mode->toggle());
    frames.flush();
    frames.flush();
    ASSERT_TRUE(test::runUntil([&] { return revealFinished(); }));

    router->open("/game");
    test::processPending();
    frames.flush();
    EXPECT_TRUE(controller->isCovered());
    ASSERT_TRUE(test::runUntil([&] {
        // The frames must be flushed inside the wait, because the covered panel starts its slide
        // out in a frame callback.
        frames.flush();
        return hidden();
    }));

    router->pop();
    test::processPending();
    // Right after the pop the panel is still out of view. The first frame lifts the cover and the
    // next one starts the slide, so the keyboard moves in instead of jumping into place.
    EXPECT_DOUBLE_EQ(controller->reveal(), 0);
    frames.flush();
    EXPECT_FALSE(controller->isCovered());
    frames.flush();
    EXPECT_TRUE(controller->isRevealRunning());
    EXPECT_LT(controller->reveal(), 1);
}

// The root page stack animates a pop (here slowly): the panel of the page
// under it stays covered while the stack runs the transition and slides in
// once it rests.
TEST_F(KeyboardPanelTest, AfterACoveringPagePopsItWaitsForThePageStackToRest)
{
    auto router = router::routertest::appRouter(true);
    auto host = std::make_unique<QQuickItem>();
    host->setParentItem(window.contentItem());
    host->setSize(window.contentItem()->size());
    // The page stack goes behind the other content of the window, so it does not cover the panel
    // while that is still a child of the content item.
    host->setZ(-1);
    platform::RouterPresenter *presenter = router::showRouter(engine, router, host.get(), true);
    ASSERT_NE(presenter, nullptr);
    router->open("/plan");
    test::processPending();
    const platform::RoutePtr route = router->rootNavigator().top();
    QQuickItem *page = presenter->existingItem(route->state.pageKey);
    ASSERT_NE(page, nullptr);
    QQuickItem *stack = page->parentItem();
    // The stack is recognised by its pageStack property, so the walk up from the page does not
    // depend on how many items lie between them.
    while (stack && !stack->property("pageStack").toBool())
        stack = stack->parentItem();
    ASSERT_NE(stack, nullptr);
    // Three seconds make the transition long enough for the loop below to look at many frames in
    // the middle of it.
    ASSERT_TRUE(stack->setProperty("slideDuration", 3000));
    const auto stackBusy = [&] { return stack->property("busy").toBool(); };
    ASSERT_TRUE(test::runUntil([&] { return !stackBusy(); }));

    // The panel now lives inside the page, and the route it watches is the one of that page, as in
    // a real screen.
    panel->setParentItem(page);
    controller->attachRoute(route);
    ASSERT_TRUE(mode->toggle());
    frames.flush();
    frames.flush();
    ASSERT_TRUE(test::runUntil([&] { return revealFinished(); }));

    router->open("/game");
    test::processPending();
    ASSERT_TRUE(test::runUntil([&] {
        frames.flush();
        // All three have to hold at once: covered, slid out, and the stack at rest. Otherwise the
        // pop would begin in the middle of the opening transition.
        return controller->isCovered() && hidden() && !stackBusy();
    }, 10'000));

    router->pop();
    test::processPending();
    frames.flush();
    // Every frame of the pop: still covered, nothing slides.
    while (stackBusy()) {
        EXPECT_TRUE(controller->isCovered());
        EXPECT_DOUBLE_EQ(controller->reveal(), 0);
        // One early uncovering is enough to fail the test. Leaving the loop avoids the same
        // failure being reported for each remaining frame.
        if (!controller->isCovered())
            break;
        test::processPending();
        frames.flush();
    }
    ASSERT_TRUE(test::runUntil([&] { return !stackBusy(); }, 10'000));
    // Even with the stack at rest the cover is lifted by frame callbacks, and the slide starts one
    // frame after that.
    frames.flush();
    frames.flush();
    EXPECT_FALSE(controller->isCovered());
    frames.flush();
    EXPECT_TRUE(controller->isRevealRunning());
    // The panel moves back to the window before the host and its page are destroyed, because
    // TearDown still has to delete it.
    panel->setParentItem(window.contentItem());
}

// A panel drawn in a short layer (a step inside the word card) still takes
// 60 % of the window's height, so its keys keep their design height.
TEST_F(KeyboardPanelTest, InAShortLayerTheLimitIsStill60PercentOfTheWindow)
{
    std::unique_ptr<QQuickItem> layer(makeFromText("Item { width: 390; height: 300 }"));
    // The layer is only 300 px high. A limit taken from it would be 180 px and would squeeze the
    // keys, so the checks below tell the two readings apart.
    panel->setProperty("overlayLayer", QVariant::fromValue<QObject *>(layer.get()));
    ASSERT_TRUE(mode->toggle());
    frames.flush();
    frames.flush();
    ASSERT_TRUE(test::runUntil([&] { return revealFinished(); }));
    QQuickItem *content = find("keyboardPanelContent");
    ASSERT_NE(content, nullptr);
    // With an overlay layer set, the content is drawn as a child of that layer and no longer
    // inside the panel.
    EXPECT_EQ(content->parentItem(), layer.get());
    EXPECT_DOUBLE_EQ(content->property("limit").toDouble(), 0.6 * window.height());
    QQuickItem *keyboard = find("customKeyboard");
    ASSERT_NE(keyboard, nullptr);
    // Equal heights mean that the limit did not shrink the keys.
    EXPECT_DOUBLE_EQ(keyboard->property("buttonHeight").toDouble(), keyboard->property("designHeight").toDouble());
    // The layer is destroyed at the end of this test, before the panel, so the panel must let go
    // of it first.
    panel->setProperty("overlayLayer", QVariant());
    frames.flush();
}

TEST_F(KeyboardPanelTest, OnTheDesktopNoKeyboardAreaEverAppears)
{
    // The stored type asks for the in-app keyboard, but the hooks are left at their defaults. The
    // lack of support must win over the stored choice.
    core::KeyboardModeController desktop(QString("custom"), core::KeyboardModeController::Hooks{});
    panel->setProperty("modeController", QVariant::fromValue<QObject *>(&desktop));
    frames.flush();
    EXPECT_FALSE(controller->showKeyboardArea());
    EXPECT_FALSE(controller->overlayVisible());
    setInset(250); // the bar follows the system keyboard
    EXPECT_TRUE(controller->overlayVisible());
    EXPECT_FALSE(controller->showKeyboardArea());
    setInset(0);
    // With the inset back at 0, reserved space is now the only reason for the bar to stay visible.
    panel->setProperty("reserveSpace", true);
    frames.flush();
    EXPECT_TRUE(controller->overlayVisible());
    // The desktop controller is a local object, so the panel gets the fixture's controller back
    // before that one goes.
    panel->setProperty("modeController", QVariant::fromValue<QObject *>(mode.get()));
    frames.flush();
}

// Turned off while shown, the area slides out before anything goes: an
// unwanted panel then leaves the overlay and gives back its reserved
// height; without customKeyboardShow the area stays in the content until
// it is hidden, and the reserved bar stays.
TEST_F(KeyboardPanelTest, TurnedOffWhileShownTheAreaSlidesOutFirst)
{
    panel->setProperty("reserveSpace", true);
    for (const char *off : {"customKeyboardShow", "wanted"}) {
        SCOPED_TRACE(off);
        panel->setProperty("customKeyboardShow", true);
        panel->setProperty("wanted", true);
        // Type 0 is the system keyboard. On the second pass the mode is still the letter keyboard,
        // and another toggle would switch it away.
        if (mode->typeValue() == 0) {
            ASSERT_TRUE(mode->toggle());
        }
        ASSERT_TRUE(test::runUntil([&] {
            frames.flush();
            // The bar alone is 40 px high, so a larger reserved height shows that the keyboard
            // area has been counted in.
            return revealFinished() && controller->reservedHeight() > 40;
        }));

        panel->setProperty(off, false);
        // The wish changes at once, but area and overlay stay up until the slide has ended.
        // Dropping them here would make the keyboard vanish without moving.
        EXPECT_FALSE(controller->isPanelVisible());
        EXPECT_TRUE(controller->showKeyboardArea());
        EXPECT_TRUE(controller->overlayVisible());
        EXPECT_DOUBLE_EQ(controller->reveal(), 1); // slides on the next frame
        // Hidden, then the reserved height follows the content after a frame.
        const qreal left = QByteArray(off) == "wanted" ? 0 : 40; // nothing, or the bar alone
        ASSERT_TRUE(test::runUntil([&] {
            frames.flush();
            // The reserved height is compared within half a pixel, because it follows the measured
            // content and may not match to the last digit.
            return hidden() && std::abs(controller->reservedHeight() - left) < 0.5;
        })) << controller->reservedHeight();
        if (QByteArray(off) == "wanted") {
            EXPECT_FALSE(controller->overlayVisible());
        } else {
            EXPECT_FALSE(controller->showKeyboardArea());
            EXPECT_TRUE(controller->overlayVisible());
        }
    }
}

// Between the letter keyboard and the pad the shown area morphs without
// sliding out and reports its new height when the morph ends. The pad's
// drawing types its first candidate 800 ms after the pen lifts; its symbol
// and delete keys type through the panel too.
TEST_F(KeyboardPanelTest, ThePadMorphsInAndTypesThroughThePanel)
{
    using Host = handwriting::test::FakeHandwritingHost;
    handwriting::HandwritingCapabilities::setSupportedForTesting(true);
    Host host;
    // The recognizer is scripted to give a single candidate, so the text typed at the end does not
    // depend on the drawn stroke.
    host.scripts["recognize"] = [](const QVariantList &) {
        return Host::value(QVariantList{handwriting::test::candidateRecord("cat", 0.9)});
    };
    // With handwriting supported a toggle has three stops: from the system keyboard to the letter
    // keyboard, then to the pad, then back to the system keyboard.
    core::KeyboardModeController handwritingMode(
        QString("normal"),
        {.supported = true, .handwritingSupported = [] { return true; }, .store = [](const QString &) {}});
    core::KeyboardAvoidanceController avoidance;
    panel->setProperty("avoidanceController", QVariant::fromValue<QObject *>(&avoidance));
    panel->setProperty("modeController", QVariant::fromValue<QObject *>(&handwritingMode));
    QSignalSpy inputs(panel, SIGNAL(keyInput(QString)));
    ASSERT_TRUE(handwritingMode.toggle()); // custom
    ASSERT_TRUE(test::runUntil([&] {
        frames.flush();
        return revealFinished();
    }));
    QQuickItem *content = find("keyboardPanelContent");
    ASSERT_NE(content, nullptr);
    const qreal letterHeight = content->height();

    ASSERT_TRUE(handwritingMode.toggle()); // handwrite
    EXPECT_TRUE(controller->isMorphing());
    // The reveal stays at 1 through the morph. A drop would mean that the area slid out and in
    // again between the two keyboards.
    EXPECT_DOUBLE_EQ(controller->reveal(), 1);
    EXPECT_EQ(controller->renderedType(), 2);
    EXPECT_TRUE(controller->inputAccepted());
    ASSERT_TRUE(test::runUntil([&] {
        frames.flush();
        // The canvas is looked up again at each try, since it may not be there until the pad has
        // been loaded.
        return !controller->isMorphing() && find("handwritingCanvas") && find("handwritingCanvas")->isVisible();
    }));
    EXPECT_DOUBLE_EQ(controller->reveal(), 1);
    EXPECT_FALSE(controller->isRevealRunning());
    ASSERT_TRUE(test::runUntil([&] {
        frames.flush();
        // The avoidance controller must end up with the height of the pad. Holding on to the
        // letter keyboard's height would move the page by the wrong amount.
        return std::abs(avoidance.panelHeight() - content->height()) < 0.5;
    })) << avoidance.panelHeight() << " against " << content->height();
    EXPECT_NE(content->height(), letterHeight);

    QQuickItem *canvas = find("handwritingCanvas");
    const QPointF start = canvas->mapToScene(QPointF(canvas->width() / 3, canvas->height() / 3));
    QTest::mousePress(&window, Qt::LeftButton, {}, start.toPoint());
    // Five moves draw a line of 50 by 30 px from a point a third into the canvas. The pen lifts at
    // the end of it, and that starts the 800 ms wait.
    for (int step = 1; step <= 5; ++step)
        moveTo(start + QPointF(step * 10, step * 6));
    releaseAt(start + QPointF(50, 30));
    test::processPending();
    clock.advance(Millis(799));
    test::processPending();
    // At 799 ms nothing has been sent to the recognizer, so strokes added in that time can still
    // belong to the same word.
    EXPECT_EQ(host.callCount("recognize"), 0);
    clock.advance(Millis(1));
    ASSERT_TRUE(test::runUntil([&] { return inputs.count() == 1; }));
    EXPECT_EQ(inputs.at(0).at(0).toString(), QStringLiteral("cat"));

    click(find("handwritingSymbol_,"));
    click(find("handwritingDeleteKey"));
    test::processPending();
    // The candidate, the comma and the delete each count once. The delete arrives as an empty
    // string, just as from the letter keyboard.
    ASSERT_EQ(inputs.count(), 3);
    EXPECT_EQ(inputs.at(1).at(0).toString(), QStringLiteral(","));
    EXPECT_EQ(inputs.at(2).at(0).toString(), QString());

    // Back to the system keyboard: the leaving pad types nothing.
    ASSERT_TRUE(handwritingMode.toggle());
    click(find("handwritingSymbol_,"));
    EXPECT_EQ(inputs.count(), 3);
    ASSERT_TRUE(test::runUntil([&] {
        frames.flush();
        return hidden();
    }));
    // Both controllers are locals of this test, so the panel is detached from them before they are
    // destroyed.
    panel->setProperty("avoidanceController", QVariant());
    panel->setProperty("modeController", QVariant::fromValue<QObject *>(mode.get()));
    frames.flush();
    handwriting::HandwritingCapabilities::setSupportedForTesting(false);
}

TEST_F(KeyboardViewsTest, TheAnswerFieldTypesThroughItsSession)
{
    const struct
    {
        const char *name;
        bool inApp;
        QString typed;
        QStringList textInput;
    } cases[] = {
        // The desktop: the physical keyboard types, the system keyboard is asked for.
        {"system mode", false, "cat", {"TextInput.show"}},
        // Read-only with its caret: keys change nothing, no system keyboard.
        {"in-app mode", true, "", {"TextInput.hide"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::test::RecordingTextInput textInput;
        core::KeyboardModeController mode(c.inApp ? QString("normal") : QString("custom"),
                                          core::KeyboardModeController::Hooks{
                                              .supported = c.inApp, .handwritingSupported = [] { return false; },
                                              .store = [](const QString &) {}});
        core::KeyboardInputSession session(&mode);
        if (c.inApp) {
            // The in-app case starts on the system keyboard and switches through the session,
            // which has to move the field to read-only before it is made.
            ASSERT_TRUE(session.toggle()); // the pupil picks the letter keyboard
            frames.flush();
        }
        engine.rootContext()->setContextProperty("testSession", &session);
        // As a page holds it: each change comes back as the field's value.
        std::unique_ptr<QQuickItem> field(makeFromText(
            "CustomKeyboardTextField { width: 200; height: 40; session: testSession; value: '';"
            " onChanged: text => value = text }"));
        ASSERT_NE(field, nullptr);
        QSignalSpy changes(field.get(), SIGNAL(changed(QString)));
        click(field.get());
        frames.flush();
        EXPECT_TRUE(field->hasActiveFocus());
        // Read-only is what keeps the physical keys from typing in the in-app mode, and the field
        // still takes the focus.
        EXPECT_EQ(field->property("readOnly").toBool(), c.inApp);
        for (char letter : std::string("cat"))
            QTest::keyClick(&window, letter);
        test::processPending();
        EXPECT_EQ(field->property("text").toString(), c.typed);
        EXPECT_EQ(session.textController()->text(), c.typed);
        // Each of the three letters sends one change. In the in-app mode none may come, not even
        // with an unchanged text.
        EXPECT_EQ(changes.count(), c.inApp ? 0 : 3);
        // The whole list is compared, so an extra show or hide request would fail as well.
        EXPECT_EQ(textInput.calls, c.textInput);
        // The field refers to the session, so it goes first and the context property is cleared
        // before the session is destroyed.
        field.reset();
        engine.rootContext()->setContextProperty("testSession", nullptr);
    }
}

} // namespace
} // namespace movra::shared

namespace movra::shared {
namespace {

// Autofocus asks for the keyboard when the field is first shown and when the
// mode changes by itself (the server's switch), not after the pupil's own
// toggle; a field without it never takes focus by itself.
TEST_F(KeyboardViewsTest, AutofocusAsksForTheKeyboardOnlyWhenTheModeChangesByItself)
{
    const struct
    {
        const char *name;
        bool autofocus;
        bool withSession;
        bool focusedAtStart;
    } cases[] = {
        {"autofocus with a session", true, true, true},
        {"autofocus without a session", true, false, true},
        {"no autofocus", false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::test::RecordingTextInput textInput;
        core::KeyboardModeController mode(QString("custom"), supportedHooks());
        core::KeyboardInputSession session(&mode);
        // A null session is a valid case: the field then has only its own autofocus to go by.
        engine.rootContext()->setContextProperty("testSession", c.withSession ? &session : nullptr);
        std::unique_ptr<QQuickItem> field(makeFromText(
            QByteArray("CustomKeyboardTextField { width: 200; height: 40; session: testSession; autofocus: ")
            + (c.autofocus ? "true" : "false") + " }"));
        ASSERT_NE(field, nullptr);
        // Autofocus acts from a frame callback and not on creation, so the frames before and after
        // the pending events give it time to ask.
        frames.flush();
        test::processPending();
        frames.flush();
        EXPECT_EQ(field->hasActiveFocus(), c.focusedAtStart);
        if (c.withSession) {
            // The in-app letter keyboard: read-only, the system keyboard away.
            EXPECT_TRUE(field->property("readOnly").toBool());
            EXPECT_FALSE(textInput.calls.contains(QStringLiteral("TextInput.show")));

            // The server turns the in-app keyboard off: an ordinary field that
            // asks for the system keyboard (with autofocus), after a frame.
            field->setFocus(false);
            // Requests from the first showing are dropped, so that the check below sees only what
            // the mode change caused.
            textInput.calls.clear();
            // This is the server's switch and not a toggle, so nothing marks it as the pupil's own
            // action and autofocus may answer it.
            mode.applyCanUseCustomKeyboard(false);
            test::processPending();
            // The field becomes writable with the events alone. The request for focus and for the
            // system keyboard comes only after a frame, so it is checked further down.
            EXPECT_FALSE(field->property("readOnly").toBool());
            frames.flush();
            test::processPending();
            frames.flush();
            // Focus was taken away before the switch, so having it here can only come from a new
            // request by the field. Without autofocus it stays away.
            EXPECT_EQ(field->hasActiveFocus(), c.autofocus);
            EXPECT_EQ(textInput.calls.contains(QStringLiteral("TextInput.show")), c.autofocus);
        }
        field.reset();
        engine.rootContext()->setContextProperty("testSession", nullptr);
    }
}

// After the pupil's own toggle the field asks for nothing more: the toggle
// has moved focus and keyboards itself.
TEST_F(KeyboardViewsTest, AfterThePupilsToggleAutofocusAsksForNothingMore)
{
    core::test::RecordingTextInput textInput;
    core::KeyboardModeController mode(QString("custom"), supportedHooks());
    core::KeyboardInputSession session(&mode);
    engine.rootContext()->setContextProperty("testSession", &session);
    std::unique_ptr<QQuickItem> field(
        makeFromText("CustomKeyboardTextField { width: 200; height: 40; session: testSession; autofocus: true }"));
    ASSERT_NE(field, nullptr);
    frames.flush();
    test::processPending();
    frames.flush();
    ASSERT_TRUE(field->hasActiveFocus());

    // The toggle leaves the field where the toggle put it; the field's own
    // request would focus it again.
    const bool toggled = session.toggle();
    ASSERT_TRUE(toggled);
    // Dropping the focus by hand makes a late request visible: if the field asked again, the
    // frames below would bring the focus back.
    field->setFocus(false);
    frames.flush();
    test::processPending();
    frames.flush();
    // Reading the mark also clears it, so a false answer here means that it was already taken. A
    // mark left over would wrongly silence the next change made by the server.
    EXPECT_FALSE(mode.consumeUserToggle()) << "the field consumed the toggle";
    EXPECT_FALSE(field->hasActiveFocus());
    field.reset();
    engine.rootContext()->setContextProperty("testSession", nullptr);
}

} // namespace
} // namespace movra::shared
