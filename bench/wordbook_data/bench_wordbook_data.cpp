// The textbook catalogue (the stand-in's generated catalogue of about 2 MB)
// through WordBookRepository::getBookStageDataList, against parsing the same
// bytes with nlohmann::ordered_json and reading the same fields by hand into
// plain structs.
//   build/bench/wordbook_data/bench_wordbook_data
// BM_RepositoryCatalogue: the reply is decoded by the API client's decoder
// (on a worker), then the repository checks the object, hops to its
// worker and reads the beans. ui_share is the UI thread's CPU time over the
// wall time of an iteration. Both free the parsed tree within the timing, the
// read results outside it. The CPU column is the process's CPU time (all
// threads), which a loaded machine disturbs less than the wall time. Freeing
// the results is left out of the timings.
//
// BM_RepositoryExerciseList: an exercise word list of 300 words with their
// splits and four options (about 1 MB) through fetchExerciseWords, the
// reply parsed on a worker as above and read into the beans on the UI
// thread; beside it BM_ExerciseListByHand parses the same bytes and walks
// them into plain structs. ui_share as above.
//
// BM_CachedCatalogueRead: BookCatalogCache::readCatalog of the same
// catalogue as the blob store keeps it (SQLite row, gzip, JSON of the
// stages), beside BM_RawCatalogueRead: the same row read with the sqlite3 C
// API, inflated with zlib and parsed with nlohmann into the hand-read
// structs, on the same database file.

#include "bench/support/bench_parsed_reply.h"
#include "features/wordbook/data/repositories/exercise_word_source.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/book_catalog_cache.h"
#include "tools/api_stand_in/wordbook_sample_data.h"

#include "core/database/blob_stores.h"
#include "core/database/database_factory.h"
#include "core/database/gzip.h"
#include "core/database/sqlite_blob_store.h"
#include "core/storage/app_storage.h"
#include "platform/async/async.h"
#include "platform/http/http_client.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <zlib.h>

#include <ctime>
#include <stdexcept>

namespace {

using movra::platform::Json;

// The text has the envelope's three keys, code, msg and data, because both readers start from it:
// the repository through the client, and plainCatalogue through at("data"). The 2 MiB argument
// covers the data part; the envelope adds a few dozen bytes.
std::string catalogueBytes()
{
    const Json data = movra::tools::WordbookSampleData::largeCatalogue(2 * 1024 * 1024);
    return Json{{"code", 200}, {"msg", "success"}, {"data", data}}.dump();
}

const std::string &fixtureBytes()
{
    // Built on the first call and kept to the end of the process, so the references handed out
    // stay valid. The repository side, the hand-written side and the cached blob all come from
    // this one string; a second generation could let them differ.
    static const std::string bytes = catalogueBytes();
    return bytes;
}

void setCounters(benchmark::State &state)
{
    // Call this after the loop, when iterations() holds the final count. The total is what the
    // library expects, and it divides by the time itself: 10 iterations over 2,000,000 bytes are
    // passed as 20,000,000.
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(fixtureBytes().size()));
    state.counters["json_kB"] = double(fixtureBytes().size()) / 1024.0;
}

void BM_RepositoryCatalogue(benchmark::State &state)
{
    auto client = std::make_shared<movra::platform::HttpClient>(
        movra::platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    client->addInterceptor(std::make_shared<movra::bench::ParsedReply>(fixtureBytes()));
    movra::features::wordbook::WordBookRepository repository(client);
    double uiCpu = 0;
    double wall = 0;
    std::size_t books = 0;
    for (auto _ : state) {
        // Declared outside the coroutine because it is also the sign of completion: it stays empty
        // until the reply has been read.
        std::optional<movra::core::DataResponse<movra::features::wordbook::BookStageAllBean>> result;
        QEventLoop loop;
        const double cpuStart = movra::bench::threadCpuSeconds();
        const double wallStart = movra::bench::wallSeconds();
        // The coroutine takes its objects as reference parameters, which are kept in its frame.
        // They refer to locals of this iteration, so the iteration must not end before the
        // coroutine has set the result.
        auto drive = [](movra::features::wordbook::WordBookRepository &repository, auto &result,
                        QEventLoop &loop) -> QCoro::Task<void> {
            // The result is stored before quit(), so once exec() returns on that quit the code
            // below can dereference it.
            result = co_await repository.getBookStageDataList();
            loop.quit();
        };
        auto driving = drive(repository, result, loop);
        // The task starts running inside the call above. If it finished without suspending, its
        // quit() came before exec() and had no effect, and entering the loop now would wait for
        // ever; a filled result means there is nothing to wait for.
        if (!result)
            loop.exec();
        // Both clocks are read before the books are counted, so the walk below does not enter
        // ui_share.
        uiCpu += movra::bench::threadCpuSeconds() - cpuStart;
        wall += movra::bench::wallSeconds() - wallStart;
        // Set back to zero in each iteration, so the counter shows the books of one catalogue and
        // not a sum over the run. Only the books under the types are counted, not those in
        // sefBookList.
        books = 0;
        // The three lists are optionals and are dereferenced without a test, so the fixture must
        // hold each of them in every stage and type.
        for (const auto &stage : *result->data.bookStageResultList)
            for (const auto &type : *stage.bookTypeList)
                books += type.bookList->size();
        state.PauseTiming();
        // The reset has to stand between the pause and the resume. Left to the end of the scope,
        // the destructor would run with the timer going again.
        result.reset();
        state.ResumeTiming();
    }
    state.counters["books"] = double(books);
    // With 0.2 s of this thread's CPU time in 2 s of wall time the share is 0.1. A wall time of
    // zero gives 0 instead of a division by zero.
    state.counters["ui_share"] = wall > 0 ? uiCpu / wall : 0;
    setCounters(state);
}

// The same fields, read by hand.
struct PlainBook
{
    // Optionals keep a field that was absent, null or of another type apart from an empty text or
    // a zero, at the cost of a flag for each field.
    std::optional<QString> addTime, bookCover, bookDesc, bookName, bookTypeName, bookVersion, tags, typeName,
        uploadDesc, uploadUser;
    std::optional<qint64> autoId, bookType, chapterNum, createTime, frequencyType, grade, readKindType, showOrder,
        showStatus, stageId, stageType, typeId, unitStatus, wordsNum;
};

struct PlainType
{
    std::optional<qint64> autoId;
    std::vector<PlainBook> bookList;
    std::optional<QString> typeName;
};

struct PlainStage
{
    // Plain vectors beside optional scalars: plainStages fetches these lists with at(), which
    // throws on a missing key, so an absent list needs no state of its own.
    std::vector<PlainType> bookTypeList;
    std::optional<qint64> id, showStatus, stageType, type;
    std::optional<QString> name;
    std::vector<PlainBook> sefBookList;
};

struct PlainCatalogue
{
    std::vector<PlainStage> stages;
    // Empty when textbookEnglish is not an object, as when the server sends null.
    std::optional<PlainBook> current;
    std::optional<QString> topImage;
};

void plainText(const Json &object, const char *key, std::optional<QString> &out)
{
    // ordered_json keeps its members in a vector, so each find walks the keys from the front. A
    // missing key, a null or a value that is not text leaves out as it was.
    const auto it = object.find(key);
    // get_ref gives the string inside the tree without copying it; the one copy made is the
    // conversion from UTF-8 to QString.
    if (it != object.end() && it->is_string())
        out = QString::fromStdString(it->get_ref<const std::string &>());
}

void plainNumber(const Json &object, const char *key, std::optional<qint64> &out)
{
    const auto it = object.find(key);
    // A number written with a fraction is cut towards zero, so 3.0 and 3.7 both give 3. Text
    // holding digits is not a number here and leaves the field empty.
    if (it != object.end() && it->is_number())
        out = it->is_number_float() ? qint64(it->get<double>()) : it->get<qint64>();
}

PlainBook plainBook(const Json &o)
{
    // Each of the 24 members has its own lookup below. A member added to PlainBook needs a line
    // here too, or the hand-written side does less work than the comparison assumes.
    PlainBook b;
    plainText(o, "addTime", b.addTime);
    plainNumber(o, "autoId", b.autoId);
    plainText(o, "bookCover", b.bookCover);
    plainText(o, "bookDesc", b.bookDesc);
    plainText(o, "bookName", b.bookName);
    plainNumber(o, "bookType", b.bookType);
    plainText(o, "bookTypeName", b.bookTypeName);
    plainText(o, "bookVersion", b.bookVersion);
    plainNumber(o, "chapterNum", b.chapterNum);
    plainNumber(o, "createTime", b.createTime);
    plainNumber(o, "frequencyType", b.frequencyType);
    plainNumber(o, "grade", b.grade);
    plainNumber(o, "readKindType", b.readKindType);
    plainNumber(o, "showOrder", b.showOrder);
    plainNumber(o, "showStatus", b.showStatus);
    plainNumber(o, "stageId", b.stageId);
    plainNumber(o, "stageType", b.stageType);
    plainText(o, "tags", b.tags);
    plainNumber(o, "typeId", b.typeId);
    plainText(o, "typeName", b.typeName);
    plainNumber(o, "unitStatus", b.unitStatus);
    plainText(o, "uploadDesc", b.uploadDesc);
    plainText(o, "uploadUser", b.uploadUser);
    plainNumber(o, "wordsNum", b.wordsNum);
    return b;
}

std::vector<PlainStage> plainStages(const Json &array)
{
    // Takes the bare array and not the envelope, because the cached blob holds only that;
    // plainCatalogue unwraps the array first, while BM_RawCatalogueRead passes it directly.
    std::vector<PlainStage> stages;
    for (const Json &s : array) {
        PlainStage stage;
        // at() throws when the key is missing, but a null list is iterated as an empty one, so
        // "bookTypeList": null gives a stage without types.
        for (const Json &t : s.at("bookTypeList")) {
            PlainType type;
            plainNumber(t, "autoId", type.autoId);
            for (const Json &b : t.at("bookList"))
                type.bookList.push_back(plainBook(b));
            plainText(t, "typeName", type.typeName);
            // Moved, as a copy would duplicate every book and its strings inside the timing.
            stage.bookTypeList.push_back(std::move(type));
        }
        plainNumber(s, "id", stage.id);
        plainText(s, "name", stage.name);
        for (const Json &b : s.at("sefBookList"))
            stage.sefBookList.push_back(plainBook(b));
        plainNumber(s, "showStatus", stage.showStatus);
        plainNumber(s, "stageType", stage.stageType);
        plainNumber(s, "type", stage.type);
        stages.push_back(std::move(stage));
    }
    return stages;
}

PlainCatalogue plainCatalogue(const Json &envelope)
{
    const Json &data = envelope.at("data");
    PlainCatalogue catalogue;
    catalogue.stages = plainStages(data.at("bookStageResultList"));
    // The key itself must be present, since at() throws without it; its value may be null, and
    // then no current book is set.
    if (data.at("textbookEnglish").is_object())
        catalogue.current = plainBook(data.at("textbookEnglish"));
    plainText(data, "topImage", catalogue.topImage);
    return catalogue;
}

void BM_ParseAndReadByHand(benchmark::State &state)
{
    for (auto _ : state) {
        // Lives outside the inner block so that it outlasts the parsed tree. It can, because each
        // text was converted into a QString of its own and nothing here points into the tree.
        PlainCatalogue catalogue;
        {
            // The parsed tree is freed in the timing, as the repository's
            // worker frees its copy.
            const Json envelope = Json::parse(fixtureBytes());
            catalogue = plainCatalogue(envelope);
        }
        // Makes the result count as used, so that the compiler cannot drop the reads that filled
        // it.
        benchmark::DoNotOptimize(catalogue);
        state.PauseTiming();
        // Assigning an empty value frees the books while the timer is stopped; the destructor at
        // the end of the iteration then finds next to nothing to free.
        catalogue = {};
        state.ResumeTiming();
    }
    setCounters(state);
}

// ---- the exercise word list ------------------------------------------------

// One exercise word as the server sends it: syllables, exercise and full
// phonics splits, four options; `pad` lengthens the translation.
Json exerciseWord(int index, std::size_t pad)
{
    // The name makes the words and their links differ: index 12 gives "word12", and its second
    // syllable's voice ends in "word121.mp3". It is at least five characters long, which the
    // substr calls below rely on.
    const std::string name = "word" + std::to_string(index);
    Json syllables = Json::array();
    Json phonics = Json::array();
    for (int k = 0; k < 3; ++k)
        syllables.push_back(Json{{"letterSymbol", "sy" + std::to_string(k)},
                                 {"letterVoice", "https://cdn.example/letters/" + name + std::to_string(k) + ".mp3"},
                                 {"wordsLetter", name.substr(0, 2)},
                                 {"wordsSymbolColor", "42A5F5"}});
    // k % 4 keeps the start within the letters of "word": the five pieces get w, o, r, d and w
    // again. These pieces carry letterIndex but no letterVoice; with the syllables above it is the
    // other way round.
    for (int k = 0; k < 5; ++k)
        phonics.push_back(Json{{"letterIndex", Json::array({k})},
                               {"letterSymbol", "p" + std::to_string(k)},
                               {"letterSymbolFile", "p_" + std::to_string(k)},
                               {"letterSymbolShow", "p" + std::to_string(k)},
                               {"wordsLetter", name.substr(k % 4, 1)},
                               {"wordsSymbolColor", "FF7043"}});
    Json options = Json::array();
    // Only the option with k == 0 is marked right, so each word has one right answer and three
    // wrong ones.
    for (int k = 0; k < 4; ++k)
        options.push_back(Json{{"chinese", Json::array({"n. 选项" + std::to_string(k), "v. 含义"})},
                               {"chineseVoice", "https://cdn.example/zh/" + name + ".mp3"},
                               {"letter", "/ˈwɜːd/"},
                               {"letterEn", "/ˈwɜːd/"},
                               {"name", name + "_" + std::to_string(k)},
                               {"rightFlg", k == 0},
                               {"voice", "https://cdn.example/us/" + name + ".mp3"},
                               {"voiceEn", "https://cdn.example/uk/" + name + ".mp3"}});
    // Copied into the word under two keys below, so both readers meet the same five pieces twice
    // for each word. Unlike the syllable split it has no wordVoice.
    const Json phonicsSplit{{"letterSplitDataList", phonics}, {"phonetic", "/ˈwɜːd/"}};
    return Json{{"autoId", 10000 + index},
                {"chinese", Json::array({"n. 单词", "v. 措辞"})},
                {"chineseVoice", "https://cdn.example/zh/" + name + ".mp3"},
                {"collectStatus", index % 2},
                {"completeChinese", Json::array({"n. 单词；话语", "v. 措辞"})},
                {"enSyllableSplitData",
                 {{"letterSplitDataList", syllables}, {"phonetic", "/ˈwɜːd/"},
                  {"wordVoice", "https://cdn.example/uk/" + name + ".mp3"}}},
                {"exercisePhonicsSplitData", phonicsSplit},
                {"letter", "/ˈwɜːd/"},
                {"letterEn", "/ˈwɜːd/"},
                {"name", name},
                {"optionsList", options},
                {"phonicsSplitData", phonicsSplit},
                {"voice", "https://cdn.example/us/" + name + ".mp3"},
                {"voiceEn", "https://cdn.example/uk/" + name + ".mp3"},
                {"wordBookTranslate", std::string(pad, 'x')}};
}

constexpr int kExerciseWords = 300;
// The size aimed at, not a guaranteed one: exerciseListBytes rounds down, and adds no padding if
// the unpadded list is already as large.
constexpr std::size_t kExerciseBytes = 1024 * 1024;

std::string exerciseListBytes()
{
    // Called twice: first without padding to measure the text, then with the padding worked out
    // from that size. The padding is plain x characters, which JSON writes unescaped, so each adds
    // exactly one byte.
    auto envelope = [](std::size_t pad) {
        Json words = Json::array();
        for (int i = 0; i < kExerciseWords; ++i)
            words.push_back(exerciseWord(i, pad));
        return Json{{"code", 200}, {"msg", "success"}, {"data", {{"wordsList", std::move(words)}}}}.dump();
    };
    const std::size_t bare = envelope(0).size();
    // If the unpadded text had 748,576 bytes, 300,000 would be left, which makes 1,000 for each of
    // the 300 words. The division can leave the result up to 299 bytes short. The comparison also
    // keeps the unsigned subtraction from wrapping round.
    const std::size_t pad = bare < kExerciseBytes ? (kExerciseBytes - bare) / kExerciseWords : 0;
    return envelope(pad);
}

const std::string &exerciseBytes()
{
    // One copy for both exercise benchmarks, made on first use, so they read identical bytes.
    static const std::string bytes = exerciseListBytes();
    return bytes;
}

void setExerciseCounters(benchmark::State &state)
{
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(exerciseBytes().size()));
    state.counters["json_kB"] = double(exerciseBytes().size()) / 1024.0;
}

void BM_RepositoryExerciseList(benchmark::State &state)
{
    using movra::features::wordbook::UserBookWordsStudyBean;
    auto client = std::make_shared<movra::platform::HttpClient>(
        movra::platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    client->addInterceptor(std::make_shared<movra::bench::ParsedReply>(exerciseBytes()));
    movra::features::wordbook::WordBookRepository repository(client);
    movra::features::wordbook::ExerciseWordSource source;
    source.bookId = 101;
    source.courseId = 1025;
    double uiCpu = 0;
    double wall = 0;
    std::size_t words = 0;
    for (auto _ : state) {
        std::optional<movra::core::DataResponse<UserBookWordsStudyBean>> result;
        QEventLoop loop;
        const double cpuStart = movra::bench::threadCpuSeconds();
        const double wallStart = movra::bench::wallSeconds();
        auto drive = [](movra::features::wordbook::WordBookRepository &repository,
                        const movra::features::wordbook::ExerciseWordSource &source, auto &result,
                        QEventLoop &loop) -> QCoro::Task<void> {
            // The repository and the source are locals of the benchmark function and outlive every
            // iteration, so the task can work with them across its suspensions.
            auto fetching = movra::features::wordbook::fetchExerciseWords(repository, source);
            result = co_await std::move(fetching);
            loop.quit();
        };
        auto driving = drive(repository, source, result, loop);
        // As in BM_RepositoryCatalogue: the loop is entered only if the task has not already
        // finished, since a quit() before exec() is lost.
        if (!result)
            loop.exec();
        uiCpu += movra::bench::threadCpuSeconds() - cpuStart;
        wall += movra::bench::wallSeconds() - wallStart;
        // Taken before the reset below, after which there is no result to ask.
        words = result->data.words().size();
        state.PauseTiming();
        result.reset();
        state.ResumeTiming();
    }
    // A reader that dropped words would look fast. A count other than 300 in the last iteration
    // therefore turns the run into an error instead of a time.
    if (words != kExerciseWords)
        state.SkipWithError("not every word read");
    state.counters["words"] = double(words);
    state.counters["ui_share"] = wall > 0 ? uiCpu / wall : 0;
    setExerciseCounters(state);
}

struct PlainOption
{
    std::optional<QStringList> chinese;
    std::optional<QString> chineseVoice, letter, letterEn, name, voice, voiceEn;
    std::optional<bool> rightFlg;
};

struct PlainPiece
{
    // One struct serves both kinds of piece. Syllable pieces leave letterSymbolFile,
    // letterSymbolShow and letterIndex empty, and phonics pieces leave letterVoice empty.
    std::optional<QString> letterSymbol, letterSymbolFile, letterSymbolShow, letterVoice, wordsLetter, wordsSymbolColor;
    std::optional<std::vector<qint64>> letterIndex;
};

struct PlainSplit
{
    std::optional<std::vector<PlainPiece>> letterSplitDataList;
    // Of the three splits in the fixture only enSyllableSplitData fills wordVoice.
    std::optional<QString> phonetic, wordVoice;
};

struct PlainExerciseWord
{
    std::optional<qint64> autoId, collectStatus;
    std::optional<QStringList> chinese, completeChinese;
    std::optional<QString> chineseVoice, letter, letterEn, name, voice, voiceEn, wordBookTranslate;
    std::optional<PlainSplit> enSyllableSplitData, exercisePhonicsSplitData, phonicsSplitData;
    std::optional<std::vector<PlainOption>> optionsList;
};

void plainTexts(const Json &object, const char *key, std::optional<QStringList> &out)
{
    const auto it = object.find(key);
    // A missing or null list stays unset, whereas an empty array gives a list that is set but has
    // no entries.
    if (it == object.end() || !it->is_array())
        return;
    QStringList texts;
    // get_ref throws if an entry is not text. The list is handed over only after the loop, so out
    // never holds half of it.
    for (const Json &text : *it)
        texts.append(QString::fromStdString(text.get_ref<const std::string &>()));
    out = std::move(texts);
}

std::optional<PlainSplit> plainSplit(const Json &object, const char *key)
{
    const auto it = object.find(key);
    // Covers a missing key as well as a null, so the word's member is then empty and not a split
    // with empty fields.
    if (it == object.end() || !it->is_object())
        return std::nullopt;
    PlainSplit split;
    // A split without a usable list is still returned with its phonetic and voice; only the list
    // stays unset.
    if (const auto list = it->find("letterSplitDataList"); list != it->end() && list->is_array()) {
        std::vector<PlainPiece> pieces;
        for (const Json &p : *list) {
            PlainPiece piece;
            plainText(p, "letterSymbol", piece.letterSymbol);
            plainText(p, "letterSymbolFile", piece.letterSymbolFile);
            plainText(p, "letterSymbolShow", piece.letterSymbolShow);
            plainText(p, "letterVoice", piece.letterVoice);
            plainText(p, "wordsLetter", piece.wordsLetter);
            plainText(p, "wordsSymbolColor", piece.wordsSymbolColor);
            if (const auto index = p.find("letterIndex"); index != p.end() && index->is_array()) {
                std::vector<qint64> positions;
                for (const Json &at : *index)
                    positions.push_back(at.get<qint64>());
                // Moved into the optional even when the array was empty, so an empty letterIndex
                // differs from a missing one.
                piece.letterIndex = std::move(positions);
            }
            pieces.push_back(std::move(piece));
        }
        split.letterSplitDataList = std::move(pieces);
    }
    plainText(*it, "phonetic", split.phonetic);
    plainText(*it, "wordVoice", split.wordVoice);
    return split;
}

std::vector<PlainExerciseWord> plainExerciseWords(const Json &envelope)
{
    std::vector<PlainExerciseWord> words;
    // The two outer keys are required and throw when missing. The word's own fields are looked up
    // softly and may be absent.
    for (const Json &o : envelope.at("data").at("wordsList")) {
        PlainExerciseWord w;
        plainNumber(o, "autoId", w.autoId);
        plainTexts(o, "chinese", w.chinese);
        plainText(o, "chineseVoice", w.chineseVoice);
        plainNumber(o, "collectStatus", w.collectStatus);
        plainTexts(o, "completeChinese", w.completeChinese);
        w.enSyllableSplitData = plainSplit(o, "enSyllableSplitData");
        w.exercisePhonicsSplitData = plainSplit(o, "exercisePhonicsSplitData");
        plainText(o, "letter", w.letter);
        plainText(o, "letterEn", w.letterEn);
        plainText(o, "name", w.name);
        if (const auto list = o.find("optionsList"); list != o.end() && list->is_array()) {
            std::vector<PlainOption> options;
            for (const Json &p : *list) {
                PlainOption option;
                plainTexts(p, "chinese", option.chinese);
                plainText(p, "chineseVoice", option.chineseVoice);
                plainText(p, "letter", option.letter);
                plainText(p, "letterEn", option.letterEn);
                plainText(p, "name", option.name);
                // Only a JSON true or false is taken; a 1 or the text "true" leaves the flag
                // unset.
                if (const auto right = p.find("rightFlg"); right != p.end() && right->is_boolean())
                    option.rightFlg = right->get<bool>();
                plainText(p, "voice", option.voice);
                plainText(p, "voiceEn", option.voiceEn);
                options.push_back(std::move(option));
            }
            w.optionsList = std::move(options);
        }
        w.phonicsSplitData = plainSplit(o, "phonicsSplitData");
        plainText(o, "voice", w.voice);
        plainText(o, "voiceEn", w.voiceEn);
        plainText(o, "wordBookTranslate", w.wordBookTranslate);
        words.push_back(std::move(w));
    }
    return words;
}

void BM_ExerciseListByHand(benchmark::State &state)
{
    std::size_t words = 0;
    for (auto _ : state) {
        std::vector<PlainExerciseWord> list;
        {
            // The tree is freed at the end of this block with the timer running, as in
            // BM_ParseAndReadByHand.
            const Json envelope = Json::parse(exerciseBytes());
            list = plainExerciseWords(envelope);
        }
        words = list.size();
        benchmark::DoNotOptimize(list);
        state.PauseTiming();
        // Destroys the words while the timer is stopped, which is where nearly all the memory of
        // the list is held.
        list = {};
        state.ResumeTiming();
    }
    state.counters["words"] = double(words);
    setExerciseCounters(state);
}

// The stages as the cache's blob holds them, in a SQLite blob store and
// preferences in a temporary folder, made once.
struct CachedCatalogue
{
    // Declared first so that it is destroyed last: the store goes before the folder that holds its
    // database is removed.
    QTemporaryDir dir;
    std::unique_ptr<movra::core::SqliteBlobStore> store;
    QByteArray blob;

    CachedCatalogue()
    {
        // The preferences file lies in the same temporary folder, so it is removed together with
        // the database.
        movra::core::AppStorage::init(
            std::make_shared<movra::platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
        store = std::make_unique<movra::core::SqliteBlobStore>(std::make_shared<movra::core::DatabaseFactory>(dir.path()));
        // Registers a plain pointer while the unique_ptr keeps ownership. readCatalog takes no
        // store as an argument, so the registration must stay valid for as long as the benchmarks
        // run.
        movra::core::BlobStores::setInstance(store.get());
        // Only the array of stages is stored, without the envelope, which is why the raw reader
        // can pass its parsed text straight to plainStages.
        const std::string stages = Json::parse(fixtureBytes()).at("data").at("bookStageResultList").dump();
        blob = movra::core::Gzip::compress(QByteArrayView(stages.data(), qsizetype(stages.size())));
        QEventLoop loop;
        // The bytes come in by value and live in the coroutine's frame across the write. The
        // member blob stays whole, as setCachedCounters needs its size later.
        auto write = [](movra::core::BlobStore &store, QByteArray bytes, QEventLoop &loop) -> QCoro::Task<void> {
            if (!co_await store.write(QString::fromLatin1(movra::features::wordbook::BookCatalogCache::kBlobKey),
                                      std::move(bytes)))
                throw std::runtime_error("blob not written");
            loop.quit();
        };
        auto writing = write(*store, blob, loop);
        loop.exec();
    }
    QString databaseFile() const
    {
        // Built from the store's own file name constant and the same folder, so the raw reader
        // opens the database the store has written.
        return QDir(dir.path()).filePath(QString::fromLatin1(movra::core::SqliteBlobStore::kFileName));
    }
};

CachedCatalogue &cachedCatalogue()
{
    // The first caller pays for the compressing and the writing, so call this before a timed loop
    // and not first inside one.
    static CachedCatalogue cached;
    return cached;
}

void setCachedCounters(benchmark::State &state)
{
    // Counts compressed bytes, so the throughput of the two cached reads cannot be set against
    // that of the catalogue benchmarks, which count the JSON text.
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(cachedCatalogue().blob.size()));
    state.counters["blob_kB"] = double(cachedCatalogue().blob.size()) / 1024.0;
}

void BM_CachedCatalogueRead(benchmark::State &state)
{
    // Called only for its effect: it registers the store and fills it before the first iteration
    // is timed.
    cachedCatalogue();
    double uiCpu = 0;
    double wall = 0;
    std::size_t stages = 0;
    for (auto _ : state) {
        std::optional<movra::features::wordbook::BookCatalog> result;
        QEventLoop loop;
        const double cpuStart = movra::bench::threadCpuSeconds();
        const double wallStart = movra::bench::wallSeconds();
        auto drive = [](auto &result, QEventLoop &loop) -> QCoro::Task<void> {
            result = co_await movra::features::wordbook::BookCatalogCache::readCatalog();
            loop.quit();
        };
        auto driving = drive(result, loop);
        // The same guard as in the repository benchmarks: no waiting if the read has already
        // finished.
        if (!result)
            loop.exec();
        uiCpu += movra::bench::threadCpuSeconds() - cpuStart;
        wall += movra::bench::wallSeconds() - wallStart;
        stages = result->size();
        state.PauseTiming();
        result.reset();
        state.ResumeTiming();
    }
    // An empty catalogue would give a very short time, so it is reported as an error and not as a
    // result.
    if (stages == 0)
        state.SkipWithError("nothing read from the cache");
    state.counters["ui_share"] = wall > 0 ? uiCpu / wall : 0;
    setCachedCounters(state);
}

QByteArray rawBlobRead(sqlite3 *db)
{
    sqlite3_stmt *statement = nullptr;
    // Prepared afresh on each call, so compiling the statement is part of every raw read that is
    // timed.
    if (sqlite3_prepare_v2(db, "SELECT value FROM kv_store WHERE key = ? LIMIT 1", -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    // SQLite numbers its parameters from 1. The -1 lets it measure the key up to the terminating
    // zero, and SQLITE_STATIC tells it not to copy the key, which stays in place until the
    // statement is finalized.
    sqlite3_bind_text(statement, 1, movra::features::wordbook::BookCatalogCache::kBlobKey, -1, SQLITE_STATIC);
    QByteArray bytes;
    // The blob's pointer is valid only until the statement is stepped again or finalized, so the
    // bytes are copied here, before the finalize. With no row for the key the result is an empty
    // array.
    if (sqlite3_step(statement) == SQLITE_ROW)
        bytes = QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, 0)), sqlite3_column_bytes(statement, 0));
    sqlite3_finalize(statement);
    return bytes;
}

std::string rawGunzip(const QByteArray &bytes)
{
    // The zeroed struct leaves the allocator fields null, which makes zlib use its default ones.
    z_stream stream{};
    // 15 is zlib's largest window, 32 KB, and the added 16 makes it expect a gzip header and
    // trailer instead of its own format.
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        throw std::runtime_error("inflateInit2");
    std::string out;
    char chunk[1 << 16];
    // The cast is needed for next_in's type; inflate reads its input and does not write to it.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    int status = Z_OK;
    // Each round yields at most 65,536 bytes: an output of 150,000 comes as 65,536, 65,536 and
    // 18,928.
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        // This also ends the loop on empty or cut-off input: once inflate can make no progress it
        // returns Z_BUF_ERROR, which is neither of the two accepted values. The stream's state is
        // released before the throw.
        if (status != Z_OK && status != Z_STREAM_END) {
            inflateEnd(&stream);
            throw std::runtime_error("inflate");
        }
        // avail_out is what was left unused of the chunk, so the difference is what this round
        // produced.
        out.append(chunk, sizeof chunk - stream.avail_out);
    }
    inflateEnd(&stream);
    return out;
}

void BM_RawCatalogueRead(benchmark::State &state)
{
    // Getting the path through cachedCatalogue() also makes sure that the database exists and
    // holds the row before it is opened below.
    const QByteArray file = cachedCatalogue().databaseFile().toLocal8Bit();
    sqlite3 *db = nullptr;
    // Opened once for all iterations, so the timings hold the query but not the opening.
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("database not opened");
        // SQLite usually hands back a handle even when opening fails, and it has to be closed as
        // well.
        sqlite3_close(db);
        return;
    }
    std::size_t stages = 0;
    for (auto _ : state) {
        std::vector<PlainStage> catalogue;
        {
            // Row, gunzip and parse in one expression: the compressed bytes and the JSON text are
            // temporaries that are freed at its end, within the timing. The tree owns its strings
            // and does not need them any more.
            const Json array = Json::parse(rawGunzip(rawBlobRead(db)));
            catalogue = plainStages(array);
        }
        stages = catalogue.size();
        benchmark::DoNotOptimize(catalogue);
        state.PauseTiming();
        catalogue = {};
        state.ResumeTiming();
    }
    // The close can succeed because rawBlobRead finalizes its statement before it returns; with
    // one still open SQLite would refuse.
    sqlite3_close(db);
    if (stages == 0)
        state.SkipWithError("nothing read");
    setCachedCounters(state);
}

// UseRealTime makes the library choose the iteration count and work out the rates from wall time.
// By the UI thread's CPU time, work done on the workers would hardly count.
BENCHMARK(BM_RepositoryCatalogue)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ParseAndReadByHand)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_RepositoryExerciseList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ExerciseListByHand)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_CachedCatalogueRead)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_RawCatalogueRead)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Must exist before any benchmark runs, as they enter event loops on this thread.
    QCoreApplication app(argc, argv);
    fixtureBytes(); // generated once, outside the timings
    exerciseBytes();
    // Takes the library's own flags out of argv, so whatever is left for the next check is unknown
    // and ends the program with 1 before anything is measured.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
