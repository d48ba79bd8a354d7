/*
 * Checks how dialogs shown through AppDialogs open, stack, take input and end. A coroutine awaits
 * each show() and writes the outcome into a shared Shown record, which the tests poll with
 * runUntil while they send clicks and keys to the window. An outcome with a value means that the
 * view gave one, and an empty one means that the dialog was dismissed. Views are found through
 * openItems() or by object name, so a test has to wait for a closed dialog to leave before it
 * looks up the same name again.
 */
#include "shared/widgets/app_dialogs.h"

#include "tests/shared/widgets/widget_window.h"

#include <QVariant>

#include <optional>

namespace movra::shared {
namespace {

// Shows a dialog and keeps its outcome.
struct Shown
{
    // Set after value, so whoever sees done can read value. Done with an empty value is a
    // dismissal; an empty value alone may just be a dialog still open.
    bool done = false;
    std::optional<QVariant> value;
};

// Runs at once up to its first suspension, and goes on after the caller drops the task. It
// therefore takes its arguments by value: the shared record outlives a test that has already
// returned.
QCoro::Task<void> showInto(std::shared_ptr<Shown> shown, QUrl url, QVariantMap properties, DialogOptions options)
{
    shown->value = co_await AppDialogs::show(std::move(url), std::move(properties), options);
    shown->done = true;
}

class AppDialogsTest : public test::WidgetWindow
{
protected:
    std::shared_ptr<Shown> open(const QString &value, DialogOptions options = {}, const char *file = "ProbeDialog.qml")
    {
        auto shown = std::make_shared<Shown>();
        // Counted before the call so that a dialog can be opened over another: with one already
        // open, the wait below ends at 2.
        const qsizetype before = AppDialogs::openItems().size();
        showInto(shown, QUrl(probe(file)), {{QStringLiteral("value"), value}}, options);
        // EXPECT, because ASSERT cannot be used in a function that returns a value. When the wait
        // fails the caller still gets its record.
        EXPECT_TRUE(test::runUntil([&] { return AppDialogs::openItems().size() == before + 1; }));
        return shown;
    }
    // Clear of a centred probe dialog, which covers x 95 to 295 and y 362 to 482 of the 390 by 844
    // layer, so a tap here meets the barrier.
    QPointF outside() const { return {10, 10}; }
};

TEST_F(AppDialogsTest, ClosesWithTheValueTheViewGives)
{
    auto shown = open(QStringLiteral("first"));
    ASSERT_EQ(AppDialogs::openItems().size(), 1);
    QQuickItem *view = AppDialogs::openItems().front();
    EXPECT_EQ(view->property("value").toString(), QStringLiteral("first"));
    // Centred by itself over the layer.
    EXPECT_EQ(view->mapToScene(QPointF(0, 0)), QPointF((390 - 200) / 2, (844 - 120) / 2));
    EXPECT_FALSE(shown->done);

    click(test::WidgetWindow::find(view, QStringLiteral("closeButton")));
    ASSERT_TRUE(test::runUntil([&] { return shown->done; }));
    ASSERT_TRUE(shown->value);
    EXPECT_EQ(shown->value->toString(), QStringLiteral("first"));
    EXPECT_TRUE(AppDialogs::openItems().isEmpty());
    // The list is already empty when the result arrives, but the item may go a little later. The
    // next lookup by name must not find the old view.
    EXPECT_TRUE(test::runUntil([&] { return find("probeDialog") == nullptr; }));

    auto dismissed = open(QStringLiteral("second"));
    click(find("dismissButton"));
    ASSERT_TRUE(test::runUntil([&] { return dismissed->done; }));
    EXPECT_FALSE(dismissed->value);
}

TEST_F(AppDialogsTest, BarrierAndEscapeCloseOnlyWhenAllowed)
{
    // A case sets just the option that governs its own way of closing, a tap or Esc, and leaves
    // the other at its default.
    const struct
    {
        const char *name;
        DialogOptions options;
        bool byTap;
        bool closes;
    } cases[] = {
        {"tap, dismissible", {.barrierDismissible = true}, true, true},
        {"tap, not dismissible", {.barrierDismissible = false}, true, false},
        {"Esc, can pop", {.canPop = true}, false, true},
        {"Esc, cannot pop", {.canPop = false}, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto shown = open(QStringLiteral("v"), c.options);
        ASSERT_EQ(AppDialogs::openItems().size(), 1);
        // A press on the dialog's own blank part never reaches the barrier.
        click(AppDialogs::openItems().front(), QPointF(100, 100));
        EXPECT_FALSE(shown->done);
        if (c.byTap)
            clickAt(outside());
        else
            press(Qt::Key_Escape);
        if (c.closes) {
            ASSERT_TRUE(test::runUntil([&] { return shown->done; }));
            EXPECT_FALSE(shown->value);
        } else {
            // Refusing the barrier or Esc does not bind the view: its own dismiss button still
            // ends the dialog, which also leaves the list empty for the next case.
            EXPECT_FALSE(shown->done);
            click("dismissButton");
        }
        ASSERT_TRUE(test::runUntil([&] { return shown->done; }));
        EXPECT_TRUE(AppDialogs::openItems().isEmpty());
    }
}

// A dialog takes no press until it has arrived (its entry ended and the
// window showed it): a quick second tap of the one that opened it neither
// dismisses it through the barrier nor reaches its view.
TEST_F(AppDialogsTest, ADialogTakesNoPressUntilItHasArrived)
{
    // Calls showInto directly, because the wait in open() may run the event loop and let the
    // dialog arrive before the early presses.
    auto shown = std::make_shared<Shown>();
    showInto(shown, QUrl(probe("ProbeDialog.qml")), {{QStringLiteral("value"), QStringLiteral("v")}}, {});
    ASSERT_EQ(AppDialogs::openItems().size(), 1);
    QQuickItem *close = find("closeButton");
    ASSERT_NE(close, nullptr);
    const auto at = [](QQuickItem *item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); };

    QTest::mouseClick(&window, Qt::LeftButton, {}, outside().toPoint());
    QTest::mouseClick(&window, Qt::LeftButton, {}, at(close));
    test::processPending();
    EXPECT_FALSE(shown->done);

    // The same click at the same place now works, so the earlier one failed because of its timing
    // and not because it missed the button.
    ASSERT_TRUE(test::waitUntilArrived(window.contentItem()));
    QTest::mouseClick(&window, Qt::LeftButton, {}, at(close));
    ASSERT_TRUE(test::runUntil([&] { return shown->done; }));
    ASSERT_TRUE(shown->value);
    EXPECT_EQ(shown->value->toString(), QStringLiteral("v"));
}

TEST_F(AppDialogsTest, StackedDialogsCloseNewestFirst)
{
    auto first = open(QStringLiteral("first"));
    // If the barrier could dismiss this one, the outside tap below would close it, and the test
    // could not show that the tap stops here.
    auto second = open(QStringLiteral("second"), {.barrierDismissible = false});
    // Oldest first, so index 1 is the dialog opened last.
    const QList<QQuickItem *> items = AppDialogs::openItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1]->property("value").toString(), QStringLiteral("second"));

    // The barrier of the newest takes the tap; the first one stays open too.
    clickAt(outside());
    EXPECT_FALSE(first->done);
    EXPECT_FALSE(second->done);

    // The newest is on top: its button is the one under the pointer.
    click("closeButton");
    ASSERT_TRUE(test::runUntil([&] { return second->done; }));
    EXPECT_EQ(second->value->toString(), QStringLiteral("second"));
    EXPECT_FALSE(first->done) << (first->value ? first->value->toString().toStdString() : "none");
    ASSERT_EQ(AppDialogs::openItems().size(), 1);

    // Esc now reaches the first one.
    press(Qt::Key_Escape);
    ASSERT_TRUE(test::runUntil([&] { return first->done; }));
    EXPECT_FALSE(first->value);
}

TEST_F(AppDialogsTest, PressesInsideADialogNeverReachWhatIsBelow)
{
    // A page under the layer whose whole area counts taps.
    QQuickItem *page = makeFromText(R"(
        Rectangle {
            property int taps: 0
            z: -1; width: 390; height: 844
            TapHandler { onTapped: parent.taps++ }
        })");
    ASSERT_NE(page, nullptr);
    // Proves that the page does count a tap in this window. The unchanged 1 at the end then means
    // that the dialogs held the later presses back.
    click(page);
    ASSERT_EQ(page->property("taps").toInt(), 1);

    auto first = open(QStringLiteral("first"));
    auto second = open(QStringLiteral("second"), {.barrierDismissible = false});
    click(find("closeButton")); // the second dialog's button, on top
    ASSERT_TRUE(test::runUntil([&] { return second->done; }));
    clickAt(outside());         // the first dialog's barrier
    EXPECT_EQ(second->value->toString(), QStringLiteral("second"));
    EXPECT_TRUE(test::runUntil([&] { return first->done; }));
    EXPECT_FALSE(first->value);
    EXPECT_EQ(page->property("taps").toInt(), 1);
}

TEST_F(AppDialogsTest, APositionedViewFillsTheLayerAndLetsOutsideTapsThrough)
{
    // This view covers the whole layer and so lies over the barrier. A tap on its blank part has
    // to pass through it to dismiss, unlike one on the blank part of a centred dialog.
    auto shown = open({}, {}, "ProbeDropdown.qml");
    ASSERT_EQ(AppDialogs::openItems().size(), 1);
    EXPECT_EQ(AppDialogs::openItems().front()->size(), QSizeF(390, 844));
    clickAt({300, 600});
    ASSERT_TRUE(test::runUntil([&] { return shown->done; }));
    EXPECT_FALSE(shown->value);

    auto picked = open({}, {}, "ProbeDropdown.qml");
    click("dropdownPanel");
    ASSERT_TRUE(test::runUntil([&] { return picked->done; }));
    EXPECT_EQ(picked->value->toString(), QStringLiteral("picked"));
}

TEST_F(AppDialogsTest, TheLayerGoingAwayDismissesItsDialogs)
{
    auto first = open(QStringLiteral("a"));
    auto second = open(QStringLiteral("b"));
    // Both coroutines are still waiting here. They have to be resumed with no value, or their
    // callers would wait for ever.
    layer.reset();
    ASSERT_TRUE(test::runUntil([&] { return first->done && second->done; }));
    ASSERT_TRUE(second->done);
    EXPECT_FALSE(first->value);
    EXPECT_FALSE(second->value);
    EXPECT_TRUE(AppDialogs::openItems().isEmpty());

    // Without a layer showing is a programming error.
    auto orphan = std::make_shared<Shown>();
    bool threw = false;
    // Takes parameters and captures nothing: arguments are copied into the coroutine frame, while
    // captures stay in the lambda object, which need not live until the coroutine resumes.
    auto run = [](std::shared_ptr<Shown> shown, bool *threw) -> QCoro::Task<void> {
        try {
            QUrl source(probe("ProbeDialog.qml"));
            DialogOptions options;
            co_await AppDialogs::show(std::move(source), QVariantMap(), std::move(options));
        } catch (const std::logic_error &) {
            *threw = true;
        }
        shown->done = true;
    };
    run(orphan, &threw);
    EXPECT_TRUE(test::runUntil([&] { return orphan->done; }));
    EXPECT_TRUE(threw);
}

TEST_F(AppDialogsTest, QmlCallersGetTheValueThroughTheirCallback)
{
    QQuickItem *caller = make(probe("ConfirmCaller.qml"));
    ASSERT_NE(caller, nullptr);
    const QVariantMap fromQml{{QStringLiteral("value"), QStringLiteral("from qml")}};
    const auto resultIs = [caller](const char *expected) {
        return test::runUntil([&] { return caller->property("result").toString() == QLatin1String(expected); });
    };
    // Untyped parameters of a QML function are QVariants to invokeMethod, so the arguments are
    // passed as that type.
    QMetaObject::invokeMethod(caller, "open", Q_ARG(QVariant, probe("ProbeDialog.qml")), Q_ARG(QVariant, fromQml));
    ASSERT_TRUE(test::runUntil([] { return AppDialogs::openItems().size() == 1; }));
    click("closeButton");
    EXPECT_TRUE(resultIs("from qml"));

    QMetaObject::invokeMethod(caller, "open", Q_ARG(QVariant, probe("ProbeDialog.qml")),
                              Q_ARG(QVariant, QVariantMap()));
    ASSERT_TRUE(test::runUntil([] { return AppDialogs::openItems().size() == 1; }));
    press(Qt::Key_Escape);
    // The property still held "from qml" from the first round, so reading "none" shows that the
    // callback ran again for the dismissal.
    EXPECT_TRUE(resultIs("none"));
}

} // namespace
} // namespace movra::shared
