// The vocabulary choice practice's right answer, side by side in one run:
//   build/bench/vocabulary_choice_practice/bench_vocabulary_choice_practice
// - a tap on the right option (VocabularyChoicePracticePage::selectOption,
//   what the option card's tap calls) in the listening kind until the
//   page's audio session reports "assets/mp3/ding.mp3" playing, through
//   the real libmpv player with the null output;
// - bare libmpv starting the same asset file until it reports it loaded.
// The two take turns after the same untimed pause (the argument, 100 ms: a
// quick pupil's pace). The words have no voices; after each ding the bench
// stops the session, and the page moves on to the next word silently, as
// it does for any right answer whose ding is cut off.

#include "bench/support/bench_wordbook_scope.h"
#include "bench/support/tap_to_sound.h"

#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_audio_session.h"
#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_page.h"

#include "platform/router/route_uri.h"
namespace {

namespace vcp = movra::features::wordbook::vocabulary_choice_practice;

struct ChoiceBenchWorld
{
    // Enough words for the warm-up and every turn.
    static constexpr int kWords = 120;

    ChoiceBenchWorld()
    {
        movra::router::VocabularyChoicePracticeParams params;
        params.selectType = movra::router::FastSelectType::bookUnit;
        params.exerciseType = 3;
        params.bookId = 101;
        params.bookType = 1;
        params.wordsType = 1;
        params.courseId = 1015;
        QVariantMap query;
        const auto parameters =
            movra::platform::RouteUri::parse(params.toLocation(movra::router::VocabularyChoicePracticeParams::path()))
                .queryParameters();
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
            query.insert(it.key(), it.value());
        page = std::make_unique<vcp::VocabularyChoicePracticePage>();
        page->setContainer(&scope.container());
        page->setItem(&pageItem.item);
        page->setQuery(query);
        page->componentComplete();
        ready = movra::bench::spinUntil([&] { return page->shownState() && !page->shownState()->loading; });
        ding = movra::bench::BareMpvPlayer::copyAsset(
            QStringLiteral(":/") + QLatin1String(vcp::VocabularyChoicePracticeAudioSession::kCorrectSound),
            scope.folder());
    }
    ~ChoiceBenchWorld() { page.reset(); }

    qint64 index() const { return page->shownState() ? page->shownState()->currentIndex : -1; }
    bool tap()
    {
        const auto &state = page->shownState();
        const auto *word = state ? state->currentObj() : nullptr;
        const int option = word && !page->answering() ? movra::bench::rightOptionOf(word->optionsList) : -1;
        if (option < 0)
            return false;
        tappedIndex = index();
        page->selectOption(option);
        return true;
    }
    // The ding cut short: the page moves on silently (a ding played out
    // has moved it on already).
    bool reset()
    {
        if (auto *session = runtime.activeSession())
            session->stopPlayback();
        return runtime.waitQuiet() &&
               movra::bench::spinUntil([&] { return index() == tappedIndex + 1 && !page->answering(); }, 5'000);
    }

    movra::bench::BenchWordbookScope scope{[](const movra::platform::HttpRequest &) {
        return movra::bench::benchEnvelope({{"wordsList", movra::bench::benchChoiceWords(kWords)}});
    }};
    movra::bench::BenchPageItem pageItem;
    movra::bench::TapToSoundRuntime &runtime = *pageItem.runtime;
    std::unique_ptr<vcp::VocabularyChoicePracticePage> page;
    QString ding;
    qint64 tappedIndex = -1;
    bool ready = false;
};

void BM_ChoicePracticeRightOptionToDing_Alternating(benchmark::State &state)
{
    ChoiceBenchWorld world;
    if (!world.ready || world.ding.isEmpty()) {
        state.SkipWithError("the practice did not load, or the ding is not in the resources");
        return;
    }
    const QString ding = QString::fromLatin1(vcp::VocabularyChoicePracticeAudioSession::kCorrectSound);
    movra::bench::runTapAgainstBare(state, world.runtime,
                                    {.source = [&] { return ding; },
                                     .tap = [&] { return world.tap(); },
                                     .reset = [&] { return world.reset(); },
                                     .bareFile = [&] { return world.ding; }});
}

BENCHMARK(BM_ChoicePracticeRightOptionToDing_Alternating)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
