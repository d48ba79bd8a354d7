#pragma once

// What both sentence benches stand on: the sample unit (one page of
// numbered sentences, each with its voice at `voices` + id + ".mp3", in the
// envelopes of the unit listing, the page list and the page's sentences)
// and SentenceBenchWorld, a page object of that unit over the application's
// audio cache with every voice cached before it opens, its automatic first
// play let run untimed, and its next action timed against bare libmpv
// starting the same file (runSentenceBench).

#include "bench/support/bench_wordbook_scope.h"
#include "bench/support/tap_to_sound.h"

#include "features/sentence/data/repositories/textbook_repository.h"

#include <QString>

#include <functional>

namespace movra::bench {

inline QString sentenceBenchVoice(const char *voices, int id)
{
    return QString::fromLatin1(voices) + QString::number(id) + QStringLiteral(".mp3");
}

inline platform::Json sentenceBenchSentences(const char *voices, int count)
{
    platform::Json sentences = platform::Json::array();
    for (int id = 1; id <= count; ++id) {
        const std::string text = "Sentence number " + std::to_string(id) + ".";
        sentences.push_back({{"sentenceId", id},
                             {"nameEn", text},
                             {"nameCn", "第" + std::to_string(id) + "句"},
                             {"voiceUsUrl", sentenceBenchVoice(voices, id).toStdString()},
                             {"textList", platform::Json::array({{{"words", "Sentence"}}, {{"words", "number"}}})}});
    }
    return sentences;
}

inline platform::Json sentenceBenchReply(const platform::HttpRequest &request, const char *voices, int count)
{
    if (request.path.contains(QStringLiteral("getBookPageSentenceList")))
        return benchEnvelope(sentenceBenchSentences(voices, count));
    if (request.path.contains(QStringLiteral("getBookUnitPageList")))
        return benchEnvelope(platform::Json::array({{{"pageId", 11}, {"pageName", "p1"}}}));
    return benchEnvelope(platform::Json{{"unitList", platform::Json::array({{{"unitId", 3}, {"unitName", "Unit 1"}}})}});
}

// Page: a page object with setContainer, setParams and componentComplete;
// Params: its route record (unit 3 of book 7).
template<typename Page, typename Params>
struct SentenceBenchWorld
{
    // loaded: the page shows its sentences and its first play may be awaited.
    SentenceBenchWorld(const char *voiceBase, int sentences, std::function<bool(Page &)> loaded)
        : voices(voiceBase)
        , count(sentences)
    {
        client->addInterceptor(std::make_shared<BenchRepliesInterceptor>(replies()));
        QStringList addresses;
        for (int id = 1; id <= count; ++id)
            addresses << sentenceBenchVoice(voices, id);
        files = cache.cacheEach(addresses);
        if (files.isEmpty())
            return;
        Params params;
        params.unitId = 3;
        params.bookId = 7;
        page = new Page(&pageItem.item);
        page->setContainer(&scope.container());
        page->setParams(params);
        runtime.expect(fileAt(0));
        page->componentComplete();
        ready = spinUntil([&] { return loaded(*page); }) && runtime.waitStarted() && reset();
    }
    ~SentenceBenchWorld() { delete page; }

    BenchReplies replies() const
    {
        return [voices = voices, count = count](const platform::HttpRequest &request) {
            return sentenceBenchReply(request, voices, count);
        };
    }
    QString fileAt(int index) const { return files.value(sentenceBenchVoice(voices, index % count + 1)); }
    bool reset()
    {
        if (auto *session = runtime.activeSession())
            session->stopPlayback();
        return runtime.waitQuiet();
    }

    const char *voices;
    int count;
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    BenchWordbookScope scope{replies(),
                             {features::sentence::textbookRepositoryProvider.overrideWithValue(
                                 std::make_shared<features::sentence::TextbookRepository>(client))}};
    BenchAudioCache cache{QStringLiteral(MOVRA_AUDIO_FIXTURES_DIR "/apple.mp3")};
    BenchPageItem pageItem{cache.service()};
    TapToSoundRuntime &runtime = *pageItem.runtime;
    QHash<QString, QString> files;
    Page *page = nullptr;
    int next = 7;
    bool ready = false;
};

// act(page, index): the timed step that should sound the voice of `index`;
// each step goes 37 sentences further.
template<typename World, typename Act>
void runSentenceBench(benchmark::State &state, World &world, Act act)
{
    if (!world.ready) {
        state.SkipWithError("the voices did not reach the cache, or the page did not load");
        return;
    }
    runTapAgainstBare(state, world.runtime,
                      {.source = [&] { return world.fileAt(world.next); },
                       .tap = [&] {
                           act(*world.page, world.next % world.count);
                           return true;
                       },
                       .reset = [&] {
                           world.next += 37;
                           return world.reset();
                       },
                       .bareFile = [&] { return world.fileAt(world.next); }});
}

} // namespace movra::bench
