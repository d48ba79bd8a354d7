// The review method page from its route (logged in), with and without a
// static host; the review-again dialog's four ways out; the review-logic
// capsule taken at its edges. Screenshots go to the build folder's
// screenshots/.

#include "features/wordbook/review_method/review_method_page.h"
#include "features/wordbook/review_method/review_method_qml.h"
#include "features/wordbook/review_method/review_popup.h"

#include "tests/support/arrival.h"
#include "tests/features/wordbook/wordbook_window_test.h"
#include "features/wordbook/word_kit/presentation/widgets/word_kit_qml.h"

#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "shared/widgets/app_dialogs.h"

#include <QDateTime>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <memory>

namespace movra::features::wordbook::review_method {
namespace {

// Shows the review method page, the review-again dialog and the logic capsule in one signed-in
// window on a fake clock. The page is opened through the router and the dialog through its own
// show call, while the capsule is created from inline QML and placed over the window's content.
// The static host override and the first-use guide outlive a single test, so the tear-down resets
// them, and it drops the capsule before leaving the page.
class ReviewMethodViewsTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        runOnFakeClock(QDateTime::currentMSecsSinceEpoch());
        showSignedIn(
            [](QQmlEngine &engine) {
                registerWordKitQml(engine);
                registerReviewMethodQml(engine);
            },
            wordbook::test::WindowSound::none);
    }
    void TearDown() override
    {
        // Dropped first, while the window whose content item is its visual parent still stands.
        button.reset();
        ReviewMethodPage::setStaticHostForTests(std::nullopt);
        router().go(QStringLiteral("/wordbook"));
        scene.waitGone(QStringLiteral("reviewMethodPage"));
        movra::test::processPending();
        FirstUseGuideController::resetForTests();
    }

    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_REVIEW_METHOD_SCREENSHOT_DIR), name,
                                  [] { movra::test::processPending(); });
    }
    // Takes scene coordinates and rounds them to whole pixels. The wait comes first so that a page
    // still moving into place does not shift the target under the click. A failed ASSERT leaves
    // only this helper: no click is sent and the caller goes on to its next check.
    void clickAt(QPointF scenePoint)
    {
        ASSERT_TRUE(movra::test::waitUntilArrived(scene.window.contentItem()));
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scenePoint.toPoint());
        movra::test::processPending();
    }

    // The owner of the capsule; setting its parent item only places it in the scene and does not
    // pass on ownership.
    std::unique_ptr<QQuickItem> button;
};

TEST_F(ReviewMethodViewsTest, TheMethodPageShowsTheHostsTwoPicturesOrNone)
{
    const struct
    {
        const char *name;
        QString host;
        QStringList pictures;
    } cases[] = {
        {"no host", QString(), {}},
        {"host", QStringLiteral("https://static.example/"),
         {QStringLiteral("https://static.example/app/static/aibihaosi-show1.png"),
          QStringLiteral("https://static.example/app/static/aibihaosi-show2.png")}},
        {"http host", QStringLiteral("http://static.example"),
         {QStringLiteral("https://static.example/app/static/aibihaosi-show1.png"),
          QStringLiteral("https://static.example/app/static/aibihaosi-show2.png")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the push, so the page is opened with this case's host.
        ReviewMethodPage::setStaticHostForTests(c.host);
        // Held and not awaited, because the checks below need the page open.
        auto opening = ReviewMethodPage::push(router());
        ASSERT_TRUE(scene.waitFor(QStringLiteral("reviewMethodPage"), 10'000));
        EXPECT_EQ(router().currentMatchedLocation(), ReviewMethodPage::path());
        EXPECT_EQ(scene.textOf(QStringLiteral("navBarTitle")), QStringLiteral("复习逻辑"));
        QStringList shown;
        ASSERT_TRUE(movra::test::runUntil([&] {
            // The lambda runs again on each poll, so without the clear the pictures of earlier
            // polls would add up and the sizes could stop matching.
            shown.clear();
            for (QQuickItem *picture : scene.findAll(QStringLiteral("reviewMethodPicture")))
                shown << picture->property("url").toString();
            return shown.size() == c.pictures.size();
        }));
        EXPECT_EQ(shown, c.pictures);
        if (c.pictures.isEmpty())
            shoot(QStringLiteral("review-method-no-host"));
        router().pop();
        // The next case looks the page up by the same object name, so the old one has to be gone
        // or it could be found instead.
        ASSERT_TRUE(scene.waitGone(QStringLiteral("reviewMethodPage"), 10'000));
        EXPECT_EQ(router().currentMatchedLocation(), QStringLiteral("/wordbook"));
    }
}

// Each way is the object name of a button to tap, except "outside", which stands for a click
// beside the dialog.
TEST_F(ReviewMethodViewsTest, OnlyPractisingAgainAnswersTrue)
{
    const struct
    {
        const char *way;
        bool answer;
    } cases[] = {{"reviewPopupConfirm", true}, {"reviewPopupCancel", false}, {"reviewPopupClose", false},
                 {"outside", false}};
    // Only the first pass takes the screenshots, as the dialog reads the same in every case.
    bool shot = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        // The task is kept and awaited only after the dialog has been dismissed; awaiting it here
        // would wait for an answer that nobody has given yet.
        auto showing = ReviewPopup::show();
        ASSERT_TRUE(scene.waitFor(QStringLiteral("reviewPopup")));
        EXPECT_EQ(scene.textOf(QStringLiteral("reviewPopupTitle")), QStringLiteral("温馨提示"));
        EXPECT_EQ(scene.textOf(QStringLiteral("reviewPopupMessage")), QStringLiteral("您已完成复习，是否再次巩固练习。"));
        if (!shot) {
            shoot(QStringLiteral("review-popup"));
            shot = true;
        }
        if (QLatin1String(c.way) == QLatin1String("outside")) {
            // The dialog exists by now but may not be laid out, so its height is awaited before a
            // point is counted as outside it.
            ASSERT_TRUE(movra::test::runUntil([&] { return scene.find(QStringLiteral("reviewPopup"))->height() > 0; }));
            clickAt({4, 4});
        } else {
            scene.tap(QString::fromLatin1(c.way));
        }
        // The next pass opens the same dialog again, so the list of open ones has to be empty
        // first.
        ASSERT_TRUE(movra::test::runUntil([] { return shared::AppDialogs::openItems().isEmpty(); }));
        EXPECT_EQ(movra::test::await(std::move(showing)), c.answer);
    }
}

TEST_F(ReviewMethodViewsTest, TheLogicCapsuleTakesTapsUpToItsEdges)
{
    QQmlComponent component(&scene.engine);
    // The inline wrapper counts the tapped signals in a property the test can read. Its import
    // resolves only because the set-up registered the module on this engine.
    component.setData("import QtQuick\nimport Movra.Features.Wordbook.ReviewMethod\n"
                      "PlanReviewReviewLogicButton { property int taps: 0; x: 40; y: 120; onTapped: taps++ }",
                      QUrl());
    // Both a failed creation and a root that is not an item end as null here, and the assertion
    // then prints the component's errors.
    button.reset(qobject_cast<QQuickItem *>(component.create()));
    ASSERT_TRUE(button) << component.errorString().toStdString();
    button->setParentItem(scene.window.contentItem());
    // Lifts the capsule above its siblings in the window, so that the clicks reach it and not the
    // page behind.
    button->setZ(100);
    // Until the width is known the edge points below would be meaningless, and the frame is waited
    // for only after that.
    ASSERT_TRUE(movra::test::runUntil([&] { return button->width() > 0 && scene.waitForFrame(); }));
    const qreal w = button->width();
    const qreal h = button->height();
    // The middle of each side, one pixel in, leaving out the corners. A capsule 80 by 30 would be
    // clicked at (1, 15), (79, 15), (40, 1) and (40, 29).
    const QPointF inside[] = {{1, h / 2}, {w - 1, h / 2}, {w / 2, 1}, {w / 2, h - 1}};
    int expected = 0;
    for (const QPointF &point : inside) {
        clickAt(button->mapToScene(point));
        // The count runs on across the points, so a missed tap and a doubled one both fail, at the
        // point where they happen.
        EXPECT_EQ(button->property("taps").toInt(), ++expected) << point.x() << "," << point.y();
    }
    // Three pixels past the right edge, where the count has to stay at the 4 reached above.
    clickAt(button->mapToScene({w + 3, h / 2}));
    EXPECT_EQ(button->property("taps").toInt(), expected) << "outside the capsule";
    scene.screenshot(QStringLiteral(MOVRA_REVIEW_METHOD_SCREENSHOT_DIR), QStringLiteral("review-logic-button"));
}

} // namespace
} // namespace movra::features::wordbook::review_method
