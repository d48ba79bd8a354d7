// The name dialogs of own books and of the photo-reading library in a
// window: trimmed names, the blank refusal, the ways to close, the layouts.

#include "features/wordbook/my_book/presentation/widgets/add_book_modal.h"
#include "features/wordbook/my_book/presentation/pages/my_book_qml.h"
#include "features/wordbook/photo_reading_library/add_book_modal.h"

#include "core/toast/app_toast.h"
#include "tests/shared/widgets/sentences/sentence_views_fixture.h"

namespace movra::features::wordbook::my_book {
namespace {

// Each test starts a dialog as a task, drives it with clicks and keys through the helpers below,
// then reads the name the task gives back. The toast queue is reached through static calls and is
// shared by the tests, so it is reset on both sides of each one.
class AddBookModalTest : public test::WidgetWindow
{
protected:
    void SetUp() override
    {
        registerMyBookQml(engine);
        WidgetWindow::SetUp();
        core::AppToast::resetForTests();
    }
    void TearDown() override
    {
        core::AppToast::resetForTests();
        WidgetWindow::TearDown();
    }
    QStringList toasts() const
    {
        QStringList messages;
        for (const core::ToastRequest &request : core::AppToast::pending())
            messages << request.message;
        return messages;
    }
    // Searches the dialog that is open now, so call it after waitOpen(). Look items up again after
    // a reopen: each show brings its own dialog.
    QQuickItem *part(const char *name) { return WidgetWindow::find(test::openDialog(), QString::fromLatin1(name)); }
    bool waitOpen() { return test::runUntil([] { return test::openDialog() != nullptr; }); }
    bool waitClosed() { return test::runUntil([] { return test::openDialog() == nullptr; }); }
    // Types at the end of what the field already holds. The ASSERT leaves just this helper, so the
    // calling test goes on after a missing field. Text has to be Latin-1, because each character
    // is sent through toLatin1().
    void type(const QString &text)
    {
        QQuickItem *field = part("addBookField");
        ASSERT_NE(field, nullptr);
        field->forceActiveFocus();
        // One key click per character makes the field apply its length limit as it does for a
        // user; setting the text property would not test typing.
        for (const QChar c : text)
            QTest::keyClick(&window, c.toLatin1());
        test::processPending();
    }
    // Sets no hint, which is why the first test expects kDefaultHint as the placeholder.
    static AddBookModal::Options bookOptions(QString initialName = {})
    {
        return {.title = QStringLiteral("词书名称"), .initialName = std::move(initialName)};
    }
};

TEST_F(AddBookModalTest, AConfirmedNameComesBackTrimmedAndABlankOneIsRefused)
{
    struct Case
    {
        const char *name;
        QString initial;
        QString typed;
        std::optional<QString> result; // none: refused, the dialog stays open
    };
    // The first name is exactly ten characters long (2 + 6 + 2), so the limit cuts nothing and the
    // lost blanks come from trimming alone. The third types eleven letters, and the "k" is
    // dropped.
    const Case cases[] = {
        {"blanks around a name are dropped", {}, QStringLiteral("  Unit 1  "), QStringLiteral("Unit 1")},
        {"an unchanged name comes back as it is", QStringLiteral("My words"), {}, QStringLiteral("My words")},
        {"typing stops at ten characters", {}, QStringLiteral("abcdefghijk"), QStringLiteral("abcdefghij")},
        {"spaces only", {}, QStringLiteral("   "), std::nullopt},
        {"nothing typed", {}, {}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The checks below compare the whole list of toasts, so a refusal of an earlier case must
        // not be left in it.
        core::AppToast::resetForTests();
        // The task is kept, not awaited: it ends when the dialog is answered, and the answer comes
        // from the clicks below.
        auto shown = test::startTask(AddBookModal::show(bookOptions(c.initial)));
        ASSERT_TRUE(waitOpen());
        EXPECT_EQ(test::prop(part("addBookTitle"), "text").toString(), QStringLiteral("词书名称"));
        EXPECT_EQ(test::prop(part("addBookField"), "placeholderText").toString(), AddBookModal::kDefaultHint);
        type(c.typed);
        click(part("addBookConfirm"));
        if (c.result) {
            EXPECT_EQ(shown.result(), c.result);
            EXPECT_TRUE(toasts().isEmpty());
        } else {
            EXPECT_EQ(toasts(), QStringList{QStringLiteral("请输入词本名称")});
            EXPECT_FALSE(shown.done());
            // A refused dialog is still open. Without this cancel waitClosed() would fail, and the
            // task would have no result to read.
            click(part("addBookCancel"));
            EXPECT_EQ(shown.result(), std::nullopt);
        }
        // The next case must not start while this dialog is still there: waitOpen() would accept
        // the old one and part() would search it.
        ASSERT_TRUE(waitClosed());
    }
}

TEST_F(AddBookModalTest, EveryOtherWayOutGivesNothing)
{
    // The lambdas look their button up when they run, since no dialog is open while the array is
    // built. The last way clicks a bare point near the window's top left corner instead of a named
    // part.
    const std::function<void()> ways[] = {
        [this] { click(part("addBookCancel")); },
        [this] { click(part("addBookClose")); },
        [this] { clickAt(QPointF(5, 5)); },
    };
    for (const auto &leave : ways) {
        // Starting from "Old" and typing "New" shows that neither the first name nor the edited
        // one is returned when the dialog is left.
        auto shown = test::startTask(AddBookModal::show(bookOptions(QStringLiteral("Old"))));
        ASSERT_TRUE(waitOpen());
        type(QStringLiteral("New"));
        leave();
        EXPECT_EQ(shown.result(), std::nullopt);
        ASSERT_TRUE(waitClosed());
    }
}

TEST_F(AddBookModalTest, TheUnitLayoutHasOnlyItsConfirmButton)
{
    auto shown = test::startTask(AddUnitModal::show());
    ASSERT_TRUE(waitOpen());
    EXPECT_EQ(test::prop(part("addBookTitle"), "text").toString(), QStringLiteral("新增单元"));
    EXPECT_EQ(test::prop(part("addBookField"), "placeholderText").toString(), QStringLiteral("请输入词本单元标题"));
    // Both buttons of the book layout still exist here and are merely hidden, so the lookup gives
    // an item to ask for its visibility.
    EXPECT_FALSE(part("addBookCancel")->isVisible());
    EXPECT_FALSE(part("addBookConfirm")->isVisible());
    ASSERT_TRUE(part("addUnitConfirm")->isVisible());
    type(QStringLiteral(" Unit 3"));
    click(part("addUnitConfirm"));
    EXPECT_EQ(shown.result(), QStringLiteral("Unit 3"));
}

TEST_F(AddBookModalTest, ThePhotoLibraryRenamesWithTheCurrentNameInTheInput)
{
    // The namespace is spelled out because a plain AddBookModal means the own books' dialog here.
    // The part names are the same in both, so the helpers work unchanged.
    auto shown = test::startTask(photo_reading_library::AddBookModal::show(QStringLiteral("English 3")));
    ASSERT_TRUE(waitOpen());
    EXPECT_EQ(test::prop(part("addBookTitle"), "text").toString(), QStringLiteral("修改教材名称"));
    EXPECT_EQ(test::prop(part("addBookField"), "text").toString(), QStringLiteral("English 3"));
    // The keys go behind the nine characters of "English 3". The "A" makes ten, and the blank
    // after it is gone from the result.
    type(QStringLiteral("A "));
    click(part("addBookConfirm"));
    EXPECT_EQ(shown.result(), QStringLiteral("English 3A"));
}

} // namespace
} // namespace movra::features::wordbook::my_book
