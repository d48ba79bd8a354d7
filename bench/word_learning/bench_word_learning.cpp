// Word learning's two costs, each side by side in one run:
//   build/bench/word_learning/bench_word_learning
// - reading a five-word detail page of about 60 KB (the study unit's words
//   with extra sentences, options and symbols) into BookWordDetailBean,
//   against an nlohmann parse of the same bytes plus a hand walk of the same
//   keys into plain structs; both parse the bytes within the timing;
// - WordLearningStudySession::playSyllable of a cached clip until the player
//   reports its first position past zero, against bare libmpv (core/mpv,
//   the same null output) starting the same file;
// - the gap between two clips of a syllable run (playStudy of "banana" split
//   into ba-na-na: the word, three syllables, the word): from the end of one
//   clip to the next clip's first position past zero, against bare libmpv
//   loading the next file when the last one ends.

#include "bench/support/bench_spin.h"
#include "features/wordbook/data/models/book_unit_word_bean.h"
#include "features/wordbook/word_learning/data/word_learning_state.h"
#include "features/wordbook/word_learning/presentation/voice/word_learning_study_session.h"

#include "core/mpv/mpv_core.h"
#include "tools/api_stand_in/stand_in_server.h"
#include "tools/api_stand_in/word_learning_stand_in.h"
#include "tools/api_stand_in/wordbook_sample_data.h"
#include "vanto_audio/src/audio/audio_cache_service.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/mpv_media_player.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

using movra::bench::spinUntil;

using movra::platform::Json;
namespace wb = movra::features::wordbook;
namespace va = movra::vanto_audio;

// --- The detail page ---------------------------------------------------------

Json detailBenchSentence(const std::string &word, int n)
{
    // The same three phones are copied into each of the five text runs, so one sentence carries 15
    // phone objects, which make up much of its size. Scores run from 80 to 99: n = 25 gives 85.
    Json phones = Json::array();
    for (const char *phone : {"b", "ə", "n"})
        phones.push_back({{"ipaId", "ipa-" + std::to_string(n)}, {"phone", phone}, {"phoneScore", 80 + n % 20},
                          {"phoneSymbol", phone}, {"wordsColor", "#42a5f5"}});
    Json textList = Json::array();
    for (const char *piece : {"I", "like", "the", "yellow"}) {
        textList.push_back({{"phoneList", phones}, {"underLine", 0}, {"wordScore", "90"}, {"words", piece},
                            {"wordsBackgroundColor", "#ffffff"}, {"wordsColor", "#333333"}});
    }
    // The studied word comes last, underlined and in its own colours, as the one run that differs
    // from the four plain pieces.
    textList.push_back({{"phoneList", phones}, {"underLine", 1}, {"wordScore", "85"}, {"words", word},
                        {"wordsBackgroundColor", "#fff3c4"}, {"wordsColor", "#ff8a00"}});
    const std::string text = "I like the yellow " + word + " number " + std::to_string(n) + ".";
    return {{"bookFlg", n % 2},
            {"source", "Unit " + std::to_string(n % 6 + 1)},
            {"textList", textList},
            {"wordColorSentences", text},
            {"wordRelatedSentences", text},
            {"wordRelatedSentencesMean", "我喜欢这个黄色的" + word + "。"},
            {"wordRelatedSentencesVoiceEn", "https://cdn.example/sentences/en/" + std::to_string(n) + ".mp3"},
            {"wordRelatedSentencesVoiceUs", "https://cdn.example/sentences/us/" + std::to_string(n) + ".mp3"}};
}

// The study unit's first five words, each given sentences, practice options
// and symbols until the page holds at least `bytes`.
std::string detailBenchPage(std::size_t bytes)
{
    const movra::tools::WordbookSampleData data(MOVRA_STAND_IN_DATA_DIR);
    const auto words = data.wordsOfCourse(movra::tools::kWordLearningSampleCourse);
    if (words.size() < 5)
        throw std::runtime_error("the study unit has fewer than five words");
    Json page = Json::array();
    for (std::size_t i = 0; i < 5; ++i) {
        Json word = movra::tools::wordLearningWordJson(*words[i], movra::tools::WordbookSampleData::wordJson(*words[i], false, false));
        word["topListIndex"] = i;
        // The four lists are emptied so that their contents come from the growth loop alone, and
        // so that push_back there finds an array in each of them.
        word["wordsSentencesDataList"] = Json::array();
        word["optionsList"] = Json::array();
        word["enIpaDataList"] = Json::array();
        word["ipaDataList"] = Json::array();
        page.push_back(std::move(word));
    }
    // Deals one sentence, one option and one pair of symbols to the words in turn: n = 7 goes to
    // word 2, as its second round. The size test leaves out the outer envelope, so the finished
    // page is a little larger than asked. Dumping the page on each round is slow, but
    // detailBenchBytes keeps the result and the loop runs once.
    for (int n = 0; Json{{"data", page}}.dump().size() < bytes; ++n) {
        Json &word = page[std::size_t(n % 5)];
        const std::string name = word.value("wordName", "word");
        word["wordsSentencesDataList"].push_back(detailBenchSentence(name, n));
        // The inner braces of "chinese" become an array of two strings, not a key and its value:
        // nlohmann makes an object only when each element is itself a pair that starts with a
        // string.
        word["optionsList"].push_back({{"chinese", {"香蕉", "苹果"}}, {"chineseVoice", "https://cdn.example/zh.mp3"},
                                       {"letter", name}, {"letterEn", name}, {"name", name}, {"rightFlg", n % 4 == 0},
                                       {"voice", "https://cdn.example/v.mp3"}, {"voiceEn", "https://cdn.example/ve.mp3"}});
        const Json symbol{{"symbol", "ə"}, {"symbolFile", "schwa"}, {"video", "https://cdn.example/ipa.mp4"},
                          {"videoCover", "https://cdn.example/ipa.jpg"}};
        word["enIpaDataList"].push_back(symbol);
        word["ipaDataList"].push_back(symbol);
    }
    // The word list ends up at data.data: the outer key belongs to the envelope, the inner one to
    // the page. Both readers take the outer one off with at("data") before they start.
    return Json{{"code", 200}, {"msg", "success"}, {"data", {{"data", page}, {"wordIndex", 2}}}}.dump();
}

// Built on first use and kept for the process, so both readers parse the very same bytes and the
// byte counters refer to them too.
const std::string &detailBenchBytes()
{
    static const std::string bytes = detailBenchPage(60 * 1024);
    return bytes;
}

// The same keys, walked by hand.
using PlainText = std::optional<QString>;
using PlainNumber = std::optional<qint64>;

// A missing key, a null or a value of another type leaves the field unset, which keeps "not sent"
// apart from an empty string. The single-value readers below follow the same rule. get_ref reads
// the parsed string in place, so the conversion to UTF-16 makes the only copy.
void detailText(const Json &o, const char *key, PlainText &out)
{
    const auto it = o.find(key);
    if (it != o.end() && it->is_string())
        out = QString::fromStdString(it->get_ref<const std::string &>());
}

// Fractions are cut towards zero, so 90.7 reads as 90. Whole numbers skip the detour through
// double, which could not hold each value beyond 2^53. A number sent as text, such as a wordScore
// of "90", does not count as a number here.
void detailNumber(const Json &o, const char *key, PlainNumber &out)
{
    const auto it = o.find(key);
    if (it != o.end() && it->is_number())
        out = it->is_number_float() ? qint64(it->get<double>()) : it->get<qint64>();
}

// Takes only true and false; a flag sent as 0 or 1 leaves the field unset, which is why bookFlg
// and underLine are read as numbers instead.
void detailFlag(const Json &o, const char *key, std::optional<bool> &out)
{
    const auto it = o.find(key);
    if (it != o.end() && it->is_boolean())
        out = it->get<bool>();
}

// Looser on the key than on the content: a missing or non-array value leaves the field unset, but
// an element that is not a string makes get_ref throw. The field is assigned after the last
// element, so it never holds half a list.
void detailTexts(const Json &o, const char *key, std::optional<QStringList> &out)
{
    const auto it = o.find(key);
    if (it == o.end() || !it->is_array())
        return;
    QStringList list;
    for (const Json &text : *it)
        list << QString::fromStdString(text.get_ref<const std::string &>());
    out = std::move(list);
}

// Reads an array by handing each element to the given reader, a plain function or a lambda that
// returns T; T itself follows from the target field. An empty array gives a list that is set but
// empty, while a missing key gives no list at all. The reserve avoids regrowing the vector, as the
// length is known.
template<typename T, typename Read>
void detailList(const Json &o, const char *key, std::optional<std::vector<T>> &out, Read read)
{
    const auto it = o.find(key);
    if (it == o.end() || !it->is_array())
        return;
    std::vector<T> list;
    list.reserve(it->size());
    for (const Json &item : *it)
        list.push_back(read(item));
    out = std::move(list);
}

// The counterpart of detailList for a single nested object: the reader runs only when the value is
// an object, so a null split leaves the field unset.
template<typename T, typename Read>
void detailObject(const Json &o, const char *key, std::optional<T> &out, Read read)
{
    const auto it = o.find(key);
    if (it != o.end() && it->is_object())
        out = read(*it);
}

// Each field of the Plain structs is optional, so that an absent key can be told from an empty or
// zero value. The names repeat the JSON keys, which makes it easy to check the readers below
// against them.
struct PlainPhone
{
    PlainText ipaId, phone, phoneSymbol, wordsColor;
    PlainNumber phoneScore;
};
struct PlainTextWord
{
    std::optional<std::vector<PlainPhone>> phoneList;
    PlainNumber underLine;
    PlainText wordScore, words, wordsBackgroundColor, wordsColor;
};
struct PlainSentence
{
    PlainNumber bookFlg;
    PlainText source, wordColorSentences, wordRelatedSentences, wordRelatedSentencesMean,
        wordRelatedSentencesVoiceEn, wordRelatedSentencesVoiceUs;
    std::optional<std::vector<PlainTextWord>> textList;
};
struct PlainDialogue
{
    PlainNumber collectFlg;
    PlainText name, text, textCh, textImage, textVoice, textVoiceEn;
    std::optional<std::vector<PlainTextWord>> textList;
};
struct PlainIpa
{
    PlainText symbol, symbolFile, video, videoCover;
};
struct PlainLine
{
    PlainText lineColor;
    std::optional<std::vector<qint64>> lineIndex;
};
struct PlainGroup
{
    std::optional<std::vector<qint64>> letterIndex;
    PlainText letterSymbol, letterSymbolFile, letterSymbolShow, searchWordsLetter, wordsLetter, wordsSymbolColor;
};
// Holds its letter groups directly under the word. PlainSplit below has one level more: its list
// is made of syllables, and each syllable has groups of its own, although both use the key
// letterSplitDataList.
struct PlainPhonics
{
    std::optional<std::vector<PlainGroup>> letterSplitDataList;
    std::optional<std::vector<PlainLine>> lineList;
    PlainText phonetic, wordVoice, wordVoiceEn;
};
struct PlainSyllable
{
    PlainText letterSymbol, letterVoice, wordsLetter, wordsSymbolColor;
    std::optional<std::vector<PlainGroup>> phonicsSplitDataList;
};
struct PlainSplit
{
    std::optional<std::vector<PlainSyllable>> letterSplitDataList;
    std::optional<std::vector<PlainLine>> lineList;
    PlainText phonetic, wordVoice;
};
struct PlainOption
{
    std::optional<QStringList> chinese;
    PlainText chineseVoice, letter, letterEn, name, voice, voiceEn;
    std::optional<bool> rightFlg;
};
// The comparison is fair only while this struct and BookWordDetailBean take in the same keys. A
// field added to one side alone adds work to that side's time, so change the two together.
struct PlainWord
{
    PlainNumber autoId, collectStatus, masterStatus, newWordsStatus, studyStatus, topListIndex;
    std::optional<std::vector<PlainDialogue>> bookWordsSentencesDataList;
    std::optional<std::vector<PlainIpa>> enIpaDataList, ipaDataList;
    std::optional<PlainSplit> enSyllableSplitData, enSyllableSplitPhonicsData, syllableSplitData,
        syllableSplitPhonicsData;
    std::optional<PlainPhonics> exercisePhonicsSplitData, phonicsSplitData;
    std::optional<std::vector<PlainOption>> optionsList;
    PlainText wordBookPhonetic, wordBookPhoneticEn, wordName, wordSymbolEn, wordSymbolUs, wordVideoCover, wordVoiceCh,
        wordVoiceEn, wordVoiceUs, wordsImage, wordsVideo;
    std::optional<QStringList> wordBookTranslateList;
    std::optional<std::vector<PlainSentence>> wordsSentencesDataList;
};
struct PlainDetail
{
    std::optional<std::vector<PlainWord>> data;
    PlainNumber wordIndex;
};

// Stricter than detailNumber: an element that is a string or null makes get throw instead of being
// passed over. The positions in lineIndex and letterIndex are read through here.
void detailNumbers(const Json &o, const char *key, std::optional<std::vector<qint64>> &out)
{
    detailList(o, key, out, [](const Json &n) { return n.get<qint64>(); });
}

// Shared by the dialogue lines and the example sentences, whose textList has the same shape. With
// the bench page it runs five times per example sentence, and each call reads three phones, so
// most of the walk's small strings are made here.
PlainTextWord plainTextWord(const Json &o)
{
    PlainTextWord w;
    detailList(o, "phoneList", w.phoneList, [](const Json &p) {
        PlainPhone phone;
        detailText(p, "ipaId", phone.ipaId);
        detailText(p, "phone", phone.phone);
        detailNumber(p, "phoneScore", phone.phoneScore);
        detailText(p, "phoneSymbol", phone.phoneSymbol);
        detailText(p, "wordsColor", phone.wordsColor);
        return phone;
    });
    detailNumber(o, "underLine", w.underLine);
    detailText(o, "wordScore", w.wordScore);
    detailText(o, "words", w.words);
    detailText(o, "wordsBackgroundColor", w.wordsBackgroundColor);
    detailText(o, "wordsColor", w.wordsColor);
    return w;
}

PlainLine plainLine(const Json &o)
{
    PlainLine line;
    detailText(o, "lineColor", line.lineColor);
    detailNumbers(o, "lineIndex", line.lineIndex);
    return line;
}

// Serves two depths: PlainPhonics calls it for the groups of a whole word, plainSplit for the
// groups inside one syllable.
PlainGroup plainGroup(const Json &o)
{
    PlainGroup g;
    detailNumbers(o, "letterIndex", g.letterIndex);
    detailText(o, "letterSymbol", g.letterSymbol);
    detailText(o, "letterSymbolFile", g.letterSymbolFile);
    detailText(o, "letterSymbolShow", g.letterSymbolShow);
    detailText(o, "searchWordsLetter", g.searchWordsLetter);
    detailText(o, "wordsLetter", g.wordsLetter);
    detailText(o, "wordsSymbolColor", g.wordsSymbolColor);
    return g;
}

PlainPhonics plainPhonics(const Json &o)
{
    PlainPhonics p;
    detailList(o, "letterSplitDataList", p.letterSplitDataList, plainGroup);
    detailList(o, "lineList", p.lineList, plainLine);
    detailText(o, "phonetic", p.phonetic);
    detailText(o, "wordVoice", p.wordVoice);
    detailText(o, "wordVoiceEn", p.wordVoiceEn);
    return p;
}

// Walks three levels: the split, its syllables, and the groups of each syllable through
// plainGroup. The syllable reader is a lambda because syllables occur only here.
PlainSplit plainSplit(const Json &o)
{
    PlainSplit s;
    detailList(o, "letterSplitDataList", s.letterSplitDataList, [](const Json &y) {
        PlainSyllable syllable;
        detailText(y, "letterSymbol", syllable.letterSymbol);
        detailText(y, "letterVoice", syllable.letterVoice);
        detailList(y, "phonicsSplitDataList", syllable.phonicsSplitDataList, plainGroup);
        detailText(y, "wordsLetter", syllable.wordsLetter);
        detailText(y, "wordsSymbolColor", syllable.wordsSymbolColor);
        return syllable;
    });
    detailList(o, "lineList", s.lineList, plainLine);
    detailText(o, "phonetic", s.phonetic);
    detailText(o, "wordVoice", s.wordVoice);
    return s;
}

PlainIpa plainIpa(const Json &o)
{
    PlainIpa ipa;
    detailText(o, "symbol", ipa.symbol);
    detailText(o, "symbolFile", ipa.symbolFile);
    detailText(o, "video", ipa.video);
    detailText(o, "videoCover", ipa.videoCover);
    return ipa;
}

// Reads one word with all its nested parts; detailList calls it once for each of the page's five
// words. The order of the calls has no effect on the result, since each reader looks its key up by
// name. The four splits share plainSplit, the two phonics blocks plainPhonics.
PlainWord plainWord(const Json &o)
{
    PlainWord w;
    detailNumber(o, "autoId", w.autoId);
    detailList(o, "bookWordsSentencesDataList", w.bookWordsSentencesDataList, [](const Json &d) {
        PlainDialogue line;
        detailNumber(d, "collectFlg", line.collectFlg);
        detailText(d, "name", line.name);
        detailText(d, "text", line.text);
        detailText(d, "textCh", line.textCh);
        detailText(d, "textImage", line.textImage);
        detailList(d, "textList", line.textList, plainTextWord);
        detailText(d, "textVoice", line.textVoice);
        detailText(d, "textVoiceEn", line.textVoiceEn);
        return line;
    });
    detailNumber(o, "collectStatus", w.collectStatus);
    detailList(o, "enIpaDataList", w.enIpaDataList, plainIpa);
    detailObject(o, "enSyllableSplitData", w.enSyllableSplitData, plainSplit);
    detailObject(o, "enSyllableSplitPhonicsData", w.enSyllableSplitPhonicsData, plainSplit);
    detailObject(o, "exercisePhonicsSplitData", w.exercisePhonicsSplitData, plainPhonics);
    detailList(o, "ipaDataList", w.ipaDataList, plainIpa);
    detailNumber(o, "masterStatus", w.masterStatus);
    detailNumber(o, "newWordsStatus", w.newWordsStatus);
    detailList(o, "optionsList", w.optionsList, [](const Json &p) {
        PlainOption option;
        detailTexts(p, "chinese", option.chinese);
        detailText(p, "chineseVoice", option.chineseVoice);
        detailText(p, "letter", option.letter);
        detailText(p, "letterEn", option.letterEn);
        detailText(p, "name", option.name);
        detailFlag(p, "rightFlg", option.rightFlg);
        detailText(p, "voice", option.voice);
        detailText(p, "voiceEn", option.voiceEn);
        return option;
    });
    detailObject(o, "phonicsSplitData", w.phonicsSplitData, plainPhonics);
    detailNumber(o, "studyStatus", w.studyStatus);
    detailObject(o, "syllableSplitData", w.syllableSplitData, plainSplit);
    detailObject(o, "syllableSplitPhonicsData", w.syllableSplitPhonicsData, plainSplit);
    detailNumber(o, "topListIndex", w.topListIndex);
    detailText(o, "wordBookPhonetic", w.wordBookPhonetic);
    detailText(o, "wordBookPhoneticEn", w.wordBookPhoneticEn);
    detailTexts(o, "wordBookTranslateList", w.wordBookTranslateList);
    detailText(o, "wordName", w.wordName);
    detailText(o, "wordSymbolEn", w.wordSymbolEn);
    detailText(o, "wordSymbolUs", w.wordSymbolUs);
    detailText(o, "wordVideoCover", w.wordVideoCover);
    detailText(o, "wordVoiceCh", w.wordVoiceCh);
    detailText(o, "wordVoiceEn", w.wordVoiceEn);
    detailText(o, "wordVoiceUs", w.wordVoiceUs);
    detailText(o, "wordsImage", w.wordsImage);
    detailList(o, "wordsSentencesDataList", w.wordsSentencesDataList, [](const Json &s) {
        PlainSentence sentence;
        detailNumber(s, "bookFlg", sentence.bookFlg);
        detailText(s, "source", sentence.source);
        detailList(s, "textList", sentence.textList, plainTextWord);
        detailText(s, "wordColorSentences", sentence.wordColorSentences);
        detailText(s, "wordRelatedSentences", sentence.wordRelatedSentences);
        detailText(s, "wordRelatedSentencesMean", sentence.wordRelatedSentencesMean);
        detailText(s, "wordRelatedSentencesVoiceEn", sentence.wordRelatedSentencesVoiceEn);
        detailText(s, "wordRelatedSentencesVoiceUs", sentence.wordRelatedSentencesVoiceUs);
        return sentence;
    });
    detailText(o, "wordsVideo", w.wordsVideo);
    return w;
}

// Bytes processed are iterations times page size, which gives both readers a throughput over the
// same input. The counter is in units of 1024 bytes, so a page grown to 60 * 1024 shows slightly
// more than 60.
void detailBenchCounters(benchmark::State &state)
{
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(detailBenchBytes().size()));
    state.counters["json_kB"] = double(detailBenchBytes().size()) / 1024.0;
}

// Times the parse, the conversion to beans and the release of the parsed tree, but not the release
// of the beans. The hand walk below has to keep the same layout, or the two times no longer cover
// the same work.
void BM_DetailPage_Beans(benchmark::State &state)
{
    std::size_t words = 0;
    for (auto _ : state) {
        // Declared outside the inner block so that the JSON tree is freed at the closing brace,
        // within the timing, while the result lives on.
        std::optional<wb::BookWordDetailBean> page;
        {
            const Json envelope = Json::parse(detailBenchBytes());
            page = wb::BookWordDetailBean::fromJson(envelope.at("data"));
        }
        words = page->data->size();
        benchmark::DoNotOptimize(page);
        // The result is released with the clock stopped; left to the end of the loop body, its
        // destructor would be counted.
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
    state.counters["words"] = double(words);
    detailBenchCounters(state);
}

void BM_DetailPage_NlohmannByHand(benchmark::State &state)
{
    std::size_t words = 0;
    for (auto _ : state) {
        std::optional<PlainDetail> page;
        {
            const Json envelope = Json::parse(detailBenchBytes());
            const Json &data = envelope.at("data");
            // The optional must hold a value before the readers can write into its members.
            page.emplace();
            detailList(data, "data", page->data, plainWord);
            detailNumber(data, "wordIndex", page->wordIndex);
        }
        words = page->data->size();
        benchmark::DoNotOptimize(page);
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
    // Reported by both readers, so a run shows at a glance whether they found the same number of
    // words.
    state.counters["words"] = double(words);
    detailBenchCounters(state);
}

// --- Study audio -------------------------------------------------------------

const std::vector<std::pair<QByteArray, QByteArray>> kStudyBenchOutput{{"ao", "null"}};

// Watches one player: the first position past zero of each new clip, and
// the time from a clip's end to the next clip's first sound.
struct StudyBenchEar
{
    // Arms the ear: only the first position past zero after this call counts as a new sound.
    void clipLoading() { newClip = true; }
    // Disarms the ear as well as noting the time, so a late position report of the finished clip
    // is not taken for the next clip's start.
    void clipEnded()
    {
        endedAt = movra::bench::nowMs();
        newClip = false;
    }
    // Example: loading, then position 0, which is passed over, then 20, which makes sounded 1 with
    // no gap, as nothing ended before. The clip ends at 500 ms on the clock, the next one loads
    // and reports 15 at 512 ms: sounded is 2 and a gap of 12 is stored. Five clips in a row thus
    // give four gaps.
    void position(qint64 ms)
    {
        if (!newClip || ms <= 0)
            return;
        newClip = false;
        ++sounded;
        if (endedAt) {
            gaps.push_back(movra::bench::nowMs() - *endedAt);
            endedAt.reset();
        }
    }
    // To be called before each measurement. Clearing newClip also shuts out reports still arriving
    // from the previous clip until another one starts loading.
    void reset()
    {
        sounded = 0;
        endedAt.reset();
        newClip = false;
        gaps.clear();
    }
    int sounded = 0;
    bool newClip = false;
    // Set from a clip's end to the next clip's first sound. After the last clip of a run it stays
    // set, which the bare gap bench uses to see that the run is over.
    std::optional<double> endedAt;
    std::vector<double> gaps;
};

struct StudyBenchWorld
{
    StudyBenchWorld()
    {
        movra::tools::StandInOptions options;
        options.dataDir = MOVRA_STAND_IN_DATA_DIR;
        options.audioDir = MOVRA_AUDIO_FIXTURES_DIR;
        standIn = std::make_unique<movra::tools::StandInServer>(options);
        standIn->start();
        cache = std::make_shared<va::AudioCacheService>(nullptr, folder.path());
        va::AudioRuntime::Options runtimeOptions;
        runtimeOptions.adapter =
            std::make_shared<va::SystemAudioAdapter>(std::make_shared<va::AudioSessionPlatformAdapter>(), false);
        runtimeOptions.cache = cache;
        runtimeOptions.allowLoopbackHttp = true;
        // The signals are connected before the player is moved into the service, because the local
        // pointer is empty afterwards. The move changes the owner, not the player's address, so
        // the connections hold.
        runtimeOptions.playerFactory = [this] {
            auto player = std::make_unique<va::MpvMediaPlayer>(kStudyBenchOutput);
            QObject::connect(player.get(), &va::MediaPlayer::positionChanged, [this](qint64 ms) { ear.position(ms); });
            QObject::connect(player.get(), &va::MediaPlayer::processingStateChanged,
                             [this](va::AudioProcessingState s) {
                                 if (s == va::AudioProcessingState::loading)
                                     ear.clipLoading();
                                 else if (s == va::AudioProcessingState::completed)
                                     ear.clipEnded();
                             });
            va::AudioPlayerService::Options playerOptions;
            playerOptions.player = std::move(player);
            return va::AudioPlayerService::create(std::move(playerOptions));
        };
        runtime = va::AudioRuntime::create(std::move(runtimeOptions));
        session = runtime->session(this);
        study = std::make_unique<wb::WordLearningStudySession>(session);

        movra::core::MpvCore::Options bareOptions;
        bareOptions.extra = kStudyBenchOutput;
        bare = std::make_unique<movra::core::MpvCore>(bareOptions);
        // mpv reports a property's changes only once it is observed; without this line bareEar
        // would never hear a position.
        bare->observe("time-pos", false, true);
        QObject::connect(bare.get(), &movra::core::MpvCore::propertyChanged,
                         [this](const QByteArray &name, const QVariant &v) {
                             // mpv gives time-pos in seconds and the ear wants milliseconds: 0.023
                             // becomes 23, while 0.0004 is cut to 0 and does not yet count as
                             // sound. Reports without a value are dropped.
                             if (name == "time-pos" && v.isValid())
                                 bareEar.position(qint64(v.toDouble() * 1000));
                         });
        QObject::connect(bare.get(), &movra::core::MpvCore::fileEnded, [this](movra::core::MpvCore::EndReason reason) {
            // Only a clip played to its end counts. A stop or a replaced file must neither leave
            // an end time nor move the queue on.
            if (reason != movra::core::MpvCore::EndReason::eof)
                return;
            // The end is noted before the next load. The other way round, clipEnded would disarm
            // the ear that bareLoad had just armed, and the next clip would never be counted.
            bareEar.clipEnded();
            if (bareNext < bareQueue.size())
                bareLoad(bareQueue[bareNext++]);
        });
    }
    ~StudyBenchWorld()
    {
        study->dispose();
        standIn->stop();
    }

    // The parts are joined without a separator, so the server's base address has to end in a
    // slash. The server must be started before this is called.
    QString url(const QString &file) const
    {
        return QString::fromStdString(standIn->baseUrl()) + QStringLiteral("static/audio/") + file;
    }
    // The cache's file of `url`, downloaded by a first play.
    QByteArray cachedFile(const QString &url)
    {
        // A miss is filled by playing the clip once through the study session, the same path the
        // measured plays take. The wait looks at ear.sounded, so the ear must be clear on entry;
        // stopStudy leaves it that way. The second "na" of the run finds the first one's file.
        if (!cache->manager().fileFromCache(url)) {
            study->playWord(url);
            if (!spinUntil([&] { return ear.sounded > 0; }))
                throw std::runtime_error("the clip did not sound");
            stopStudy();
        }
        const auto entry = cache->manager().fileFromCache(url);
        if (!entry)
            throw std::runtime_error("the clip was not cached");
        return entry->path.toUtf8();
    }

    void stopStudy()
    {
        bool stopped = false;
        // The lambda takes its inputs as parameters and captures nothing: a coroutine keeps
        // parameters in its own frame, while captures would stay behind in the lambda object.
        auto stopping = [](wb::WordLearningStudySession &s, bool &done) -> QCoro::Task<void> {
            co_await s.interrupt();
            done = true;
        };
        stopping(*study, stopped);
        spinUntil([&] { return stopped; });
        // Reset last, so that whatever the player reported while stopping does not reach the next
        // measurement.
        ear.reset();
    }

    // Arms the ear before sending the command, so that no position of the new file can arrive
    // unheard. The command is not awaited; the callers watch bareEar instead.
    void bareLoad(const QByteArray &file)
    {
        bareEar.clipLoading();
        QList<QByteArray> args{QByteArray("loadfile"), file, QByteArray("replace")};
        bare->command(std::move(args));
    }
    void stopBare()
    {
        // Emptied first: if a clip reaches its end during the wait, the fileEnded handler finds no
        // further file to load.
        bareQueue.clear();
        bool stopped = false;
        auto stopping = [](movra::core::MpvCore *mpv, bool &done) -> QCoro::Task<void> {
            QList<QByteArray> args{QByteArray("stop")};
            co_await mpv->command(std::move(args));
            done = true;
        };
        stopping(bare.get(), stopped);
        spinUntil([&] { return stopped; });
        bareEar.reset();
    }

    // Declared ahead of the cache member, so the directory is removed after that member has gone.
    QTemporaryDir folder;
    std::unique_ptr<movra::tools::StandInServer> standIn;
    std::shared_ptr<va::AudioCacheService> cache;
    va::AudioRuntime::Ptr runtime;
    va::AudioSession::Ptr session;
    std::unique_ptr<wb::WordLearningStudySession> study;
    StudyBenchEar ear;
    std::unique_ptr<movra::core::MpvCore> bare;
    StudyBenchEar bareEar;
    std::vector<QByteArray> bareQueue;
    // Index of the file that the next natural end will load; a run starts it at 1, because the
    // bench loads file 0 itself.
    std::size_t bareNext = 0;
};

// Created by the first audio benchmark that asks, when the application object of main already
// exists, and shared by all four, so that downloaded clips stay cached. A run filtered to the
// detail page starts no server.
StudyBenchWorld &studyBenchWorld()
{
    static StudyBenchWorld instance;
    return instance;
}

const QString kStudyBenchWord = QStringLiteral("word_banana.mp3");
const QString kStudyBenchSyllables[] = {QStringLiteral("letters_ba.mp3"), QStringLiteral("letters_na.mp3"),
                                        QStringLiteral("letters_na.mp3")};

// Takes the times by value because it sorts them. With 30 samples the median is the 16th smallest
// and the 95th percentile the 29th (30 * 95 / 100 = 28, counted from zero). An empty list returns
// early, as there is no element to pick.
void studyBenchReport(benchmark::State &state, std::vector<double> times)
{
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    state.counters["samples"] = double(times.size());
}

void BM_PlaySyllable_Study(benchmark::State &state)
{
    auto &world = studyBenchWorld();
    const QString url = world.url(kStudyBenchSyllables[0]);
    // Fills the cache ahead of the loop, so no iteration includes the download.
    world.cachedFile(url);
    std::vector<double> times;
    for (auto _ : state) {
        world.ear.reset();
        const double start = movra::bench::nowMs();
        world.study->playSyllable(url, 0);
        if (!spinUntil([&] { return world.ear.sounded > 0; })) {
            state.SkipWithError("the syllable did not sound");
            return;
        }
        const double ms = movra::bench::nowMs() - start;
        times.push_back(ms);
        // Manual time takes seconds, hence the division. It covers only the start up to the first
        // sound; the stop below stays out of it.
        state.SetIterationTime(ms / 1000.0);
        world.stopStudy();
    }
    studyBenchReport(state, std::move(times));
}

void BM_PlaySyllable_BareMpv(benchmark::State &state)
{
    auto &world = studyBenchWorld();
    // The bare side plays the very file that the application's cache wrote, so both sides read the
    // same bytes from disk.
    const QByteArray file = world.cachedFile(world.url(kStudyBenchSyllables[0]));
    std::vector<double> times;
    for (auto _ : state) {
        world.bareEar.reset();
        const double start = movra::bench::nowMs();
        world.bareLoad(file);
        if (!spinUntil([&] { return world.bareEar.sounded > 0; })) {
            state.SkipWithError("the file did not sound");
            return;
        }
        const double ms = movra::bench::nowMs() - start;
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        world.stopBare();
    }
    studyBenchReport(state, std::move(times));
}

// "banana" in syllable mode: the word, ba, na, na, the word.
wb::WordLearningState studyBenchBanana(StudyBenchWorld &world)
{
    // Only the fields set here are filled; the rest of the beans stays at its defaults. The word's
    // clip is given twice, in the split and on the word itself, and the three pieces keep the
    // order in which they are to sound.
    wb::BookUnitWordsSyllableDataBean split;
    std::vector<wb::BookUnitWordsSyllableSplitDataBean> pieces;
    for (const QString &file : kStudyBenchSyllables) {
        wb::BookUnitWordsSyllableSplitDataBean piece;
        piece.letterVoice = world.url(file);
        pieces.push_back(piece);
    }
    split.letterSplitDataList = pieces;
    split.wordVoice = world.url(kStudyBenchWord);
    wb::BookUnitWordBean word;
    word.autoId = 1;
    word.wordName = QStringLiteral("banana");
    word.wordVoiceEn = world.url(kStudyBenchWord);
    word.enSyllableSplitData = split;
    wb::WordLearningState state;
    state.selectWordObject = word;
    state.studyMode = wb::StudyMode::syllable;
    return state;
}

// The word, three syllables and the word again. Both gap benches fail on any other count, so this
// number has to follow the length of kStudyBenchSyllables plus two.
constexpr int kStudyBenchRunClips = 5;

void BM_SyllableGap_Study(benchmark::State &state)
{
    auto &world = studyBenchWorld();
    world.cachedFile(world.url(kStudyBenchWord));
    for (const QString &file : kStudyBenchSyllables)
        world.cachedFile(world.url(file));
    const wb::WordLearningState banana = studyBenchBanana(world);
    std::vector<double> gaps;
    for (auto _ : state) {
        world.ear.reset();
        bool done = false;
        auto running = [](wb::WordLearningStudySession &s, const wb::WordLearningState &page,
                          bool &finished) -> QCoro::Task<void> {
            co_await s.playStudy(page);
            finished = true;
        };
        running(*world.study, banana, done);
        // The run must both finish and have sounded all five clips; a skipped clip would otherwise
        // pass as a longer or missing gap.
        if (!spinUntil([&] { return done; }, 30'000) || world.ear.sounded != kStudyBenchRunClips) {
            state.SkipWithError("the syllable run did not play through");
            return;
        }
        double sum = 0;
        for (const double gap : world.ear.gaps)
            sum += gap;
        // One iteration's time is the mean gap of its run: four gaps adding up to 100 ms give
        // 0.025 s. The max keeps the division valid when there are no gaps.
        state.SetIterationTime(sum / 1000.0 / double(std::max<std::size_t>(1, world.ear.gaps.size())));
        // The single gaps are kept as well, so the median and percentile come from 8 runs of 4
        // gaps, 32 samples, not from 8 means.
        gaps.insert(gaps.end(), world.ear.gaps.begin(), world.ear.gaps.end());
    }
    studyBenchReport(state, std::move(gaps));
}

void BM_SyllableGap_BareMpv(benchmark::State &state)
{
    auto &world = studyBenchWorld();
    std::vector<QByteArray> files{world.cachedFile(world.url(kStudyBenchWord))};
    for (const QString &file : kStudyBenchSyllables)
        files.push_back(world.cachedFile(world.url(file)));
    // The run closes with the word it began with, giving the same five clips as the study
    // session's run.
    files.push_back(files.front());
    std::vector<double> gaps;
    for (auto _ : state) {
        world.bareEar.reset();
        // The queue and its index are set before the first load, because from then on the
        // fileEnded handler takes the files from them.
        world.bareQueue = files;
        world.bareNext = 1;
        world.bareLoad(files.front());
        if (!spinUntil([&] { return world.bareEar.sounded == kStudyBenchRunClips && !world.bareEar.endedAt; },
                            30'000)) {
            state.SkipWithError("bare libmpv did not play the run through");
            return;
        }
        // An end arriving after the next iteration's reset would be taken for an end in the new
        // run and would pull its queue forward.
        spinUntil([&] { return world.bareEar.endedAt.has_value(); }, 30'000); // the last clip's end
        std::vector<double> run = world.bareEar.gaps;
        double sum = 0;
        for (const double gap : run)
            sum += gap;
        state.SetIterationTime(sum / 1000.0 / double(std::max<std::size_t>(1, run.size())));
        gaps.insert(gaps.end(), run.begin(), run.end());
    }
    world.stopBare();
    studyBenchReport(state, std::move(gaps));
}

BENCHMARK(BM_DetailPage_Beans)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_DetailPage_NlohmannByHand)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
// The audio benches have fixed counts, since each iteration plays in real time, and need
// UseManualTime for SetIterationTime to be used.
BENCHMARK(BM_PlaySyllable_Study)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PlaySyllable_BareMpv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SyllableGap_Study)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_SyllableGap_BareMpv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

int main(int argc, char **argv)
{
    // Has to happen before the application object is created, which picks its platform then. A
    // platform already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created ahead of the benchmarks because the audio world's Qt objects and coroutines depend
    // on its event loop. It also takes Qt's own options out of argv before the benchmark library
    // reads the rest.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
