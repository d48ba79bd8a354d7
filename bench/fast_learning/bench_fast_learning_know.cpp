// Fast learning's "认识", side by side in one run:
//   build/bench/fast_learning/bench_fast_learning_know
// - a tap on "认识" (FastLearningPage::know, what the button calls) until
//   the page's audio session reports the next card's word playing from the
//   application's audio cache, through the real libmpv player with the
//   null output. The card's model (FastWordViewModel) gets the page's card
//   as the view's binding hands it over; its "after the next frame" runs
//   as a posted event, since the offscreen bench draws no frames (on
//   screen the wait for the frame comes on top);
// - bare libmpv starting the same cached file until it reports it loaded.
// The two take turns after the same untimed pause (the argument, 100 ms: a
// quick pupil's pace). Every card's voice is in the cache before the page
// opens (one spoken sample word under each address). The controller takes
// no answer within 500 ms of the one before, so the untimed reset after
// each start waits that long before the next turn.

#include "bench/support/bench_wordbook_scope.h"
#include "bench/support/tap_to_sound.h"

#include "features/wordbook/fast_learning/fast_learning_page.h"
#include "features/wordbook/fast_learning/fast_word_view_model.h"

#include <QTimer>

namespace {

namespace fl = movra::features::wordbook::fast_learning;
using movra::platform::Json;

constexpr int kFastKnowCards = 120;

QString fastKnowVoice(int id) { return QStringLiteral("https://audio.example/w%1-en.mp3").arg(id); }

Json fastKnowReply(const movra::platform::HttpRequest &request)
{
    if (!request.path.contains(QStringLiteral("FastQuestionsList")))
        return movra::bench::benchEnvelope(nullptr);
    Json cards = Json::array();
    for (int id = 1; id <= kFastKnowCards; ++id) {
        cards.push_back({{"wordBasicId", id},
                         {"wordName", "w" + std::to_string(id)},
                         {"isknow", 0},
                         {"wordVoiceEn", fastKnowVoice(id).toStdString()}});
    }
    return movra::bench::benchEnvelope(cards);
}

struct FastKnowBenchWorld
{
    FastKnowBenchWorld()
    {
        QStringList voices;
        for (int id = 1; id <= kFastKnowCards; ++id)
            voices << fastKnowVoice(id);
        files = cache.cacheEach(voices);
        if (files.isEmpty())
            return;
        movra::router::FastLearningParams params;
        params.selectType = movra::router::FastSelectType::bookUnit;
        params.bookId = 101;
        params.bookType = 1;
        params.wordsType = 1;
        page = std::make_unique<fl::FastLearningPage>(&pageItem.item);
        page->setContainer(&scope.container());
        page->setParams(params);
        page->componentComplete();
        if (!movra::bench::spinUntil([&] { return page->body() == QLatin1String("content"); }))
            return;
        card = std::make_unique<fl::FastWordViewModel>();
        card->setFrameScheduler([](std::function<void()> step) { QTimer::singleShot(0, std::move(step)); });
        card->setAudioType(page->audioType());
        card->setAudioSession(page->audioSession().get());
        card->setWord(page->view().value(QStringLiteral("word")).toMap());
        QObject::connect(page.get(), &fl::FastLearningPage::stateChanged, card.get(),
                         [this] { card->setWord(page->view().value(QStringLiteral("word")).toMap()); });
        card->componentComplete();
        ready = true;
    }
    // The card first: it disposes its study session over the page's audio
    // session, as the view's card goes before its page.
    ~FastKnowBenchWorld()
    {
        card.reset();
        page.reset();
    }

    // The cached file of the card after the shown one; empty at the end.
    QString nextFile() const
    {
        const auto state = page->shownState();
        if (!state)
            return {};
        const auto next = std::size_t(state->cursor.index + 1);
        return next < state->list.size() ? files.value(state->list[next].wordVoiceEn.value_or(QString())) : QString();
    }
    QString shownFile() const
    {
        const auto state = page->shownState();
        if (!state || std::size_t(state->cursor.index) >= state->list.size())
            return {};
        return files.value(state->list[std::size_t(state->cursor.index)].wordVoiceEn.value_or(QString()));
    }
    bool tap()
    {
        tappedAtMs = movra::bench::nowMs();
        page->know();
        return true;
    }
    // The word stopped; then past the controller's guard for the next answer.
    bool reset()
    {
        if (const auto session = page->audioSession())
            session->stopPlayback();
        const bool quiet = runtime.waitQuiet();
        const double sinceTap = movra::bench::nowMs() - tappedAtMs;
        const double guardLeft = double(fl::FastLearningController::kAnswerGuardMs) + 20 - sinceTap;
        movra::bench::idleFor(int(guardLeft));
        return quiet;
    }

    movra::bench::BenchWordbookScope scope{fastKnowReply};
    movra::bench::BenchAudioCache cache{QStringLiteral(MOVRA_AUDIO_FIXTURES_DIR "/apple.mp3")};
    movra::bench::BenchPageItem pageItem{cache.service()};
    movra::bench::TapToSoundRuntime &runtime = *pageItem.runtime;
    QHash<QString, QString> files;
    std::unique_ptr<fl::FastLearningPage> page;
    std::unique_ptr<fl::FastWordViewModel> card;
    double tappedAtMs = 0;
    bool ready = false;
};

void BM_FastKnowToNextCachedWord_Alternating(benchmark::State &state)
{
    FastKnowBenchWorld world;
    if (!world.ready) {
        state.SkipWithError("the voices did not reach the cache, or the page did not load");
        return;
    }
    // The file the turn started: the card shown after it.
    movra::bench::runTapAgainstBare(state, world.runtime,
                                    {.source = [&] { return world.nextFile(); },
                                     .tap = [&] { return world.tap(); },
                                     .reset = [&] { return world.reset(); },
                                     .bareFile = [&] { return world.shownFile(); }});
}

BENCHMARK(BM_FastKnowToNextCachedWord_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
