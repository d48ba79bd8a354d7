// Painting a 2,000-point drawing (20 strokes of 100 points) on
// HandwritingCanvas against a bare QQuickPaintedItem that paints the same
// path (quadratic segments through the midpoints, round caps), both into a
// 400x300 picture, side by side in one run.
//
//   build/bench/handwriting/bench_handwriting_canvas

#include "vanto_handwriting_keyboard/src/session/handwriting_controller.h"
#include "vanto_handwriting_keyboard/src/widgets/handwriting_canvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kStrokes = 20;
constexpr int kPointsPerStroke = 100;

// A stroke runs downwards and sways 10 either side of its column. t goes from 0 to 0.99, so y
// spans 20 to 277.4, and the last column at 362 reaches 372: the drawing stays inside 400x300.
QPointF benchPointAt(int stroke, int point)
{
    const double t = point / double(kPointsPerStroke);
    return {20 + 18 * stroke + 10 * std::sin(6.28 * t), 20 + 260 * t};
}

// The same drawing as one prebuilt path, painted with the same pen.
class BarePathItem final : public QQuickPaintedItem
{
public:
    BarePathItem()
    {
        for (int s = 0; s < kStrokes; ++s) {
            path_.moveTo(benchPointAt(s, 0));
            // Each point is the control of a curve ending halfway to the next. At p = 0 the
            // control is the start point itself, so the first piece is straight, and the stroke
            // ends midway between points 98 and 99.
            for (int p = 0; p + 1 < kPointsPerStroke; ++p) {
                const QPointF a = benchPointAt(s, p);
                const QPointF b = benchPointAt(s, p + 1);
                path_.quadTo(a, (a + b) / 2);
            }
        }
    }
    void paint(QPainter *painter) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(path_);
    }

private:
    QPainterPath path_;
};

// Both benchmarks go through this loop, so clearing the picture and setting up the painter cost
// them the same. A new painter in each round keeps the pen and hints of one from reaching the
// next.
template<typename PaintOne>
void paintRepeatedly(benchmark::State &state, PaintOne paintOne)
{
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        paintOne(painter);
        // Ends painting before the pixels are handed over, so the whole drawing is finished within
        // the iteration.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["points"] = kStrokes * kPointsPerStroke;
}

void BM_HandwritingCanvas(benchmark::State &state)
{
    // Declared before the canvas, which is given a pointer to it, so it is destroyed after the
    // canvas. The strokes are fed in once, outside the timed loop.
    movra::handwriting::HandwritingController controller;
    for (int s = 0; s < kStrokes; ++s) {
        controller.startStroke(benchPointAt(s, 0));
        for (int p = 1; p < kPointsPerStroke; ++p)
            controller.appendPoint(benchPointAt(s, p));
    }
    movra::handwriting::HandwritingCanvas canvas;
    canvas.setSize({400, 300});
    canvas.setControllerObject(&controller);
    // paint() is called directly on the picture's painter, so no window or scene graph takes part
    // in the measurement.
    paintRepeatedly(state, [&](QPainter &painter) { canvas.paint(&painter); });
}

void BM_BareQuickPaintedItem(benchmark::State &state)
{
    BarePathItem item;
    item.setSize({400, 300});
    paintRepeatedly(state, [&](QPainter &painter) { item.paint(&painter); });
}

BENCHMARK(BM_HandwritingCanvas)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareQuickPaintedItem)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the application object is created, which is when Qt picks its platform
    // plugin. It replaces any value from the environment, so the bench needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
