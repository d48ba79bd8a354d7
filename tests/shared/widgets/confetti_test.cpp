// Confetti painted into pictures: a seed gives the same frames every time,
// bursts rise into the page, fall, fade and end after their ticks.

#include "shared/widgets/confetti_item.h"

#include "tests/shared/widgets/screenshot_dir.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

QImage confettiFrame(const ConfettiSimulation &simulation, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; without the fill, comparing two frames would
    // compare leftovers.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintConfettiFrame(painter, simulation);
    return image;
}

// Launches two mirrored bursts, from the left edge at 60 degrees and from the right edge at 120.
// The left one goes first, and the test that averages positions relies on that order.
ConfettiSimulation celebration(quint32 seed, QSizeF area)
{
    ConfettiSimulation simulation(seed);
    ConfettiBurst burst;
    burst.colors = ConfettiItem::celebrationColors();
    burst.originX = 0;
    burst.angle = 60;
    simulation.launch(burst, area);
    burst.originX = 1;
    burst.angle = 120;
    simulation.launch(burst, area);
    return simulation;
}

TEST(ConfettiTest, ASeedGivesTheSameFramesAndAnotherSeedOthers)
{
    const QSize size(400, 800);
    ConfettiSimulation first = celebration(7, size);
    ConfettiSimulation again = celebration(7, size);
    ConfettiSimulation other = celebration(8, size);
    for (int tick = 0; tick < 20; ++tick) {
        first.step();
        again.step();
        other.step();
    }
    const QImage frame = confettiFrame(first, size);
    EXPECT_EQ(frame, confettiFrame(again, size));
    EXPECT_NE(frame, confettiFrame(other, size));
    // The picture is written only when the variable names a directory, so a plain run leaves no
    // file.
    const QString dir = qEnvironmentVariable("MOVRA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        frame.save(dir + QStringLiteral("/confetti-frame-400x800.png"));
}

TEST(ConfettiTest, BurstsRiseIntoThePageFallAndEndAfterTheirTicks)
{
    const QSizeF area(400, 800);
    ConfettiSimulation simulation = celebration(3, area);
    // Two bursts of 100 each. The test stops here on another count, because the loop below indexes
    // 200 particles.
    ASSERT_EQ(simulation.particles().size(), 200u);
    for (int tick = 0; tick < 10; ++tick)
        simulation.step();
    double leftX = 0;
    double rightX = 0;
    double y = 0;
    // The first 100 particles belong to the left burst and the rest to the right, so each x sum is
    // an average over 100 and y one over all 200.
    for (std::size_t i = 0; i < 200; ++i) {
        const QPointF at = simulation.particles()[i].position;
        (i < 100 ? leftX : rightX) += at.x() / 100;
        y += at.y() / 200;
    }
    EXPECT_GT(leftX, 20) << "the left burst flies into the page";
    EXPECT_LT(rightX, 380) << "the right burst flies into the page";
    // y grows downwards, so a mean below 0.65 * 800 = 520 means higher up the page.
    EXPECT_LT(y, 0.65 * 800) << "both rise first";
    // The frame shows them.
    const QImage frame = confettiFrame(simulation, area.toSize());
    bool painted = false;
    for (int py = 0; py < frame.height() && !painted; py += 2)
        for (int px = 0; px < frame.width() && !painted; px += 2)
            painted = qAlpha(frame.pixel(px, py)) > 200;
    EXPECT_TRUE(painted);
    // Counting on from 10 brings the total to 200 steps.
    for (int tick = 10; tick < 200; ++tick)
        simulation.step();
    EXPECT_FALSE(simulation.running());
    EXPECT_TRUE(simulation.particles().empty());
    // Stepping an ended simulation is allowed and answers false.
    EXPECT_FALSE(simulation.step());
}

} // namespace
} // namespace movra::shared
