// Scrolling the exercise summary's word list of 300 words from top to
// bottom in fling steps: frame times (median and 95th percentile) of the
// page's CompleteExerciseWordList against a bare ListView of the same
// CompleteExerciseWordItem rows. The two lists stand in two windows and
// take their steps in turns, so that the machine's drifts reach both alike.

#include "bench/shared_widgets/widget_bench_frames.h"
#include "bench/support/frame_times.h"
#include "bench/support/window_bench_main.h"
#include "core/theme/qml_theme.h"
#include "features/wordbook/complete_exercise/complete_exercise_qml.h"
#include "features/wordbook/complete_exercise/complete_exercise_words_model.h"
#include "platform/state/container.h"
#include "router/router_qml.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

using movra::features::wordbook::complete_exercise::CompleteExerciseWordRow;
using movra::features::wordbook::complete_exercise::CompleteExerciseWordsModel;

constexpr int kWords = 300;
constexpr double kStep = 90;

// The flags repeat at different periods, so neighbouring rows differ: know alternates between 1
// and 2, inWrongBook is set on every third row and collected on every fifth. Row 0 has both flags,
// and so does row 15. Word ids start at 5001 and are never 0, which makes tappable true for all
// rows of the bare list.
std::vector<CompleteExerciseWordRow> summaryWords()
{
    std::vector<CompleteExerciseWordRow> rows;
    for (int i = 0; i < kWords; ++i)
        rows.push_back({.wordId = 5001 + i,
                        .word = QStringLiteral("word%1").arg(i),
                        .translate = QStringLiteral("n. 单词%1；释义").arg(i),
                        .know = 1 + i % 2,
                        .inWrongBook = i % 3 == 0,
                        .collected = i % 5 == 0});
    return rows;
}

// This must stay above the two lists: globals of one source file are initialised in order, and
// both are built from it.
const QByteArray kImports = "import QtQuick\nimport Movra.Features.Wordbook.CompleteExercise\n";

// The page's list, and a bare ListView with the delegate the page gives it.
const QByteArray kSummaryList = kImports + "CompleteExerciseWordList { words: samples; showKnow: true }";
const QByteArray kBareList = kImports
                             + "ListView { model: samples; clip: true; boundsBehavior: Flickable.StopAtBounds\n"
                               " delegate: CompleteExerciseWordItem { required property int index\n"
                               "  required property var model; width: ListView.view.width; rowIndex: index\n"
                               "  word: model.word; translate: model.translate\n"
                               "  know: model.know; inWrongBook: model.inWrongBook; collected: model.collected\n"
                               "  tappable: model.wordId !== 0; showKnow: true } }";

// One window with one list and its own frame samples. The window is declared first and so
// destroyed last, after the clock and the item that use it.
struct Side
{
    // A failure is left in error instead of being thrown. The clock or the list may then be null,
    // so step() may be called only while error is empty.
    explicit Side(QQmlEngine &engine, const QByteArray &qml, QSize size, QPoint at)
    {
        window.resize(size);
        window.setPosition(at);
        window.show();
        QQmlComponent component(&engine);
        component.setData(qml, QUrl());
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!root) {
            error = component.errorString().toStdString();
            return;
        }
        root->setParentItem(window.contentItem());
        // Neither QML text gives its root a size, and a visual parent does not impose one, so the
        // root takes the window's here.
        root->setSize(window.size());
        clock = std::make_unique<movra::bench::FrameClock>(window);
        clock->untilNextFrame();
        // The page's component wraps its list, so the inner view is looked up by name. The bare
        // text sets no objectName, and its root is the view itself.
        list = root->objectName() == QLatin1String("completeExerciseWordList")
                   ? root->findChild<QQuickItem *>(QStringLiteral("completeExerciseRows"))
                   : root.get();
        if (!list)
            error = "no list view";
    }
    // One fling step (back to the top after the bottom) until its frame.
    void step()
    {
        // Worked out anew for each step, because a ListView estimates its contentHeight from the
        // rows it has created so far, and the origin can move with it.
        const double bottom =
            list->property("originY").toDouble() + list->property("contentHeight").toDouble() - list->height();
        // With a content height of 24000 and a view of 800, bottom is 23200. From 23130 the next
        // step would reach 23220, so y returns to 0. Content shorter than the view keeps y at 0.
        y = y + kStep > bottom ? 0 : y + kStep;
        clock->start();
        list->setProperty("contentY", y);
        frames.push_back(clock->untilNextFrame());
    }

    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    std::unique_ptr<movra::bench::FrameClock> clock;
    QQuickItem *list = nullptr;
    std::string error;
    double y = 0;
    std::vector<double> frames;
};

void BM_ScrollSummary_Alternating(benchmark::State &state)
{
    const QSize size(400, 800);
    movra::platform::Container container;
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::core::QmlTheme::of(engine)->reset(movra::core::AppSkin::light, false);
    movra::router::registerAppRouterQml(engine);
    movra::features::wordbook::complete_exercise::registerCompleteExerciseQml(engine, container);
    CompleteExerciseWordsModel samples;
    samples.setRows(summaryWords());
    // Both QML texts find the model under this name, so it is set before either Side is built. The
    // model is also declared before them and outlives their lists.
    engine.rootContext()->setContextProperty(QStringLiteral("samples"), &samples);

    Side summary(engine, kSummaryList, size, QPoint(0, 0));
    // x is 410 here, ten pixels past the right edge of the first window, so the two are not asked
    // to overlap.
    Side bare(engine, kBareList, size, QPoint(size.width() + 10, 0));
    for (const Side *side : {&summary, &bare}) {
        if (!side->error.empty()) {
            state.SkipWithError(side->error.c_str());
            return;
        }
    }
    // The benchmark's own time covers both steps together. The figures for each list come from the
    // two frames vectors, which grow by one sample per iteration and so stay equally long.
    for (auto _ : state) {
        summary.step();
        bare.step();
    }
    movra::bench::reportFramesAgainstBare(state, summary.frames, bare.frames);
}

BENCHMARK(BM_ScrollSummary_Alternating)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
