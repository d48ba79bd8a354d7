/*
 * Simulates confetti as a list of particles and paints them while a timer moves them on.
 * launchCelebration() adds two bursts and arms a one-shot timer; each tick() steps the simulation,
 * requests a repaint and arms the timer again while particles live. A timer_ of 0 means no step is
 * pending, and schedule() relies on that to keep to one timer. showStill() uses the same launch
 * but steps in a loop, without the timer.
 */
#include "shared/widgets/confetti_item.h"

#include <QPainter>
#include <QQuickWindow>
#include <QtMath>

#include <algorithm>

namespace movra::shared {

void ConfettiSimulation::launch(const ConfettiBurst &burst, const QSizeF &area)
{
    // The random colour pick below needs at least one entry.
    const QList<QColor> colors = burst.colors.isEmpty() ? QList<QColor>{Qt::red} : burst.colors;
    const QPointF origin(area.width() * burst.originX, area.height() * burst.originY);
    for (int i = 0; i < burst.particleCount; ++i) {
        ConfettiParticle particle;
        particle.position = origin;
        // Random draws must keep their order and number, or a given seed yields another picture.
        // Here a spread of 70 shifts the angle by up to 35° either way, so 60° becomes 25° to 95°.
        const double spreadOffset = burst.spread * (0.5 - random_.generateDouble());
        // Screen y grows downward: an angle of 90° moves up.
        particle.angle = -qDegreesToRadians(burst.angle + spreadOffset);
        particle.velocity = burst.startVelocity * (0.5 + random_.generateDouble() * 0.5);
        particle.decay = burst.decay;
        particle.gravity = burst.gravity;
        particle.drift = burst.drift;
        particle.wobble = random_.generateDouble() * 10;
        particle.wobbleSpeed = 0.05 + random_.generateDouble() * 0.06;
        particle.tilt = random_.generateDouble() * M_PI;
        particle.scalar = burst.scalar;
        particle.color = colors[int(random_.bounded(quint32(colors.size())))];
        particle.square = random_.bounded(2u) == 0;
        particle.ticks = burst.ticks;
        particles_.push_back(particle);
    }
}

bool ConfettiSimulation::step()
{
    for (ConfettiParticle &p : particles_) {
        if (!p.alive())
            continue;
        // Gravity is a constant fall per tick, not an acceleration: 0.9 adds 2.7 downward each
        // time. The launch speed shrinks by the decay factor, so the fall wins in the end.
        p.position += QPointF(std::cos(p.angle) * p.velocity + p.drift, std::sin(p.angle) * p.velocity + p.gravity * 3);
        p.velocity *= p.decay;
        p.wobble += p.wobbleSpeed;
        p.tilt += 0.1;
        ++p.tick;
    }
    std::erase_if(particles_, [](const ConfettiParticle &p) { return !p.alive(); });
    return running();
}

bool ConfettiSimulation::running() const
{
    return std::any_of(particles_.begin(), particles_.end(), [](const ConfettiParticle &p) { return p.alive(); });
}

void paintConfettiFrame(QPainter &painter, const ConfettiSimulation &simulation)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const ConfettiParticle &p : simulation.particles()) {
        if (!p.alive())
            continue;
        QColor color = p.color;
        // Opacity falls linearly with age: at tick 50 of 200 it is 0.75.
        color.setAlphaF(std::clamp(1.0 - double(p.tick) / double(std::max(1, p.ticks)), 0.0, 1.0));
        painter.setBrush(color);
        const double size = 8 * p.scalar;
        painter.save();
        // The wobble shifts only the drawn place, on a small circle around the simulated position.
        painter.translate(p.position + QPointF(std::cos(p.wobble) * 2 * p.scalar, std::sin(p.wobble) * 2 * p.scalar));
        painter.rotate(qRadiansToDegrees(p.tilt));
        // Tumbling: the height follows the wobble.
        const double height = size * std::max(0.2, std::abs(std::cos(p.wobble)));
        const QRectF shape(-size / 2, -height / 2, size, height);
        if (p.square)
            painter.drawRect(shape);
        else
            painter.drawEllipse(shape);
        painter.restore();
    }
    painter.restore();
}

QList<QColor> ConfettiItem::celebrationColors()
{
    // This QColor constructor ignores the alpha byte, so these are opaque.
    return {QColor(0x22CC77), QColor(0x0BD098), QColor(0xF9843A), QColor(0xFF7000), QColor(0x8DE275),
            QColor(0xFF9935)};
}

ConfettiItem::ConfettiItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

ConfettiItem::~ConfettiItem()
{
    // The pending timer's callback holds a bare pointer to this item, so it must be cancelled
    // here.
    stop();
}

void ConfettiItem::launchCelebration()
{
    const QSizeF area(width(), height());
    ConfettiBurst burst;
    burst.particleCount = particles_;
    burst.colors = celebrationColors();
    // Each edge shoots up into the page: at 60° from the left, 120° from the right.
    burst.originX = 0;
    burst.angle = 60;
    simulation_.launch(burst, area);
    burst.originX = 1;
    burst.angle = 120;
    simulation_.launch(burst, area);
    emit runningChanged();
    // Does nothing if a step is already pending; a second launch just joins the running
    // simulation.
    schedule();
    update();
}

void ConfettiItem::launchAfterFirstFrame()
{
    QQuickWindow *shown = window();
    if (!shown) {
        launchCelebration();
        return;
    }
    // Replaces a request that is still waiting, so repeated calls do not add up.
    disconnect(firstFrame_);
    firstFrame_ = connect(
        shown, &QQuickWindow::frameSwapped, this,
        [this] {
            disconnect(firstFrame_);
            launchCelebration();
        },
        Qt::QueuedConnection);
    // An idle window might not draw, and frameSwapped would then not come.
    shown->update();
}

void ConfettiItem::stop()
{
    disconnect(firstFrame_);
    if (timer_ != 0)
        platform::Clock::stopTimerOn(clock_, timer_);
    timer_ = 0;
    // Read before clearing, so that runningChanged is emitted only if something was in flight.
    const bool was = simulation_.running();
    simulation_.clear();
    if (was)
        emit runningChanged();
}

void ConfettiItem::showStill(int ticks, int seed)
{
    stop();
    simulation_ = ConfettiSimulation(quint32(seed));
    launchCelebration();
    // launchCelebration() has armed the timer; left alone, it would set the still picture moving.
    if (timer_ != 0)
        platform::Clock::stopTimerOn(clock_, timer_);
    timer_ = 0;
    for (int i = 0; i < ticks; ++i)
        simulation_.step();
    update();
}

void ConfettiItem::schedule()
{
    if (timer_ != 0)
        return;
    clock_ = &platform::Clock::instance();
    // The bursts' ticks spread over their duration.
    const int interval = std::max(1, durationMs_ / 200);
    timer_ = clock_->startTimer(platform::Millis(interval), [this] {
        // Cleared before tick(), since schedule() returns at once while timer_ is set.
        timer_ = 0;
        tick();
    });
}

void ConfettiItem::tick()
{
    const bool more = simulation_.step();
    // Also needed after the last step, to wipe the final particles.
    update();
    if (more)
        schedule();
    else
        emit runningChanged();
}

void ConfettiItem::paint(QPainter *painter)
{
    paintConfettiFrame(*painter, simulation_);
}

} // namespace movra::shared
