/*
 * Checks where the guide card is placed and how anchors are kept for the items it points at. The
 * placement test passes a target rectangle and a window size to guideCardPlacement and compares
 * the whole result. The anchor tests register QQuickItems under WordbookGuideTarget keys and read
 * them back with keyFor, while the fixture holds back the steps given to core::NextFrame. A change
 * to the anchors only schedules the changed signal, so its count moves once frame() has run.
 */
#include "features/wordbook/word_kit/presentation/widgets/guide/guide_anchors.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/guide_placement.h"

#include "core/keyboard/next_frame.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>

namespace movra::features::wordbook {
namespace {

// The card keeps 16 from the target and from the window's sides, and is 420 wide or the window's
// width less 32, whichever is smaller. With a target 50 high in a window 800 high, y 600 puts the
// card above it, 800 - 600 + 16 = 216 from the bottom, and y 100 puts it below, at 100 + 50 + 16 =
// 166.
TEST(GuideCardPlacement, TheCardGoesWhereThereIsMoreRoomAndStaysInsideTheWindow)
{
    const struct
    {
        const char *what;
        QRectF target;
        double width, height;
        // The last two values are the distances from the top and from the bottom. A target at y
        // 900 would give a bottom of 800 - 900 + 16 = -84 and 0 is expected, while the top of -200
        // + 40 + 16 = -144 is expected as it is.
        GuideCardPlacement expected;
    } cases[] = {
        {"target low: card above", {100, 600, 200, 50}, 800, 800, {true, 420, 0, 0, 0, 216}},
        {"target high: card below", {100, 100, 200, 50}, 800, 800, {false, 420, 0, 0, 166, 0}},
        {"narrow window: W - 32 at 16", {300, 100, 60, 40}, 400, 800, {false, 368, 16, 16, 156, 0}},
        {"narrow window, target at the left", {0, 100, 60, 40}, 451, 800, {false, 419, 16, 16, 156, 0}},
        {"centred under a wide target", {400, 100, 200, 40}, 1280, 720, {false, 420, 290, 570, 156, 0}},
        {"clamped at the right", {1200, 600, 70, 40}, 1280, 720, {true, 420, 844, 16, 0, 136}},
        {"clamped at the left", {0, 600, 40, 40}, 1280, 720, {true, 420, 16, 844, 0, 136}},
        {"target below the window's end", {100, 900, 100, 40}, 800, 800, {true, 420, 0, 0, 0, 0}},
        {"below, never past the window", {100, -200, 100, 40}, 800, 800, {false, 420, 0, 0, -144, 0}},
    };
    // Taken by value, because the expectation is completed inside the loop.
    for (auto c : cases) {
        // Centre the expectation's left where the case leaves it open.
        if (c.expected.left == 0 && c.expected.right == 0) {
            // For a target centred at 200 in a window 800 wide, 200 - 210 = -10 is raised to 16,
            // which leaves 800 - 16 - 420 = 364 on the right.
            c.expected.left = std::clamp(c.target.center().x() - c.expected.cardWidth / 2, 16.0,
                                         c.width - c.expected.cardWidth - 16);
            c.expected.right = c.width - c.expected.left - c.expected.cardWidth;
        }
        EXPECT_EQ(guideCardPlacement(c.target, c.width, c.height), c.expected) << c.what;
    }
}

class GuideAnchorsFrames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::NextFrame::setScheduler([this](std::function<void()> step) { steps.push_back(std::move(step)); });
    }
    // The scheduler's lambda holds this fixture, so it has to be replaced before the fixture goes
    // away.
    void TearDown() override { core::NextFrame::setScheduler({}); }
    void frame()
    {
        std::deque<std::function<void()>> due;
        // Swapped out first, so a step that schedules another one adds it to the next frame and
        // not to the queue being walked.
        due.swap(steps);
        for (auto &step : due)
            step();
    }

    std::deque<std::function<void()>> steps;
};

TEST_F(GuideAnchorsFrames, AnOlderAnchorNeverRemovesANewerOne)
{
    GuideAnchors anchors;
    QQuickItem older;
    QQuickItem newer;
    anchors.registerAnchor(WordbookGuideTarget::study, &older);
    anchors.registerAnchor(WordbookGuideTarget::study, &newer);
    // The newer item has already taken the place, so an unregister naming the older one must not
    // clear it.
    anchors.unregisterAnchor(WordbookGuideTarget::study, &older);
    EXPECT_EQ(anchors.keyFor(WordbookGuideTarget::study), &newer);
    anchors.unregisterAnchor(WordbookGuideTarget::study, &newer);
    EXPECT_EQ(anchors.keyFor(WordbookGuideTarget::study), nullptr);
    // Another target's anchor is left alone.
    anchors.registerAnchor(WordbookGuideTarget::review, &older);
    anchors.unregisterAnchor(WordbookGuideTarget::textbook, &older);
    EXPECT_EQ(anchors.keyFor(WordbookGuideTarget::review), &older);
}

TEST_F(GuideAnchorsFrames, ChangesInOneFrameAreToldOnceAfterIt)
{
    GuideAnchors anchors;
    QSignalSpy changed(&anchors, &GuideAnchors::changed);
    QQuickItem a;
    QQuickItem b;
    anchors.registerAnchor(WordbookGuideTarget::textbook, &a);
    anchors.registerAnchor(WordbookGuideTarget::study, &b);
    anchors.unregisterAnchor(WordbookGuideTarget::study, &b);
    EXPECT_EQ(changed.count(), 0);
    frame();
    EXPECT_EQ(changed.count(), 1);
    // An unregister that removes nothing tells nothing.
    anchors.unregisterAnchor(WordbookGuideTarget::textbook, &b);
    frame();
    EXPECT_EQ(changed.count(), 1);
    // Disposed before the frame ends: nothing is told.
    anchors.registerAnchor(WordbookGuideTarget::review, &b);
    // The step for this registration is already queued, so it still runs in frame() and must stay
    // silent.
    anchors.dispose();
    frame();
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(GuideAnchorsFrames, AnAnchorThatIsGoneIsNotBuilt)
{
    GuideAnchors anchors;
    auto item = std::make_unique<QQuickItem>();
    anchors.registerAnchor(WordbookGuideTarget::learningSteps, item.get());
    EXPECT_EQ(anchors.keyFor(WordbookGuideTarget::learningSteps), item.get());
    // Not in a window: registered but not built.
    EXPECT_FALSE(anchors.allBuilt(FirstUseGuideKind::learning));
    item.reset();
    EXPECT_EQ(anchors.keyFor(WordbookGuideTarget::learningSteps), nullptr);
}

} // namespace
} // namespace movra::features::wordbook
