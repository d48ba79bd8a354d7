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
    // The page once its first board is drawn, or nullptr with a failure.
    DeepReviewPage *openBoard()
    {
        DeepReviewPage *page = open();
        const bool board = page && movra::test::runUntil(
                                       [&] { return match(page) && match(page)->body() == QLatin1String("board"); },
                                       10'000);
        if (!board || !scene.waitFor(QStringLiteral("matchEnglishBox2"), 10'000)) {
            ADD_FAILURE() << "no board";
            return nullptr;
        }
        return page;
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
    DeepReviewPage *page = openBoard();
    ASSERT_TRUE(page);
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

// At each window size a wrong pair comes back unselected with nothing
// matched, and a right pair matches: the boxes take taps in each layout.
TEST_F(DeepReviewWindowTest, EachSizeTakesAWrongPairAndARightOne)
{
    DeepReviewPage *page = openBoard();
    ASSERT_TRUE(page);
    const auto plain = [&] {
        for (int box = 0; box < 3; ++box) {
            if (look(page, true, box) != QLatin1String("plain") || look(page, false, box) != QLatin1String("plain"))
                return false;
        }
        return true;
    };
    const auto select = [&](int box) {
        return scene.tapUntil(QStringLiteral("matchEnglishBox%1").arg(box), 0,
                              [&] { return look(page, true, box) == QLatin1String("selected"); });
    };
    for (const auto &size : movra::test::kSceneWindowSizes) {
        SCOPED_TRACE(size.name);
        scene.resize(size.size);
        ASSERT_TRUE(scene.waitForFrame());
        ASSERT_TRUE(select(0));
        // The stand-in sets a board's Chinese boxes in the opposite order.
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("matchChineseBox0"), 0, plain));
    }
    // The board's third match brings what follows it, so two are made here.
    for (int box = 0; box < 2; ++box) {
        SCOPED_TRACE(movra::test::kSceneWindowSizes[box].name);
        scene.resize(movra::test::kSceneWindowSizes[box].size);
        ASSERT_TRUE(scene.waitForFrame());
        ASSERT_TRUE(select(box));
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("matchChineseBox%1").arg(2 - box), 0,
                                   [&] { return look(page, true, box) == QLatin1String("matched"); }));
        EXPECT_EQ(look(page, false, 2 - box), QStringLiteral("matched"));
        if (!players.empty())
            players.back()->finish();
        movra::test::processPending();
    }
}

} // namespace
} // namespace movra::features::wordbook::deep_review
