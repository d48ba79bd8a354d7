// The exercise content picker's units scrolled, side by side in one run:
//   build/bench/exercise_content_picker/bench_exercise_content_picker
// - the picker's list (ExerciseContentPickerUnitNote: the word books card
//   above, the units card's top and bottom, reused rows) over the page's
//   unit model with 30 expanded units of 40 words, some marked;
// - a bare ListView of the same ExerciseContentPickerUnitItem delegates
//   with the same bindings over the same model.
// The two stand in two windows and take fling steps in turns
// (movra::bench::runFlingAgainstBare). Run under a display with the
// display server on other cores, e.g. `taskset -c 4,5 Xvfb :77` and
// `DISPLAY=:77 taskset -c 0,1`.

#include "bench/support/fling_against_bare.h"
#include "bench/support/window_bench_main.h"
#include "core/theme/qml_theme.h"
#include "features/wordbook/exercise_content_picker/exercise_content_picker_qml.h"
#include "features/wordbook/exercise_content_picker/exercise_content_picker_unit_model.h"
#include "platform/state/container.h"

#include <QGuiApplication>
#include <QQmlContext>

namespace {

namespace ecp = movra::features::wordbook::exercise_content_picker;

constexpr int kUnits = 30;
constexpr int kUnitWords = 40;

std::vector<ecp::SelectUnitCourseBean> expandedUnits()
{
    std::vector<ecp::SelectUnitCourseBean> units;
    for (int u = 0; u < kUnits; ++u) {
        ecp::SelectUnitCourseBean unit;
        unit.courseId = 700 + u;
        unit.courseName = QStringLiteral("Unit %1 Where is my pencil box? 第%1单元").arg(u + 1);
        unit.expanded = true;
        for (int w = 0; w < kUnitWords; ++w)
            unit.words.push_back({qint64(u) * 100 + w, QStringLiteral("pickword%1x%2").arg(u).arg(w), (u + w) % 3 == 0});
        unit.checked = ecp::SelectUnitCourseBean::kSome;
        units.push_back(std::move(unit));
    }
    return units;
}

const QByteArray kImports = "import QtQuick\nimport Movra.Core.Sizing\nimport Movra.Features.Wordbook.ExerciseContentPicker\n";

const QByteArray kPickerList =
    kImports + "ExerciseContentPickerUnitNote { units: unitModel\n"
               " leading: Component { ExerciseContentPickerWordsNote { collectNum: 12; wrongNum: 5; exerciseType: 1\n"
               "  collectAction: function() {}; wrongAction: function() {}; photoAction: function() {} } }\n"
               " expandAction: function() {}; markUnitAction: function() {}; markWordAction: function() {} }";
const QByteArray kBareList =
    kImports + "ListView { id: list; model: unitModel; clip: true\n"
               " delegate: ExerciseContentPickerUnitItem { required property int index; required property var model\n"
               "  x: Sizing.rpx(30); width: list.width - 2 * x; height: implicitHeight; unitIndex: index\n"
               "  courseName: model.courseName; mark: model.mark; expanded: model.expanded\n"
               "  wordsLoading: model.wordsLoading; words: model.words\n"
               "  expandAction: function() {}; markUnitAction: function() {}; markWordAction: function() {} } }";

void BM_ScrollPickerUnits_Alternating(benchmark::State &state)
{
    const QSize size(400, 800);
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::core::QmlTheme::of(engine)->reset(movra::core::AppSkin::light, false);
    movra::platform::Container container;
    ecp::registerExerciseContentPickerQml(engine, container);
    ecp::ExerciseContentPickerUnitModel units;
    units.setUnits(expandedUnits());
    engine.rootContext()->setContextProperty(QStringLiteral("unitModel"), &units);

    movra::bench::FlingSide page(engine, kPickerList, size, QPoint(0, 0));
    movra::bench::FlingSide bare(engine, kBareList, size, QPoint(size.width() + 10, 0));
    movra::bench::runFlingAgainstBare(state, page, bare);
}

BENCHMARK(BM_ScrollPickerUnits_Alternating)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
