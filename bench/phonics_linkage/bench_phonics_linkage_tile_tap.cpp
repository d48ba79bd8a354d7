// The phonics linkage's tile tap, side by side in one run:
//   build/bench/phonics_linkage/bench_phonics_linkage_tile_tap
// - PhonicsLinkagePage::tapLetter (what a tile's tap calls) on the next
//   piece of "cake" in turn, so that every tap selects a new piece and
//   reloads both word lists as on the page, until the page's audio session
//   reports the piece's clip ("assets/man/<clip>.mp3") playing, through
//   the real libmpv player with the null output;
// - bare libmpv starting the same clip, copied out of the resources.
// The two take turns after the same untimed pause (the argument, 100 ms: a
// quick pupil's pace). After each start the bench stops the session and
// waits until both lists of the tapped piece have arrived.

#include "bench/support/bench_wordbook_scope.h"
#include "bench/support/tap_to_sound.h"

#include "features/wordbook/phonics_linkage/phonics_linkage_page.h"

#include "vanto_audio/src/scope/audio_assets.h"

namespace {

namespace pl = movra::features::wordbook::phonics_linkage;
using movra::platform::Json;

struct Piece
{
    const char *letters;
    const char *clip;
};
// cake: c, a (split with e), k, e.
constexpr Piece kPieces[] = {{"c", "k"}, {"a", "ei"}, {"k", "k"}, {"e", "e"}};

movra::router::PhonicsLinkageArgs cakeArgs()
{
    std::vector<movra::core::BookUnitWordsPhonicsSplitDataBean> pieces;
    qint64 at = 0;
    for (const Piece &piece : kPieces) {
        movra::core::BookUnitWordsPhonicsSplitDataBean bean;
        bean.letterIndex = std::vector<qint64>{at++};
        bean.wordsLetter = QString::fromLatin1(piece.letters);
        bean.searchWordsLetter = QString::fromLatin1(piece.letters);
        bean.letterSymbol = QString::fromLatin1(piece.clip);
        bean.letterSymbolFile = QString::fromLatin1(piece.clip);
        bean.wordsSymbolColor = QStringLiteral("#FF7043");
        pieces.push_back(std::move(bean));
    }
    movra::router::PhonicsLinkageArgs args;
    args.phonicsSplitData.letterSplitDataList = std::move(pieces);
    movra::core::PhonicesLineDataBean line;
    line.lineColor = QStringLiteral("#FF7043");
    line.lineIndex = std::vector<qint64>{1, 3};
    args.phonicsSplitData.lineList = std::vector<movra::core::PhonicesLineDataBean>{line};
    args.phonicsSplitData.phonetic = QStringLiteral("keɪk");
    args.wordName = QStringLiteral("cake");
    args.bookId = 102;
    args.type = movra::router::WordLearningType::unit;
    return args;
}

// A page of four words that hold the asked letters, with the tip line.
Json phonicsPage(const movra::platform::HttpRequest &request)
{
    const Json *body = std::get_if<Json>(&request.body);
    const std::string letters = body ? body->value("monogramName", std::string()) : std::string();
    const bool book = request.path.endsWith(QStringLiteral("detailBookWordList"));
    Json words = Json::array();
    for (int i = 0; i < 4; ++i) {
        const std::string name = (book ? "b" : "o") + letters + std::to_string(i);
        words.push_back({{"wordName", name},
                         {"wordsBasicId", (book ? 100 : 200) + i},
                         {"changeColor", "#FF7043"},
                         {"letterIndex", Json::array({1})},
                         {"symbolList", Json::array({Json{{"color", "#42A5F5"}, {"symbol", "ˈeɪ"}}})},
                         {"wordSymbolEn", "ˈeɪ"},
                         {"wordTranslateList", Json::array({"n. 例词"})},
                         {"wordVoiceEn", "https://media.example/audio/" + name + ".mp3"}});
    }
    return movra::bench::benchEnvelope({{"configText", "在单词中发"},
                                        {"configTextColor", "#FF7043"},
                                        {"configTextMonogram", letters},
                                        {"configTextPhonics", "/eɪ/"},
                                        {"defaultColor", "#333333"},
                                        {"haveNextPage", 1},
                                        {"pageNo", 1},
                                        {"totalSize", 8},
                                        {"videoUrl", nullptr},
                                        {"wordBeans", std::move(words)}});
}

struct TileTapWorld
{
    TileTapWorld()
    {
        page.setContainer(&scope.container());
        page.setArgs(cakeArgs());
        page.start();
        ready = settled(0);
        for (const Piece &piece : kPieces) {
            const QString clip = QString::fromLatin1(piece.clip);
            if (!clips.contains(clip))
                clips.insert(clip, movra::bench::BareMpvPlayer::copyAsset(
                                       QStringLiteral(":/") + movra::vanto_audio::AudioAssets::manVoice(clip),
                                       scope.folder()));
        }
    }

    // The page shows piece `index` selected with both of its lists.
    bool settled(int index)
    {
        return movra::bench::spinUntil([&] {
            const auto shown = page.shownState();
            const QString letters = QString::fromLatin1(kPieces[index].letters);
            return shown && shown->playLetterSplitIndex == index && !shown->bookLoading && !shown->bookWords.empty() &&
                   !shown->otherWords.empty() &&
                   shown->bookWords.front().wordName == QStringLiteral("b") + letters + QLatin1Char('0') &&
                   shown->otherWords.front().wordName == QStringLiteral("o") + letters + QLatin1Char('0');
        }, 5'000);
    }
    int next() const { return (selected + 1) % int(std::size(kPieces)); }
    QString source() const { return movra::vanto_audio::AudioAssets::manVoice(QString::fromLatin1(kPieces[next()].clip)); }
    // The clip of the piece tapped last.
    QString bareFile() const { return clips.value(QString::fromLatin1(kPieces[tapped].clip)); }
    bool tap()
    {
        tapped = next();
        page.tapLetter(tapped);
        return true;
    }
    // The clip stopped and the tapped piece's lists arrived.
    bool reset()
    {
        if (auto *session = runtime.activeSession())
            session->stopPlayback();
        selected = tapped;
        return runtime.waitQuiet() && settled(selected);
    }

    movra::bench::BenchWordbookScope scope{phonicsPage};
    movra::bench::BenchPageItem pageItem;
    movra::bench::TapToSoundRuntime &runtime = *pageItem.runtime;
    pl::PhonicsLinkagePage page{&pageItem.item};
    QHash<QString, QString> clips;
    int selected = 0;
    int tapped = 0;
    bool ready = false;
};

void BM_TileTapToClip_Alternating(benchmark::State &state)
{
    TileTapWorld world;
    if (!world.ready) {
        state.SkipWithError("the page did not show cake's first piece with its lists");
        return;
    }
    for (const QString &file : world.clips) {
        if (file.isEmpty()) {
            state.SkipWithError("a piece's clip is not in the resources");
            return;
        }
    }
    movra::bench::runTapAgainstBare(state, world.runtime,
                                    {.source = [&] { return world.source(); },
                                     .tap = [&] { return world.tap(); },
                                     .reset = [&] { return world.reset(); },
                                     .bareFile = [&] { return world.bareFile(); }});
    world.page.dispose();
}

BENCHMARK(BM_TileTapToClip_Alternating)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char **argv) { return movra::bench::runHeadlessBenchmarks(argc, argv); }
