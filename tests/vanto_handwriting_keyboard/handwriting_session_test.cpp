/*
 * Follows a drawing from pen to typed text: the controller stores the strokes, the session waits
 * for a pause after the pen lifts, asks the recognizer and emits the text. The fake clock moves
 * the pause forward and the scripted host decides when an answer arrives, so the tests can place a
 * new stroke, a reset or a dispose exactly between two steps. The end of the file checks the
 * controller's snapshots, the key repeater and the stroke painting on their own.
 */
#include "platform/async/clock.h"
#include "tests/support/await_task.h"
#include "tests/vanto_handwriting_keyboard/fake_handwriting_host.h"
#include "vanto_handwriting_keyboard/src/recognition/ml_kit_handwriting_recognition.h"
#include "vanto_handwriting_keyboard/src/session/handwriting_controller.h"
#include "vanto_handwriting_keyboard/src/session/handwriting_session.h"
#include "vanto_handwriting_keyboard/src/widgets/handwriting_painter.h"
#include "vanto_handwriting_keyboard/src/widgets/pad_key_repeater.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <gtest/gtest.h>

namespace movra::handwriting {
namespace {

using Phase = HandwritingModelPhase;
using platform::Millis;
using test::FakeHandwritingHost;

FakeHandwritingHost::Answer heldAnswer()
{
    return {.kind = FakeHandwritingHost::Answer::hold};
}

class HandwritingSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The capital letter is deliberate input: the session emits cat, so the tests also see
        // that the text has been normalized.
        host.scripts["recognize"] = [](const QVariantList &) {
            return FakeHandwritingHost::value(QVariantList{test::candidateRecord("Cat", 0.9)});
        };
    }
    // A session whose model is ready.
    std::unique_ptr<HandwritingSession> readySession()
    {
        auto session = std::make_unique<HandwritingSession>(HandwritingOptions{},
                                                            std::make_shared<MlKitHandwritingRecognition>());
        movra::test::await(session->prepareModel());
        EXPECT_EQ(session->phase(), Phase::ready);
        // Connected after preparation; the list belongs to the fixture and outlives the sessions
        // that the tests hold as locals.
        QObject::connect(session.get(), &HandwritingSession::recognized, [this](const QString &t) { typed << t; });
        return session;
    }
    // The first point comes from startStroke, so 3 points mean one start and two appends, and 1
    // point makes a dot. The session must hear of the pen before and after, since lifting it
    // starts the wait.
    static void drawStroke(HandwritingSession &session, int points)
    {
        session.penDown();
        session.controller()->startStroke({10, 10});
        for (int i = 1; i < points; ++i)
            session.controller()->appendPoint({10.0 + i, 10.0 + i});
        session.penUp();
    }

    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    FakeHandwritingHost host;
    QStringList typed;
};

TEST_F(HandwritingSessionTest, PreparationPhases)
{
    // Each row gives the host's two answers and the phases that follow. In the first and last rows
    // the download answer is set but not reached, as no downloading phase appears.
    const struct
    {
        const char *name;
        FakeHandwritingHost::Answer check;
        FakeHandwritingHost::Answer download;
        std::vector<Phase> phases;
    } cases[] = {
        {"present", FakeHandwritingHost::value(true), FakeHandwritingHost::value(true), {Phase::checking, Phase::ready}},
        {"downloaded", FakeHandwritingHost::value(false), FakeHandwritingHost::value(true),
         {Phase::checking, Phase::downloading, Phase::ready}},
        {"download refused", FakeHandwritingHost::value(false), FakeHandwritingHost::value(false),
         {Phase::checking, Phase::downloading, Phase::failed}},
        {"check failed", {.kind = FakeHandwritingHost::Answer::noReply}, FakeHandwritingHost::value(true),
         {Phase::checking, Phase::failed}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        host.scripts["isModelDownloaded"] = [a = c.check](const QVariantList &) { return a; };
        host.scripts["downloadModel"] = [a = c.download](const QVariantList &) { return a; };
        HandwritingSession session({}, std::make_shared<MlKitHandwritingRecognition>());
        std::vector<Phase> seen;
        // The phase is read at each signal, so the comparison catches a missing or reordered phase
        // and also a signal sent twice.
        QObject::connect(&session, &HandwritingSession::changed, [&] { seen.push_back(session.phase()); });
        movra::test::await(session.prepareModel());
        EXPECT_EQ(seen, c.phases);
    }
}

TEST_F(HandwritingSessionTest, TouchingAgainWithinTheDebounceSendsTheCombinedDrawingOnce)
{
    auto session = readySession();
    drawStroke(*session, 3);
    // The second stroke starts 500 ms into the wait and restarts it. The request is due 800 ms
    // after that stroke, at 1'300 ms and not at 800, so nothing has been sent at 1'299.
    clock.advance(Millis(500));
    drawStroke(*session, 4);
    clock.advance(Millis(799));
    EXPECT_EQ(host.callCount("recognize"), 0);
    clock.advance(Millis(1));
    ASSERT_EQ(host.callCount("recognize"), 1);
    // Both strokes travel in one request, and the pad is emptied once the text has been emitted.
    EXPECT_EQ(host.calls["recognize"][0][1].toList().size(), 2);
    EXPECT_EQ(typed, QStringList{"cat"});
    EXPECT_TRUE(session->controller()->isEmpty());
}

TEST_F(HandwritingSessionTest, AnAnswerAfterANewStrokeIsDroppedAndTheDrawingStays)
{
    auto session = readySession();
    // Holding the answer leaves the request open while the next stroke begins.
    host.scripts["recognize"] = [](const QVariantList &) { return heldAnswer(); };
    drawStroke(*session, 3);
    clock.advance(Millis(800));
    ASSERT_EQ(host.callCount("recognize"), 1);
    session->penDown();
    session->controller()->startStroke({50, 50});
    host.release("recognize", QVariantList{test::candidateRecord("dog", 1)});
    EXPECT_TRUE(typed.isEmpty());
    // The old stroke and the new one are both still there, so the next request can send them
    // together. Clearing on the late answer would have lost a stroke being drawn.
    EXPECT_EQ(session->controller()->points()->size(), 2u);
}

TEST_F(HandwritingSessionTest, AFailedRecognitionKeepsTheStrokesAndATapOnlyClears)
{
    auto session = readySession();
    host.scripts["recognize"] = [](const QVariantList &) { return FakeHandwritingHost::Answer{.kind = FakeHandwritingHost::Answer::noReply}; };
    drawStroke(*session, 3);
    clock.advance(Millis(800));
    // The failed request leaves its stroke on the pad and types nothing.
    EXPECT_EQ(session->controller()->points()->size(), 1u);

    // Empties the pad first. With the kept stroke still there, the tap would be part of a drawing
    // that can be sent.
    session->resetInput();
    drawStroke(*session, 1); // a lone tap: a dot, never sent
    clock.advance(Millis(800));
    // Still 1, from the failed request above; the dot is cleared without asking the host.
    EXPECT_EQ(host.callCount("recognize"), 1);
    EXPECT_TRUE(session->controller()->isEmpty());
    EXPECT_TRUE(typed.isEmpty());
}

TEST_F(HandwritingSessionTest, ANewInputTargetDropsThePendingDrawing)
{
    auto session = readySession();
    drawStroke(*session, 3);
    // Reset falls inside the wait, so it has to stop the pending request as well as empty the pad.
    session->reset();
    clock.advance(Millis(800));
    EXPECT_EQ(host.callCount("recognize"), 0);
    EXPECT_TRUE(session->controller()->isEmpty());
    EXPECT_TRUE(typed.isEmpty());
}

TEST_F(HandwritingSessionTest, DisposeDropsPreparationAndClosesTheRecognizerOnce)
{
    // The held check keeps preparation open, so dispose lands in the middle of it.
    host.scripts["isModelDownloaded"] = [](const QVariantList &) { return heldAnswer(); };
    auto session = std::make_unique<HandwritingSession>(HandwritingOptions{},
                                                        std::make_shared<MlKitHandwritingRecognition>());
    auto preparing = session->prepareModel();
    session->dispose();
    session->dispose();
    host.release("isModelDownloaded", true);
    movra::test::await(std::move(preparing));
    // The late true must not move a disposed session to ready, yet the preparation task still has
    // to end or the await above would not return.
    EXPECT_EQ(session->phase(), Phase::checking);
    EXPECT_EQ(host.callCount("closeRecognizer"), 1);
    // Destroying a session that was already disposed must not close the recognizer a second time.
    session.reset();
    EXPECT_EQ(host.callCount("closeRecognizer"), 1);
}

TEST_F(HandwritingSessionTest, TheSnapshotIsSharedUntilTheNextChange)
{
    HandwritingController controller;
    int changes = 0;
    QObject::connect(&controller, &HandwritingController::changed, [&] { ++changes; });
    // Clearing an empty pad and adding a point without a stroke change nothing, so no signal is
    // sent.
    controller.clear();
    controller.appendPoint({1, 1}); // no stroke yet
    EXPECT_EQ(changes, 0);
    controller.startStroke({1, 1});
    const auto first = controller.points();
    // Compares the pointers and not the points: two reads without a change give the same snapshot.
    EXPECT_EQ(first, controller.points());
    controller.appendPoint({2, 2});
    EXPECT_NE(first, controller.points());
    // A change makes a new snapshot, and one taken earlier keeps its single point, so whoever
    // holds it does not see it change.
    EXPECT_EQ(first->front().size(), 1u);
    EXPECT_EQ(controller.points()->front().back().t, clock.epochMs());
}

TEST(PadKeyRepeaterTest, DeleteFiresOnPressAt600MsThenEvery100Ms)
{
    platform::FakeClock clock;
    platform::ScopedClock scoped(clock);
    PadKeyRepeater key;
    key.setProperty("repeats", true);
    std::vector<qint64> fired;
    // Times are taken relative to the press, as the clock need not start at 0.
    const qint64 start = clock.monotonicMs();
    QObject::connect(&key, &PadKeyRepeater::fired, [&] { fired.push_back(clock.monotonicMs() - start); });
    key.press();
    clock.advance(Millis(820));
    key.release();
    clock.advance(Millis(1000));
    // One fire on the press, the next after 500 ms, then one every 100 ms. The release at 820
    // comes before the one due at 900, and the following second stays silent.
    EXPECT_EQ(fired, (std::vector<qint64>{0, 500, 600, 700, 800}));
}

TEST(HandwritingPainterTest, QuadraticSegmentsThroughMidpointsAndDots)
{
    const QPainterPath path = handwritingStrokePath({{0, 0, 0}, {10, 0, 1}, {10, 10, 2}});
    // A move, then two quadratic segments (stored as cubics of three
    // elements each) ending at the midpoints (5, 0) and (10, 5).
    ASSERT_EQ(path.elementCount(), 7);
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(0, 0));
    EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(5, 0));
    EXPECT_EQ(QPointF(path.elementAt(6)), QPointF(10, 5));
    // The path stops at the last midpoint, not at the last point (10, 10).
    EXPECT_EQ(path.currentPosition(), QPointF(10, 5));

    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // An empty stroke draws nothing and a single point is drawn as a dot. With a width of 4 the
    // dot covers its centre and stays clear of (2, 2).
    paintHandwriting(painter, {{}, {{10, 10, 0}}}, Qt::black, 4);
    painter.end();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
}

} // namespace
} // namespace movra::handwriting
