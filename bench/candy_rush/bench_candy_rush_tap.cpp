// Candy rush's right pair, side by side in one run:
//   build/bench/candy_rush/bench_candy_rush_tap
// - the tap on a Chinese card that completes a pair (CandyRushPage::
//   tapChinese, what the card's tap calls), its English card tapped untimed
//   before, until the page's audio session reports "assets/mp3/success.mp3"
//   playing, through the real libmpv player with the null output;
// - bare libmpv starting the same asset file until it reports it loaded.
// The two take turns after the same untimed pause (the argument, 100 ms: a
// quick pupil's pace). The game shows English (English taps are silent);
// boards of ten pairs follow each other as the server hands them out.
// After each start the bench stops the session, waits for the pair to be
// settled (and a cleared board's successor), then taps the next English
// card.

#include "bench/support/bench_wordbook_scope.h"
#include "bench/support/tap_to_sound.h"

#include "features/wordbook/candy_rush/candy_rush_audio_session.h"
#include "features/wordbook/candy_rush/candy_rush_page.h"

namespace {

namespace cr = movra::features::wordbook::candy_rush;
using movra::platform::Json;

constexpr int kCandyBenchPairs = 10;
constexpr int kCandyBenchWords = 400;

// Each board request gets the next ten words.
movra::bench::BenchReplies candyBenchBoards()
{
    return [served = std::make_shared<int>(0)](const movra::platform::HttpRequest &request) {
        if (request.path.contains(QStringLiteral("completeTaskDaily")))
            return movra::bench::benchEnvelope(nullptr);
        Json english = Json::array();
        Json chinese = Json::array();
        for (int p = 0; p < kCandyBenchPairs; ++p) {
            const qint64 id = qint64(*served) * kCandyBenchPairs + p + 1;
            english.push_back({{"id", id}, {"value", "w" + std::to_string(id)}});
            chinese.insert(chinese.begin(), Json{{"id", id}, {"value", "c" + std::to_string(id)}});
        }
        ++*served;
        return movra::bench::benchEnvelope(
            {{"wordsCrushName", english}, {"wordsNum", kCandyBenchWords}, {"wordsTranslation", chinese}});
    };
}

struct CandyTapBenchWorld
{
    CandyTapBenchWorld()
    {
        page.setContainer(&scope.container());
        page.setItem(&pageItem.item);
        page.setQuery({{QStringLiteral("selectType"), QStringLiteral("2")},
                       {QStringLiteral("bookId"), QStringLiteral("301")},
                       {QStringLiteral("bookType"), QStringLiteral("1")},
                       {QStringLiteral("wordsType"), QStringLiteral("1")},
                       {QStringLiteral("courseId"), QStringLiteral("3011")}});
        page.componentComplete();
        ready = movra::bench::spinUntil([&] { return firstOpen() >= 0; }) && tapEnglish();
        success = movra::bench::BareMpvPlayer::copyAsset(
            QStringLiteral(":/") + QLatin1String(cr::CandyRushAudioSession::kSuccessSound), scope.folder());
    }

    // The first English card still on the board, -1 without one.
    int firstOpen()
    {
        const auto &rows = page.englishCards()->rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].status == cr::CandyRushCardStatus::normal)
                return int(i);
        }
        return -1;
    }
    bool tapEnglish()
    {
        const int index = firstOpen();
        if (index < 0)
            return false;
        pairId = page.englishCards()->rows()[std::size_t(index)].cardId;
        page.tapEnglish(index);
        return page.englishCards()->rows()[std::size_t(index)].status == cr::CandyRushCardStatus::selected;
    }
    bool tapChinese()
    {
        matchedBefore = page.matchedCount();
        const auto &rows = page.chineseCards()->rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].cardId == pairId) {
                page.tapChinese(int(i));
                return true;
            }
        }
        return false;
    }
    // The clip stopped, the pair settled (a cleared board's successor
    // shown), then the next English card. The pair may settle before the
    // clip's start is reported.
    bool reset()
    {
        if (auto *session = runtime.activeSession())
            session->stopPlayback();
        return runtime.waitQuiet() &&
               movra::bench::spinUntil([&] { return page.matchedCount() > matchedBefore && firstOpen() >= 0; }, 5'000) &&
               movra::bench::spinUntil([&] { return tapEnglish(); }, 5'000);
    }

    movra::bench::BenchWordbookScope scope{candyBenchBoards()};
    movra::bench::BenchPageItem pageItem;
    movra::bench::TapToSoundRuntime &runtime = *pageItem.runtime;
    cr::CandyRushPage page;
    qint64 pairId = 0;
    int matchedBefore = 0;
    QString success;
    bool ready = false;
};

void BM_CandyRushPairToSuccess_Alternating(benchmark::State &state)
{
    CandyTapBenchWorld world;
    if (!world.ready || world.success.isEmpty()) {
        state.SkipWithError("the board did not load, or the success clip is not in the resources");
        return;
    }
    const QString success = QString::fromLatin1(cr::CandyRushAudioSession::kSuccessSound);
    movra::bench::runTapAgainstBare(state, world.runtime,
                                    {.source = [&] { return success; },
                                     .tap = [&] { return world.tapChinese(); },
                                     .reset = [&] { return world.reset(); },
                                     .bareFile = [&] { return world.success; }});
}

BENCHMARK(BM_CandyRushPairToSuccess_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
