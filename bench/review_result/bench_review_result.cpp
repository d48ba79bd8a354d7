// Opening the review result page with 1,000 reviewed ids until its first
// frame is swapped, against a bare QML page showing the same texts and
// pictures (decoded off the UI thread, as the page's pictures are), in
// turns within one run (median of each and their ratio), so
// that the machine's drifts reach both sides alike.

#include "bench/shared_widgets/widget_bench_frames.h"
#include "bench/support/bench_alternating.h"
#include "core/theme/qml_theme.h"
#include "features/wordbook/review_result/review_result_qml.h"
#include "platform/state/container.h"
#include "router/router_qml.h"
#include "router/wordbook_params.h"
#include "bench/support/window_bench_main.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Joins 1,000 distinct six-digit ids with commas and no spaces: id 1 gives 100001, id 1000 gives
// 101000, so the text runs "100001,100002,...,101000".
QString thousandIds()
{
    QStringList ids;
    for (int id = 1; id <= 1000; ++id)
        ids << QString::number(100000 + id);
    return ids.join(u',');
}

// The root declares routeParams without reading it, because both sides are created with the same
// initial properties and this one must exist here too. The number 1000 is written into the texts,
// so it has to change together with thousandIds. Picture sources are absolute qrc addresses, since
// the component is compiled from memory with an empty base URL.
const QByteArray kBarePage = R"(
import QtQuick
Rectangle {
    property var routeParams
    color: "white"
    Flickable {
        anchors.fill: parent
        contentHeight: column.y + column.height
        Image { width: parent.width; fillMode: Image.PreserveAspectFit; asynchronous: true
                source: "qrc:/assets/image/word-book/review/result-title-bg-portrait.png" }
        Column {
            id: column
            y: 90; width: parent.width; spacing: 12
            Item { width: 320; height: 64; anchors.horizontalCenter: parent.horizontalCenter
                Image { anchors.fill: parent; asynchronous: true; source: "qrc:/assets/image/word-book/review/text-bg.png" }
                Text { anchors.centerIn: parent; color: "white"; font.bold: true; text: "已完成1000个单词复习!" } }
            BorderImage { width: 360; height: 110; anchors.horizontalCenter: parent.horizontalCenter; asynchronous: true
                source: "qrc:/assets/image/word-book/bk.png"; border { left: 30; top: 30; right: 30; bottom: 30 }
                Column { anchors.centerIn: parent; Text { text: "复习词数" } Text { text: "1000"; font.pixelSize: 34 } } }
            Text { anchors.horizontalCenter: parent.horizontalCenter; text: "立即拼写可以强化加深记忆哦!" }
            Text { anchors.horizontalCenter: parent.horizontalCenter; text: "选择拼写模式" }
            Repeater { model: ["拆分拼写", "自然拼读拼写", "字母拼写"]
                Rectangle { width: 300; height: 44; radius: 22; color: "#F9843A"
                    anchors.horizontalCenter: parent.horizontalCenter
                    Text { anchors.centerIn: parent; color: "white"; text: modelData } } }
            Text { anchors.horizontalCenter: parent.horizontalCenter; text: "暂不拼写" }
        }
    }
}
)";

// One contender: its component is compiled once and instantiated anew for each opening, and frames
// gains one time in milliseconds per opening.
struct Side
{
    std::unique_ptr<QQmlComponent> component;
    std::vector<double> frames;
};

// Returns the milliseconds from just before the item is created to the next frame, or -1 when
// creation yields no QQuickItem. Compiling the QML is not counted, as the component arrives ready
// made.
double openOnce(QQuickWindow &window, movra::bench::FrameClock &clock, QQmlComponent &component,
                const QVariantMap &properties)
{
    clock.start();
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
    if (!page)
        return -1;
    // Without a visual parent in the window the item would not be drawn. This does not hand over
    // ownership: the unique_ptr still deletes the page.
    page->setParentItem(window.contentItem());
    page->setSize(window.size());
    const double ms = clock.untilNextFrame();
    // The time is already taken, so the teardown is not part of it. Waiting for one more frame
    // lets the window draw without the page before the other side starts its clock.
    page.reset();
    clock.untilNextFrame();
    return ms;
}

void BM_OpenReviewResult_Alternating(benchmark::State &state)
{
    const QSize size(400, 800);
    // Declared before the engine so that it is destroyed after it, as the page's registration
    // receives both by reference.
    movra::platform::Container container;
    QQmlEngine engine;
    movra::bench::prepareWidgetBench(engine, size);
    movra::core::QmlTheme::of(engine)->reset(movra::core::AppSkin::light, false);
    movra::router::registerAppRouterQml(engine);
    movra::features::wordbook::review_result::registerReviewResultQml(engine, container);
    QQuickWindow window;
    window.resize(size);
    window.show();
    movra::bench::FrameClock clock(window);
    // Lets the empty window show a frame first, so that its initial setup does not count towards
    // the first opening.
    clock.untilNextFrame();

    movra::router::ReviewResultParams params;
    params.selectType = 13;
    params.bookId = 301;
    params.reviewDay = 2;
    params.wordsType = 1;
    params.allIdList = thousandIds();
    const QVariantMap properties{{QStringLiteral("routeParams"), QVariant::fromValue(params)}};

    Side page{std::make_unique<QQmlComponent>(
        &engine, QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/ReviewResult/qml/ReviewResultPage.qml")))};
    Side bare{std::make_unique<QQmlComponent>(&engine)};
    bare.component->setData(kBarePage, QUrl());
    for (Side *side : {&page, &bare}) {
        if (side->component->isError()) {
            state.SkipWithError(side->component->errorString().toStdString().c_str());
            return;
        }
    }
    // Each pass adds one time to both sides, so 200 iterations give 200 pairs. The figures
    // compared are these collected times, while the loop's own time spans both openings and their
    // teardowns.
    for (auto _ : state) {
        page.frames.push_back(openOnce(window, clock, *page.component, properties));
        bare.frames.push_back(openOnce(window, clock, *bare.component, properties));
    }
    movra::bench::reportAgainstBare(state, std::move(page.frames), bare.frames);
}

BENCHMARK(BM_OpenReviewResult_Alternating)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return movra::bench::runWindowBenchmarks(argc, argv);
}
