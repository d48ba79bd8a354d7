// Scrolling the plan report of 365 days (its card in a Flickable, as the
// plan page holds it, telling it the part on screen) against a bare ListView of the same ReportItem rows,
// both in one run: frame times (median and 95th percentile) of fast fling
// steps from top to bottom. Run under a display server on other cores
// than the benchmark (e.g. Xvfb :77 under taskset -c 4,5, this program
// under taskset -c 0,1).

#include "bench/shared_widgets/widget_bench_frames.h"

#include "features/plan/study_plan/plan_report_model.h"
#include "features/plan/study_plan/study_plan_qml.h"

#include "core/theme/qml_theme.h"
#include "shared/widgets/accessibility_hints.h"
#include "bench/support/window_bench_main.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>

#include <memory>

namespace {

using movra::features::plan::study_plan::PlanReportModel;

constexpr int kReportDays = 365;

// Data days, some openable, with a note after every seventh.
void fillReport(PlanReportModel &model)
{
    QString json = QStringLiteral("[");
    for (int day = 1; day <= kReportDays; ++day) {
        if (day > 1)
            json += QLatin1Char(',');
        if (day % 7 == 0) {
            json += QStringLiteral(R"({"havaData": false, "bookPlanStudyTimeNoData": {"dataTitle": "第%1天",)"
                                   R"( "dataInfo": "这一天没有学习，休息好了继续加油"}})")
                        .arg(day);
            continue;
        }
        json += QStringLiteral(R"({"havaData": true, "canClick": %1, "bookPlanStudyTimeHaveData": {"dataTitle": "%2",)"
                               R"( "dataTimeDay": "%3月%4日", "dataWeek": "周三", "studyPercent": %5,)"
                               R"( "studyWordsNum": %6, "studyTotalWordsNum": 20, "reviewWordsNum": 3,)"
                               R"( "reviewTotalWordsNum": 5, "studyTotalTime": "12", "studyTimeUnit": "分钟"}})")
                    .arg(day % 2 ? QStringLiteral("true") : QStringLiteral("false"))
                    .arg(day)
                    .arg(day / 30 % 12 + 1)
                    .arg(day % 28 + 1)
                    .arg(day * 37 % 160)
                    .arg(day % 21);
    }
    json += QLatin1Char(']');
    model.setEntriesJson(json);
}

const char *const kBareRow = "ReportItem { width: ListView.view.width; dayHeight: Sizing.calcWidth(150) }";

QByteArray reportBenchQml(bool report)
{
    const QByteArray head = "import QtQuick\nimport Movra.Core.Sizing\nimport Movra.Core.Theme\n"
                            "import Movra.Features.Plan.StudyPlan\n";
    if (report) {
        return head + "Flickable { id: flick; contentHeight: card.height + 24; clip: true\n"
                      " PlanReport { id: card; x: 12; y: 12; width: flick.width - 24; height: implicitHeight;"
                      " model: days; shownTop: flick.contentY - y; shownBottom: flick.contentY + flick.height - y } }";
    }
    return head + "ListView { clip: true; leftMargin: 36; rightMargin: 36; model: days; delegate: " + kBareRow + " }";
}

void scrollReport(benchmark::State &state, bool report)
{
    const QSize size(400, 800);
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::features::plan::study_plan::registerStudyPlanQml(engine);
    movra::core::QmlTheme::of(engine)->reset(movra::core::AppSkin::light, false);
    // The rings are drawn at their value, not animated from 0.
    movra::shared::AccessibilityHints::instance().setReduceMotion(true);
    PlanReportModel days;
    fillReport(days);
    engine.rootContext()->setContextProperty(QStringLiteral("days"), &days);
    QQuickWindow window;
    window.resize(size);
    window.show();
    QQmlComponent component(&engine);
    component.setData(reportBenchQml(report), QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    if (!root) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    root->setParentItem(window.contentItem());
    root->setSize(window.size());
    movra::bench::NextShownFrame nextFrame(window);
    nextFrame();
    movra::bench::reportFlingFrameTimes(state, *root, nextFrame);
}

void BM_ScrollBareReportList(benchmark::State &state)
{
    scrollReport(state, false);
}
void BM_ScrollPlanReport(benchmark::State &state)
{
    scrollReport(state, true);
}

BENCHMARK(BM_ScrollBareReportList)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollPlanReport)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
