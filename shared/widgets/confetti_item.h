#pragma once

// Confetti bursts: a seeded simulation stepped one tick at a time, painted
// by paintConfettiFrame, and ConfettiView, the item that steps it on the
// process clock. Angles as usual for confetti: 90° is straight up.
//
//   ConfettiSimulation sim(42);
//   sim.launch(ConfettiBurst{.originX = 0, .angle = 60}, QSizeF(400, 800));
//   sim.step();
//   paintConfettiFrame(painter, sim);

#include "platform/async/clock.h"

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QRandomGenerator>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QPainter;

namespace movra::shared {

struct ConfettiBurst
{
    int particleCount = 100;
    // Of the area's width and height.
    double originX = 0.5;
    double originY = 0.65;
    double angle = 90;
    double spread = 70;
    double startVelocity = 45;
    double decay = 0.92;
    double gravity = 0.9;
    double drift = 0;
    int ticks = 200;
    double scalar = 1;
    QList<QColor> colors;
};

struct ConfettiParticle
{
    QPointF position;
    double angle = 0;
    double velocity = 0;
    double decay = 0;
    double gravity = 0;
    double drift = 0;
    double wobble = 0;
    double wobbleSpeed = 0;
    double tilt = 0;
    double scalar = 1;
    QColor color;
    bool square = true;
    int tick = 0;
    int ticks = 0;

    bool alive() const { return tick < ticks; }
};

class ConfettiSimulation
{
public:
    explicit ConfettiSimulation(quint32 seed = 1) : random_(seed) {}

    void launch(const ConfettiBurst &burst, const QSizeF &area);
    // One tick of every live particle; false once none is left.
    bool step();
    bool running() const;
    void clear() { particles_.clear(); }
    const std::vector<ConfettiParticle> &particles() const { return particles_; }

private:
    QRandomGenerator random_;
    std::vector<ConfettiParticle> particles_;
};

// Draws the live particles, each fading out over its ticks.
void paintConfettiFrame(QPainter &painter, const ConfettiSimulation &simulation);

class ConfettiItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ConfettiView)
    Q_PROPERTY(int particles MEMBER particles_ NOTIFY settingsChanged)
    Q_PROPERTY(int durationMs MEMBER durationMs_ NOTIFY settingsChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    // The result page's two bursts.
    static QList<QColor> celebrationColors();

    explicit ConfettiItem(QQuickItem *parent = nullptr);
    ~ConfettiItem() override;

    bool running() const { return simulation_.running(); }
    const ConfettiSimulation &simulation() const { return simulation_; }
    void setSeed(quint32 seed) { simulation_ = ConfettiSimulation(seed); }

    // Two bursts at 0.65 of the height, up into the page: from the left
    // edge at 60° and from the right edge at 120°.
    Q_INVOKABLE void launchCelebration();
    // The same once the window has shown a frame.
    Q_INVOKABLE void launchAfterFirstFrame();
    Q_INVOKABLE void stop();
    // The celebration `ticks` in, held still (the gallery's fixed frame).
    Q_INVOKABLE void showStill(int ticks, int seed);

    void paint(QPainter *painter) override;

signals:
    void settingsChanged();
    void runningChanged();

private:
    void schedule();
    void tick();

    ConfettiSimulation simulation_;
    int particles_ = 100;
    int durationMs_ = 2600;
    platform::Clock *clock_ = nullptr;
    platform::Clock::TimerId timer_ = 0;
    QMetaObject::Connection firstFrame_;
};

} // namespace movra::shared
