/*
 * Drives the capsule dialog through its cancel, barrier and confirm paths, and the popup card as a
 * plain item inside another view. A coroutine opens the capsule dialog and writes the outcome into
 * a shared record, while the test clicks and runs the event loop until that record is done. Each
 * case must also see the card disappear before the next one opens.
 */
#include "shared/widgets/capsule_confirm_dialog.h"
#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/shared/widgets/widget_window.h"

#include <QColor>

namespace movra::shared {
namespace {

// An empty value is a real answer here, given by cancel and barrier, so a separate flag tells it
// from no answer yet.
struct CapsuleAnswer
{
    bool done = false;
    std::optional<bool> value;
};

// Holds its own share of the answer, so the record stays valid even if the test returns early
// while the dialog is open.
QCoro::Task<void> askCapsule(std::shared_ptr<CapsuleAnswer> answer, QString content)
{
    QVariantMap properties{{QStringLiteral("ticked"), false}};
    CapsuleConfirmDialog::OnConfirm readTick = [](QQuickItem *view) { return view->property("ticked").toBool(); };
    try {
        answer->value = co_await CapsuleConfirmDialog::show(QUrl(content), std::move(properties), std::move(readTick));
    } catch (const std::exception &e) {
        // An exception becomes a test failure, and done is still set below, so the waiting test
        // does not run into its time limit.
        ADD_FAILURE() << e.what();
    }
    answer->done = true;
}

class ConfirmDialogsTest : public test::WidgetWindow
{
};

TEST_F(ConfirmDialogsTest, CapsuleCancelGivesNoneAndConfirmTheCallbacksValue)
{
    const struct
    {
        const char *name;
        const char *tap; // nullptr: the barrier
        bool ticked;
        std::optional<bool> expected;
    } cases[] = {
        {"cancel", "capsuleConfirmCancel", true, std::nullopt},
        {"barrier", nullptr, true, std::nullopt},
        {"confirm, row left", "capsuleConfirmConfirm", false, false},
        {"confirm, row ticked", "capsuleConfirmConfirm", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = std::make_shared<CapsuleAnswer>();
        askCapsule(answer, probe("CheckRowContent.qml"));
        ASSERT_TRUE(test::runUntil([&] { return find("capsuleConfirmDialog") != nullptr; }));
        QQuickItem *card = find("capsuleConfirmDialog");
        EXPECT_EQ(find("capsuleConfirmTitle")->property("text").toString(), QStringLiteral("确定掌握吗？"));
        EXPECT_NEAR(card->width(), window.width() * 0.8, 0.5);
        QQuickItem *content = card->property("content").value<QQuickItem *>();
        ASSERT_NE(content, nullptr);
        // Set on the live content after opening, so confirm has to read the tick at that moment,
        // not the false passed in at the start. Cancel and barrier run with it ticked, to show
        // that the value is then dropped.
        content->setProperty("ticked", c.ticked);
        test::saveScreenshot(window, "capsule-confirm");
        if (c.tap)
            click(c.tap);
        else
            clickAt({5, 5});
        ASSERT_TRUE(test::runUntil([&] { return answer->done; }));
        EXPECT_EQ(answer->value, c.expected);
        // The lookup goes by object name, so a card still closing would be taken for the next
        // case's card.
        ASSERT_TRUE(test::runUntil([&] { return find("capsuleConfirmDialog") == nullptr; }));
    }
}

TEST_F(ConfirmDialogsTest, ThePopupCardServesInsideAnotherViewWithoutTitle)
{
    QQuickItem *holder = makeFromText(R"(
        Column {
            property int confirms: 0
            property int cancels: 0
            y: 100
            ConfirmPopupDialog {
                objectName: "embeddedCard"
                showTitle: false
                message: "发现新版本"
                cancelLabel: "取消"
                confirmLabel: "立即更新"
                dialogHandle: null
                onConfirm: parent.confirms++
                onCancel: parent.cancels++
            }
        })");
    ASSERT_NE(holder, nullptr);
    QQuickItem *card = find(holder, QStringLiteral("embeddedCard"));
    EXPECT_EQ(card->width(), 300);
    EXPECT_FALSE(find(card, QStringLiteral("confirmPopupTitle"))->isVisible());
    // Without the title the message starts at the top inset of 25.
    EXPECT_EQ(find(card, QStringLiteral("confirmPopupMessage"))->y(), 25);
    test::saveScreenshot(window, "confirm-card-embedded");
    // Both buttons are clicked in turn on the same card; the second click counts only because the
    // first left the card in place.
    click(find(card, QStringLiteral("confirmPopupConfirm")));
    click(find(card, QStringLiteral("confirmPopupCancel")));
    EXPECT_EQ(holder->property("confirms").toInt(), 1);
    EXPECT_EQ(holder->property("cancels").toInt(), 1);
    // Still shown: only a card opened as a dialog closes anything.
    EXPECT_TRUE(card->isVisible());
}

} // namespace
} // namespace movra::shared
