// The extracurricular listen tab's frames while a 500-sentence chapter plays
// at 2.0x with the list following, side by side in one run with a bare
// ListView of the same rows moved by the same positions:
//   build/bench/reading/bench_reading_listen_frames (under a display, e.g. Xvfb)
// - the tab in a page with its audio scope, its player on a fake media
//   player whose position the bench reports, 33 ms of media a frame (2.0x
//   at 60 frames a second); sentences 2 s apart, so the lit sentence moves
//   every 60 frames and the list scrolls after it;
// - a ListView of the same English and Chinese lines, its current row
//   tinted and scrolled to with the same 200 ms animation, moved by the
//   sentence index of the same positions.
// Each iteration reports one position to each side in turn and times it
// to the swap of the next frame (FrameClock).

#include "bench/shared_widgets/widget_bench_frames.h"
#include "bench/support/bench_await.h"
#include "bench/support/bench_spin.h"
#include "bench/support/frame_times.h"
#include "bench/support/window_bench_main.h"

#include "features/sentence/reading/presentation/outside_reading_tab_model.h"
#include "features/sentence/reading/presentation/reading_lesson_qml.h"

#include "tests/vanto_audio/fake_player_runtime.h"

#include "core/storage/app_storage.h"
#include "core/theme/qml_theme.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "vanto_audio/src/audio/word_highlight_matcher.h"
#include "vanto_audio/src/scope/vanto_audio_qml.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace movra {
namespace {

// Together these give a chapter of 500 * 2000 = 1000000 ms, and a sentence lasts about 61 steps
// (2000 / 33).
constexpr int kFrameBenchSentences = 500;
constexpr qint64 kFrameBenchStepMs = 2000;
constexpr qint64 kFrameBenchMediaPerFrameMs = 33;

// A cache that misses on every lookup and stores nothing, so no audio file takes part in the run.
class FrameBenchCache final : public vanto_audio::AudioCache
{
public:
    QCoro::Task<std::optional<QString>> get(QString, bool) override { co_return std::nullopt; }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

// Builds the chapter as a plain map, which serves both sides: the tab takes it whole, and the bare
// list gets its rows from the same sentences.
QVariantMap frameBenchChapter()
{
    QVariantList sentences;
    for (int i = 0; i < kFrameBenchSentences; ++i) {
        QVariantList words;
        // Word times count from the start of the sentence. The last word runs from 1400 to 1700
        // ms, so it ends before the next sentence begins at 2000.
        for (int w = 0; w < 5; ++w)
            words << QVariantMap{{"words", QStringLiteral("word%1").arg(w)}, {"beginTime", w * 350},
                                 {"endTime", w * 350 + 300}};
        sentences << QVariantMap{{"sentenceEn", QStringLiteral("word0 word1 word2 word3 word4")},
                                 {"sentenceCn", QStringLiteral("第%1句").arg(i + 1)},
                                 {"startMillisecond", i * kFrameBenchStepMs},
                                 {"textList", words}};
    }
    // The duration is in seconds, 500 * 2 = 1000, while the sentence starts are in milliseconds.
    return {{"catalogueId", 1}, {"catalogueName", "Frames"}, {"mediaType", 1},
            {"mediaUrl", "https://audio.example/frames.mp3"}, {"duration", kFrameBenchSentences * 2},
            {"sentenceDtoList", sentences}};
}

// The runtime and the chapter arrive as initial properties from C++. The objectName is how the
// benchmark finds the tab among the page's children, so the two strings must agree.
const QByteArray kListenFramePage = R"(
import QtQuick
import Movra.VantoAudio
import Movra.Features.Sentence.Reading
AudioScopeHost {
    property var chapter
    OutsideReadingReadingTab {
        objectName: "listenTab"
        anchors.fill: parent
        chapter: parent.chapter
        wordSize: 20
    }
})";

// positionViewAtIndex() jumps at once, so the handler notes the old contentY, jumps to learn the
// target, puts the old value back and animates between them. All of this happens within one
// handler, so no frame shows the jump. The row before the current one goes to the top: current 7
// aims at row 6, current 0 stays at row 0. Setting current to the value it already has raises no
// change signal and leaves a running scroll alone.
const QByteArray kBareFramePage = R"(
import QtQuick
ListView {
    id: list
    property int current: 0
    property var rows: []
    model: rows.length
    clip: true
    onCurrentChanged: {
        const keep = contentY
        positionViewAtIndex(Math.max(0, current - 1), ListView.Beginning)
        const to = contentY
        contentY = keep
        scroll.to = to
        scroll.restart()
    }
    NumberAnimation { id: scroll; target: list; property: "contentY"; duration: 200; easing.type: Easing.OutCubic }
    delegate: Rectangle {
        required property int index
        width: ListView.view.width
        height: column.height + 20
        radius: 12
        color: index === list.current ? "#1AFF7A00" : "transparent"
        Column {
            id: column
            x: 15
            y: 10
            spacing: 6
            Text { text: list.rows[index].english; font.pixelSize: 20 }
            Text { text: list.rows[index].chinese; font.pixelSize: 17; color: "#666666" }
        }
    }
})";

// The destructor resets the storage before the members go. The members are then destroyed in
// reverse order, so the directory of the preferences, declared first, is removed last.
struct FrameBenchWorld
{
    FrameBenchWorld()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(prefs.filePath("p.json")));
        runtime = vanto_audio::test::makeFakePlayerRuntime(std::make_shared<FrameBenchCache>(), log, players);
    }
    ~FrameBenchWorld() { core::AppStorage::resetForTests(); }

    QTemporaryDir prefs;
    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    // Non-owning pointers. The list is empty until the tab's audio creates a player, so the
    // benchmark waits for an entry before calling back().
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    vanto_audio::AudioRuntime::Ptr runtime;
    platform::Container container;
};

void BM_ListenTabFramesAgainstBareList(benchmark::State &state)
{
    // Declared first so that it outlives the engine, windows and pages below, which use its
    // runtime and container.
    FrameBenchWorld world;
    const QSize size(400, 800);
    QQmlEngine engine;
    bench::prepareWidgetBench(engine, size);
    // The modules have to be registered before setData() compiles the pages that import them.
    vanto_audio::registerVantoAudioQml(engine);
    features::sentence::reading::registerReadingLessonQml(engine, world.container);
    core::QmlTheme::of(engine)->reset(core::AppSkin::light, false);

    QQuickWindow tabWindow;
    tabWindow.resize(size);
    tabWindow.show();
    QQuickWindow bareWindow;
    bareWindow.resize(size);
    bareWindow.show();
    bench::FrameClock tabClock(tabWindow);
    bench::FrameClock bareClock(bareWindow);

    QQmlComponent tabComponent(&engine);
    tabComponent.setData(kListenFramePage, QUrl());
    QQmlComponent bareComponent(&engine);
    bareComponent.setData(kBareFramePage, QUrl());
    const QVariantMap chapter = frameBenchChapter();
    // Initial properties are set before the component completes, so the tab already has its
    // chapter and runtime when it starts up. A failed creation gives null, which is checked below.
    std::unique_ptr<QQuickItem> tabPage(qobject_cast<QQuickItem *>(tabComponent.createWithInitialProperties(
        {{"runtime", QVariant::fromValue<QObject *>(world.runtime.get())}, {"chapter", chapter}})));
    QVariantList bareRows;
    for (const QVariant &sentence : chapter.value("sentenceDtoList").toList())
        bareRows << QVariantMap{{"english", sentence.toMap().value("sentenceEn")},
                                {"chinese", sentence.toMap().value("sentenceCn")}};
    std::unique_ptr<QQuickItem> barePage(
        qobject_cast<QQuickItem *>(bareComponent.createWithInitialProperties({{"rows", bareRows}})));
    if (!tabPage || !barePage) {
        state.SkipWithError((tabComponent.errorString() + bareComponent.errorString()).toStdString().c_str());
        return;
    }
    // setParentItem() sets the visual parent only. The unique_ptr still owns the page and, being
    // declared after the window, deletes it first.
    tabPage->setParentItem(tabWindow.contentItem());
    tabPage->setSize(size);
    barePage->setParentItem(bareWindow.contentItem());
    barePage->setSize(size);

    QQuickItem *tab = nullptr;
    // Runs at once and leaves the tab item in tab as well. It gives null when no child has the
    // name, which the next check tests before using the model.
    auto *model = [&]() -> features::sentence::OutsideReadingTabModel * {
        for (QQuickItem *child : tabPage->childItems())
            if (child->objectName() == QLatin1String("listenTab"))
                tab = child;
        return tab ? tab->property("tabModel").value<features::sentence::OutsideReadingTabModel *>() : nullptr;
    }();
    if (!model || !bench::spinUntil([&] { return model->contentStatus() == 1 && !world.players.empty(); })) {
        state.SkipWithError("the tab did not load or play");
        return;
    }
    auto *player = model->player();
    bench::awaitTask(player->changeSpeed(2.0));
    // The chapter may have started by itself after loading, so play() is called only when it has
    // not.
    if (!player->state().playing)
        bench::awaitTask(player->play());
    if (!bench::spinUntil([&] { return player->state().playing; })) {
        state.SkipWithError("the tab did not play");
        return;
    }
    // The same start times as in frameBenchChapter(), so an index found here is also the row of
    // that sentence in the bare list.
    std::vector<std::optional<double>> starts;
    for (int i = 0; i < kFrameBenchSentences; ++i)
        starts.push_back(double(i * kFrameBenchStepMs));

    qint64 position = 0;
    auto step = [&] {
        // The remainder keeps the position inside the chapter. The 120 untimed and 600 timed steps
        // reach 720 * 33 = 23760 ms, so this run does not wrap.
        position = (position + kFrameBenchMediaPerFrameMs) % (kFrameBenchSentences * kFrameBenchStepMs);
    };
    // Untimed: a few seconds of media on both sides.
    for (int warm = 0; warm < 120; ++warm) {
        // The warm-up ends at 120 * 33 = 3960 ms, which is inside the sentence at index 1.
        step();
        world.players.back()->emitPosition(position);
        tabClock.untilNextFrame();
        barePage->setProperty("current", vanto_audio::locateSentenceIndex(starts, double(position)));
        bareClock.untilNextFrame();
    }
    std::vector<double> tabFrames;
    std::vector<double> bareFrames;
    for (auto _ : state) {
        step();
        // The clock starts before the position is reported, so the tab's handling of it counts
        // along with the drawing.
        tabClock.start();
        world.players.back()->emitPosition(position);
        const double tabMs = tabClock.untilNextFrame();
        bareClock.start();
        // The index is looked up after the bare clock has started, so finding the sentence is part
        // of the bare side's time too.
        barePage->setProperty("current", vanto_audio::locateSentenceIndex(starts, double(position)));
        const double bareMs = bareClock.untilNextFrame();
        tabFrames.push_back(tabMs);
        bareFrames.push_back(bareMs);
        // Only the tab's frame, converted to seconds, becomes the iteration time that
        // UseManualTime() reports. The bare times reach the report through bareFrames.
        state.SetIterationTime(tabMs / 1000.0);
    }
    // The last position, 23760 ms, lies in the sentence at index 11. An index still at 0 or below
    // means the positions did not reach the model, and the frame times would then describe an idle
    // tab.
    if (model->currentIndex() <= 0)
        state.SkipWithError("the lit sentence did not follow the positions");
    bench::reportFramesAgainstBare(state, tabFrames, bareFrames);
}

BENCHMARK(BM_ListenTabFramesAgainstBareList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
} // namespace movra

int main(int argc, char **argv) { return movra::bench::runWindowBenchmarks(argc, argv); }
