// The deep review's match game, side by side in one run:
//   build/bench/deep_review/bench_deep_review_match
// - the tap on a Chinese box that completes a pair (MatchGameStep::
//   tapChineseBox, what the box's tap calls), its English box tapped
//   untimed before, until the step's audio session reports
//   "assets/mp3/success.mp3" playing, through the real libmpv player with
//   the null output;
// - bare libmpv starting the same asset file until it reports it loaded.
// The two take turns after the same untimed pause (the argument, 100 ms: a
// quick pupil's pace). The English boxes have no voices, so their taps are
// silent. After each start the bench stops the session, the step follows
// its flow (the next pair, or the next board), and the next English box is
// tapped.

#include "bench/support/bench_wordbook_scope.h"
#include "bench/support/tap_to_sound.h"

#include "features/wordbook/deep_review/match_game_step.h"

#include "vanto_audio/src/scope/audio_session_host.h"

namespace {

namespace dr = movra::features::wordbook::deep_review;
using movra::platform::Json;

// One group of `boards` boards of `pairs` pairs each, ids from 1, the
// Chinese column reversed.
Json matchBenchGroup(int boards, int pairs)
{
    Json list = Json::array();
    Json ids = Json::array();
    for (int b = 0; b < boards; ++b) {
        Json english = Json::array();
        Json chinese = Json::array();
        for (int p = 0; p < pairs; ++p) {
            const qint64 id = qint64(b) * pairs + p + 1;
            english.push_back({{"id", id}, {"value", "w" + std::to_string(id)}});
            chinese.insert(chinese.begin(), Json{{"id", id}, {"value", "c" + std::to_string(id)}});
            ids.push_back(id);
        }
        list.push_back({{"wordsCrushName", english}, {"wordsTranslation", chinese}});
    }
    const auto total = qint64(ids.size());
    return {{"crushBean", list},
            {"idList", ids},
            {"reviewWordsList", ids},
            {"reviewGroup", Json::array({total / 2, total})},
            {"reviewWordsNum", total}};
}

struct MatchBenchWorld
{
    MatchBenchWorld()
    {
        step = std::make_unique<dr::MatchGameStep>(scope.container(), audioHost.audioSession(), dr::DeepReviewStepHooks{});
        step->setParams({13, 5, 3, 2, 1});
        ready = movra::bench::spinUntil([&] { return step->shown() && !step->value().isLoading(); }) && tapEnglish();
        success = movra::bench::BareMpvPlayer::copyAsset(QStringLiteral(":/") + QLatin1String(dr::MatchGameStep::kRightSound),
                                                         scope.folder());
    }
    ~MatchBenchWorld() { step.reset(); }

    // The first unmatched pair of the board: its English box tapped.
    bool tapEnglish()
    {
        const auto now = step->shown();
        if (!now)
            return false;
        const auto &english = now->wordsCrushNameList;
        for (std::size_t i = 0; i < english.size(); ++i) {
            if (!now->isMatched(english[i].cardId())) {
                pairId = english[i].cardId();
                step->tapEnglishBox(int(i));
                return step->shown()->enClickId == pairId;
            }
        }
        return false;
    }
    // Its Chinese box: the pair completes.
    bool tapChinese()
    {
        const auto now = step->shown();
        if (!now)
            return false;
        const auto &chinese = now->wordsTranslationList;
        for (std::size_t i = 0; i < chinese.size(); ++i) {
            if (chinese[i].cardId() == pairId) {
                step->tapChineseBox(int(i));
                return true;
            }
        }
        return false;
    }
    // The clip stopped; the flow runs, then the next pair's English box.
    bool reset()
    {
        if (auto *session = runtime.activeSession())
            session->stopPlayback();
        return runtime.waitQuiet() && movra::bench::spinUntil([&] {
                   const auto now = step->shown();
                   return now && now->nowClickStatus == dr::WordMatchStatus::idle;
               }, 5'000) && tapEnglish();
    }

    movra::bench::BenchWordbookScope scope{
        [](const movra::platform::HttpRequest &) { return movra::bench::benchEnvelope(matchBenchGroup(10, 10)); }};
    movra::bench::BenchPageItem pageItem;
    movra::bench::TapToSoundRuntime &runtime = *pageItem.runtime;
    movra::vanto_audio::AudioSessionHost audioHost{&pageItem.item};
    std::unique_ptr<dr::MatchGameStep> step;
    qint64 pairId = 0;
    QString success;
    bool ready = false;
};

void BM_MatchPairToSuccess_Alternating(benchmark::State &state)
{
    MatchBenchWorld world;
    if (!world.ready || world.success.isEmpty()) {
        state.SkipWithError("the group did not load, or the success clip is not in the resources");
        return;
    }
    const QString success = QString::fromLatin1(dr::MatchGameStep::kRightSound);
    movra::bench::runTapAgainstBare(state, world.runtime,
                                    {.source = [&] { return success; },
                                     .tap = [&] { return world.tapChinese(); },
                                     .reset = [&] { return world.reset(); },
                                     .bareFile = [&] { return world.success; }});
}

BENCHMARK(BM_MatchPairToSuccess_Alternating)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
