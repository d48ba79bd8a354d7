/*
 * Opens the confirm popup from C++ and from QML and checks its answers, default texts, layout and
 * closing rules. The C++ tests start a coroutine that stores the answer in a shared record, wait
 * for the card to be visible, click, and run the event loop until the record is done. The QML test
 * reads the outcome from a property of its calling item instead. Items are found by object name in
 * the one window, so a card has to be gone before another is opened.
 */
#include "shared/widgets/confirm_popup_dialog.h"

#include "shared/widgets/app_dialogs.h"
#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/shared/widgets/widget_window.h"

#include <QColor>

namespace movra::shared {
namespace {

// Closing from outside leaves the answer empty, just as before any answer; done tells the two
// apart.
struct Asked
{
    bool done = false;
    std::optional<bool> answer;
};

QCoro::Task<void> ask(std::shared_ptr<Asked> asked, QString title, QString message, ConfirmOptions options)
{
    asked->answer = co_await ConfirmPopupDialog::show(std::move(title), std::move(message), std::move(options));
    asked->done = true;
}

class ConfirmPopupDialogTest : public test::WidgetWindow
{
protected:
    // Returns while the dialog is still open: the coroutine is waiting for the answer and shares
    // the record with the caller.
    std::shared_ptr<Asked> open(QString title, QString message, ConfirmOptions options = {})
    {
        auto asked = std::make_shared<Asked>();
        ask(asked, std::move(title), std::move(message), std::move(options));
        EXPECT_TRUE(test::runUntil([this] { return card() != nullptr; }));
        return asked;
    }
    // Counts a hidden card as absent, so waiting for it means waiting until it can be clicked.
    QQuickItem *card() const
    {
        QQuickItem *item = find("confirmPopupDialog");
        return item && item->isVisible() ? item : nullptr;
    }
    QString text(const char *name) const
    {
        // A missing item gives a text no label uses, so the comparison fails readably instead of
        // crashing on null.
        QQuickItem *item = find(name);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
};

TEST_F(ConfirmPopupDialogTest, ConfirmCancelAndOutsideGiveTrueFalseAndNone)
{
    const struct
    {
        const char *name;
        bool barrierDismissible;
        const char *tap; // nullptr: outside the card
        std::optional<bool> expected;
        // False where the click must leave the dialog open; the answer then has to be still empty.
        bool closes;
    } cases[] = {
        {"confirm", true, "confirmPopupConfirm", true, true},
        {"cancel", true, "confirmPopupCancel", false, true},
        {"outside, dismissible", true, nullptr, std::nullopt, true},
        {"outside, not dismissible", false, nullptr, std::nullopt, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto asked = open(QStringLiteral("登录提示"), QStringLiteral("登录后才可使用功能，是否登录？"),
                          {.cancelLabel = QStringLiteral("取消"), .confirmLabel = QStringLiteral("去登录"),
                           .barrierDismissible = c.barrierDismissible});
        ASSERT_NE(card(), nullptr);
        if (c.tap)
            click(c.tap);
        else
            clickAt({10, 10});
        if (c.closes) {
            ASSERT_TRUE(test::runUntil([&] { return asked->done; }));
        }
        EXPECT_EQ(asked->done, c.closes);
        EXPECT_EQ(asked->answer, c.expected);
        // The dialog that ignored the outside click must still work: confirm answers true, and the
        // card is gone before the next case.
        if (!asked->done) {
            click("confirmPopupConfirm");
            ASSERT_TRUE(test::runUntil([&] { return asked->done; }));
            EXPECT_EQ(asked->answer, true);
        }
        EXPECT_TRUE(test::runUntil([&] { return find("confirmPopupDialog") == nullptr; }));
    }
}

TEST_F(ConfirmPopupDialogTest, ShowsTheTextsWithDefaultsAndTheBackKeyRule)
{
    // The title is empty and no cancel label is given, so the defaults checked below fill in.
    auto asked = open({}, QStringLiteral("确认要退出登录吗？"),
                      {.confirmLabel = QStringLiteral("确认"), .canPop = false});
    EXPECT_EQ(text("confirmPopupTitle"), QStringLiteral("提示"));
    EXPECT_EQ(text("confirmPopupMessage"), QStringLiteral("确认要退出登录吗？"));
    EXPECT_EQ(find("confirmPopupCancel")->property("label").toString(), QStringLiteral("关闭"));
    EXPECT_EQ(find("confirmPopupConfirm")->property("label").toString(), QStringLiteral("确认"));
    test::saveScreenshot(window, "confirm_popup_dialog");

    // With canPop false the back key leaves the question open, yet the cancel button still answers
    // it.
    press(Qt::Key_Escape);
    EXPECT_FALSE(asked->done);
    click("confirmPopupCancel");
    ASSERT_TRUE(test::runUntil([&] { return asked->done; }));
    EXPECT_EQ(asked->answer, false);
}

TEST_F(ConfirmPopupDialogTest, CardWidthAndTheSingleButtonLayout)
{
    const QString longMessage = QStringLiteral("计划学习和计划复习数据，清空后将无法撤销，是否确定清空？"
                                               "计划学习和计划复习数据，清空后将无法撤销，是否确定清空？");
    auto wide = open(QStringLiteral("是否清空学习数据"), longMessage);
    EXPECT_DOUBLE_EQ(card()->width(), 300);
    QQuickItem *message = find("confirmPopupMessage");
    // Taller than two font sizes, so the long message has wrapped instead of running on in one
    // line.
    EXPECT_GT(message->height(), 2 * message->property("font").value<QFont>().pixelSize());
    click("confirmPopupConfirm");
    // The answer alone is not enough: open() waits for a visible card, and the old one, if still
    // closing, would satisfy it at once.
    ASSERT_TRUE(test::runUntil([&] { return wide->done && find("confirmPopupDialog") == nullptr; }));

    auto fixed = open(QStringLiteral("退出提示"), QStringLiteral("短"),
                      {.showCancel = false, .width = 260, .messageFontSize = 18,
                       .confirmColor = QColor(QStringLiteral("#112233"))});
    EXPECT_DOUBLE_EQ(card()->width(), 260);
    EXPECT_FALSE(find("confirmPopupCancel")->isVisible());
    // With cancel hidden the remaining button takes the full card width of 260.
    EXPECT_DOUBLE_EQ(find("confirmPopupConfirm")->width(), 260);
    EXPECT_EQ(find("confirmPopupConfirm")->property("labelColor").value<QColor>(), QColor(QStringLiteral("#112233")));
    EXPECT_EQ(find("confirmPopupMessage")->property("font").value<QFont>().pixelSize(), 18);
    test::saveScreenshot(window, "confirm_popup_single");
    click("confirmPopupConfirm");
    ASSERT_TRUE(test::runUntil([&] { return fixed->done; }));
    EXPECT_EQ(fixed->answer, true);
}

// The result property shows true, false, none for a click outside, or pending while the question
// is open. An empty option map uses the defaults, so the third case also shows that a click
// outside closes the dialog unless told otherwise.
TEST_F(ConfirmPopupDialogTest, QmlCallersGetTrueFalseOrUndefined)
{
    QQuickItem *caller = make(probe("ConfirmCaller.qml"));
    ASSERT_NE(caller, nullptr);
    const struct
    {
        QVariantMap options;
        const char *tap;
        const char *expected;
    } cases[] = {
        {{{QStringLiteral("title"), QStringLiteral("确认注销")}}, "confirmPopupConfirm", "true"},
        {{}, "confirmPopupCancel", "false"},
        {{}, nullptr, "none"},
        {{{QStringLiteral("barrierDismissible"), false}}, nullptr, "pending"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        QMetaObject::invokeMethod(caller, "confirm", Q_ARG(QVariant, c.options));
        ASSERT_TRUE(test::runUntil([this] { return card() != nullptr; }));
        if (c.options.contains(QStringLiteral("title"))) {
            EXPECT_EQ(text("confirmPopupTitle"), QStringLiteral("确认注销"));
        }
        if (c.tap)
            click(c.tap);
        else
            clickAt({10, 10});
        const QString expected = QString::fromLatin1(c.expected);
        if (expected == QLatin1String("pending")) {
            EXPECT_EQ(caller->property("result").toString(), expected);
            // Closes the dialog the outside click left open; otherwise the wait for its removal
            // would fail.
            click("confirmPopupCancel");
        } else {
            // The result arrives through the event loop, so it is polled. The cases expect
            // different strings, so a value left by the one before cannot end the wait.
            EXPECT_TRUE(test::runUntil([&] { return caller->property("result").toString() == expected; }))
                << caller->property("result").toString().toStdString();
        }
        ASSERT_TRUE(test::runUntil([&] { return find("confirmPopupDialog") == nullptr; }));
    }
}

} // namespace
} // namespace movra::shared
