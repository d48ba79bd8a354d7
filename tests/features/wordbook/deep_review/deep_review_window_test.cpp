// The deep review page in the application's router against the in-process
// stand-in, logged in, its sounds on the fake player: the counter over the
// first group's board, a matched pair drawn as such, and the top line's
// fill inside its track. Screenshots go to the build folder's screenshots/
// when the platform can draw.

#include "features/wordbook/deep_review/match_game_step.h"
#include "features/wordbook/deep_review/deep_review_page.h"
#include "features/wordbook/deep_review/deep_review_qml.h"

#include "tests/features/wordbook/wordbook_window_test.h"

#include "router/wordbook_params.h"
#include "tools/api_stand_in/deep_review_stand_in.h"

#include <QColor>
#include <QQuickItem>

namespace movra::features::wordbook::deep_review {
namespace {

class DeepReviewWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        showSignedIn([this](QQmlEngine &engine) { registerDeepReviewQml(engine, app); });
    }
    void TearDown() override { returnHome(QStringLiteral("deepReviewPage")); }

    DeepReviewPage *open()
    {
        return openPage<DeepReviewPage>(router::DeepReviewParams::unit(102, 1).toLocation(),
                                        QStringLiteral("deepReviewPage"));
    }
    static MatchGameStep *match(DeepReviewPage *page)
    {
        return qobject_cast<MatchGameStep *>(page->stepObject());
    }
    static QString look(DeepReviewPage *page, bool english, int box)
    {
        MatchGameStep *step = match(page);
        if (!step)
            return {};
        const QVariantList boxes = english ? step->englishBoxes() : step->chineseBoxes();
        return box < boxes.size() ? boxes[box].toMap().value(QStringLiteral("look")).toString() : QString();
    }
};

TEST_F(DeepReviewWindowTest, TheFirstBoardShowsUnderItsCounterAndAMatchedPairStaysMatched)
{
    DeepReviewPage *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(movra::test::runUntil([&] { return match(page) && match(page)->body() == QLatin1String("board"); },
                                      10'000));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("matchEnglishBox2"), 10'000));
    // None of the day's words reviewed yet: nought of the day's total, once
    // the group's answer has set it (0/0 before).
    const QString counter = QStringLiteral("0/%1").arg(tools::kDeepReviewDayWords);
    EXPECT_TRUE(movra::test::runUntil([&] { return page->counter() == counter; }, 10'000)) << page->counter().toStdString();
    scene.screenshotEverySize(QStringLiteral(MOVRA_DEEP_REVIEW_SCREENSHOT_DIR), QStringLiteral("deep-review-board"));

    // The stand-in sets a board's Chinese boxes in the opposite order.
    scene.tap(QStringLiteral("matchEnglishBox0"));
    EXPECT_TRUE(movra::test::runUntil([&] { return look(page, true, 0) == QLatin1String("selected"); }, 10'000));
    scene.tap(QStringLiteral("matchChineseBox2"));
    EXPECT_TRUE(movra::test::runUntil([&] { return look(page, true, 0) == QLatin1String("matched"); }, 10'000));
    EXPECT_EQ(look(page, false, 2), QStringLiteral("matched"));
    EXPECT_EQ(look(page, true, 1), QStringLiteral("plain"));
    scene.screenshot(QStringLiteral(MOVRA_DEEP_REVIEW_SCREENSHOT_DIR), QStringLiteral("deep-review-board-matched"));

    // The fill is the page's share of the track, kept inside it.
    QQuickItem *line = scene.find(QStringLiteral("deepReviewTopLine"));
    QQuickItem *track = scene.find(QStringLiteral("deepReviewTrack"));
    QQuickItem *fill = scene.find(QStringLiteral("deepReviewFill"));
    ASSERT_TRUE(line && track && fill);
    ASSERT_GT(track->width(), 0);
    EXPECT_DOUBLE_EQ(fill->width(), track->width() * page->fill() / 100.0);
    const struct
    {
        int fill;
        double share;
    } cases[] = {{-5, 0}, {0, 0}, {42, 0.42}, {100, 1}, {150, 1}};
    for (const auto &c : cases) {
        line->setProperty("fill", c.fill);
        EXPECT_DOUBLE_EQ(fill->width(), track->width() * c.share) << c.fill;
        EXPECT_EQ(fill->isVisible(), c.share > 0) << c.fill;
    }
    // The track stands apart from the card it lies on.
    QQuickItem *card = scene.find(QStringLiteral("deepReviewCard"));
    ASSERT_TRUE(card);
    EXPECT_NE(track->property("color").value<QColor>(), card->property("color").value<QColor>());
}

} // namespace
} // namespace movra::features::wordbook::deep_review
