// The word detail page's British pill ("英"), side by side in one run:
//   build/bench/word_elaboration/bench_word_elaboration_pill
// - WordElaborationPage over the entry of bench/word_elaboration (every
//   section shown, 60 example sentences), a tap on the pill
//   (WordElaborationPage::playItem of the British word, what its tap
//   calls) until the page's audio session reports the cached word playing,
//   through the application's audio cache and the real libmpv player with
//   the null output;
// - bare libmpv starting the same cached file until it reports it loaded.
// The two take turns after the same untimed pause (the argument, 100 ms: a
// quick pupil's pace). The word's voice is in the cache before the page
// opens. After each start the bench stops the page's sound and waits until
// the pill shows still (headless: offscreen).

#include "bench/support/bench_spin.h"
#include "bench/support/bench_wordbook_scope.h"
#include "bench/support/tap_to_sound.h"
#include "bench/shared_widgets/widget_bench_frames.h"
#include "bench/word_elaboration/elaboration_entry_fixture.h"

#include "core/theme/qml_theme.h"
#include "features/wordbook/word_elaboration/presentation/pages/word_elaboration_page.h"
#include "features/wordbook/word_elaboration/presentation/pages/word_elaboration_qml.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {

namespace we = movra::features::wordbook::word_elaboration;
using movra::platform::Json;

const QString kBritishVoice = QStringLiteral("https://media.example/audio/elaboration/apple_en.mp3");

Json pillReply(const movra::platform::HttpRequest &request)
{
    static const Json entry = Json::parse(movra::bench::elaborationEntryBytes());
    if (request.path.contains(QStringLiteral("wordDictionaryDetail")))
        return entry;
    return movra::bench::benchEnvelope(nullptr);
}

QQuickItem *namedItem(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = namedItem(child, name))
            return found;
    }
    return nullptr;
}

struct PillBenchWorld
{
    PillBenchWorld()
    {
        britishFile = cache.cache(kBritishVoice);
        movra::bench::prepareWidgetBench(engine, QSize(400, 800));
        movra::core::QmlTheme::of(engine)->reset(movra::core::AppSkin::light, false);
        we::registerWordElaborationQml(engine, scope.container());
        window.resize(400, 800);
        pageItem.scopeHost.setParentItem(window.contentItem());
        pageItem.scopeHost.setSize(window.size());
        pageItem.item.setSize(window.size());
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Movra.Features.Wordbook.WordElaboration\n"
                          "WordElaborationPage { bookWordId: 5002 }",
                          QUrl());
        root.reset(qobject_cast<QQuickItem *>(component.beginCreate(engine.rootContext())));
        if (!root) {
            error = component.errorString().toStdString();
            return;
        }
        root->setParentItem(&pageItem.item);
        root->setSize(window.size());
        model = qobject_cast<we::WordElaborationPage *>(root->property("model").value<QObject *>());
        if (model)
            model->setContainer(&scope.container());
        component.completeCreate();
        window.show();
        const bool shown = movra::bench::spinUntil(
            [&] {
                QQuickItem *list = namedItem(root.get(), QStringLiteral("wordElaborationList"));
                return list && !namedItem(root.get(), QStringLiteral("wordElaborationSkeleton")) &&
                       list->property("contentHeight").toDouble() > list->height() * 4;
            },
            20'000);
        if (!model || !shown)
            error = "the page did not show the entry";
        else if (britishFile.isEmpty())
            error = "the voice did not reach the cache";
    }

    bool tap()
    {
        model->playItem(we::WordElaborationPage::WordBritish, 0);
        return true;
    }
    bool reset()
    {
        model->stop();
        return runtime.waitQuiet() &&
               movra::bench::spinUntil([&] { return model->playingType() == we::WordElaborationPage::None; }, 5'000);
    }

    QQmlEngine engine;
    QQuickWindow window;
    movra::bench::BenchWordbookScope scope{pillReply};
    movra::bench::BenchAudioCache cache{QStringLiteral(MOVRA_AUDIO_FIXTURES_DIR "/apple.mp3")};
    movra::bench::BenchPageItem pageItem{cache.service()};
    movra::bench::TapToSoundRuntime &runtime = *pageItem.runtime;
    std::unique_ptr<QQuickItem> root;
    we::WordElaborationPage *model = nullptr;
    QString britishFile;
    std::string error;
};

void BM_ElaborationPillToCachedWord_Alternating(benchmark::State &state)
{
    PillBenchWorld world;
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    movra::bench::runTapAgainstBare(state, world.runtime,
                                    {.source = [&] { return world.britishFile; },
                                     .tap = [&] { return world.tap(); },
                                     .reset = [&] { return world.reset(); },
                                     .bareFile = [&] { return world.britishFile; }});
}

BENCHMARK(BM_ElaborationPillToCachedWord_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
