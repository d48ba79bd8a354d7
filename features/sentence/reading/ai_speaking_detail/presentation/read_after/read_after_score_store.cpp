/*
 * Converts between the settings' stored JSON texts and the tab's scores and word size.
 * wordSizeFrom(), scoresFrom() and mergedScores() work on texts alone, and the restore and save
 * methods wrap them with storage access and turn exceptions into logged defaults. Stored data is
 * checked piece by piece, so one bad entry does not cost the others.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/read_after/read_after_score_store.h"

#include "features/sentence/data/stores/sentence_setting_storage.h"

#include "core/logger/app_log.h"
#include "platform/json/json.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace movra::features::sentence::ai_speaking_detail {

using platform::Json;

namespace {

// Missing or empty text counts as an empty object, while broken JSON or another JSON type gives a
// null value. Callers must test is_object() before using find().
Json parsedObject(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return Json::object();
    Json parsed = Json::parse(text->toStdString(), nullptr, false);
    return parsed.is_object() ? parsed : Json();
}

// Eighteen digits always fit a qint64, whose limit has nineteen, so the conversion cannot
// overflow. "-5" is accepted and "12a" is not.
std::optional<qint64> decimalKey(const std::string &key)
{
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,18}$"));
    const QString text = QString::fromStdString(key);
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

// Cuts fractions, so 87.9 gives 87. A missing, non-numeric or too large value gives -1, the mark
// for not evaluated; the range is checked first because casting a double outside int's range is
// undefined.
int storedScore(const Json &sentence, const char *key)
{
    const auto found = sentence.find(key);
    if (found == sentence.end() || !found->is_number())
        return -1;
    const double value = found->get<double>();
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>(std::trunc(value));
}

std::vector<shared::SentenceTextWordBean> storedWords(const Json &sentence)
{
    std::vector<shared::SentenceTextWordBean> words;
    const auto found = sentence.find("wordList");
    if (found == sentence.end() || !found->is_array())
        return words;
    for (const Json &word : *found) {
        if (!word.is_object())
            continue;
        try {
            words.push_back(shared::SentenceTextWordBean::fromJson(word));
        } catch (const std::exception &) {
            // A word that does not read is left out like a non-object.
        }
    }
    return words;
}

// The names written here must stay the same as those scoresFrom() and storedWords() look up, or
// saved results come back as -1 and without words.
Json sentenceObject(const ReadAfterScoreData &data)
{
    Json words = Json::array();
    for (const shared::SentenceTextWordBean &word : data.wordList)
        words.push_back(word.toJson());
    return Json{{"scoreNumber", data.scoreNumber},
                {"pronFluency", data.pronFluency},
                {"pronAccuracy", data.pronAccuracy},
                {"pronCompletion", data.pronCompletion},
                {"wordList", std::move(words)}};
}

// Turns a throwing read into no text, from which the callers get the default word size or an empty
// score map.
template<typename Read>
auto readSoftly(Read read) -> std::optional<QString>
{
    try {
        return read();
    } catch (...) {
        core::AppLog::operationFailed("ReadAfterScoreStore", "read", std::current_exception());
        return std::nullopt;
    }
}

} // namespace

// The position stands in only when autoId is absent, so such a sentence finds its saved score
// again only at the same position.
qint64 readAfterSentenceKey(const SceneBookSentenceItemBean &sentence, int position)
{
    return sentence.autoId.value_or(position);
}

int ReadAfterScoreStore::wordSizeFrom(const std::optional<QString> &menuSetting)
{
    const Json setting = parsedObject(menuSetting);
    if (!setting.is_object())
        return kDefaultWordSize;
    const auto found = setting.find("wordSize");
    if (found == setting.end() || !found->is_number())
        return kDefaultWordSize;
    const double value = found->get<double>();
    if (!std::isfinite(value) || value >= 1e6)
        return kDefaultWordSize;
    // The fraction is cut before the test for above 0: 18.7 gives 18, but 0.5 becomes 0 and so
    // gives the default.
    const int size = static_cast<int>(std::trunc(value));
    return size > 0 ? size : kDefaultWordSize;
}

ReadAfterScoreMap ReadAfterScoreStore::scoresFrom(const std::optional<QString> &stored, qint64 bookId)
{
    ReadAfterScoreMap scores;
    const Json books = parsedObject(stored);
    if (!books.is_object())
        return scores;
    const auto book = books.find(std::to_string(bookId));
    if (book == books.end() || !book->is_object())
        return scores;
    for (const auto &[key, sentence] : book->items()) {
        const std::optional<qint64> sentenceKey = decimalKey(key);
        if (!sentenceKey || !sentence.is_object())
            continue;
        ReadAfterScoreData data;
        data.scoreNumber = storedScore(sentence, "scoreNumber");
        data.pronFluency = storedScore(sentence, "pronFluency");
        data.pronAccuracy = storedScore(sentence, "pronAccuracy");
        data.pronCompletion = storedScore(sentence, "pronCompletion");
        data.wordList = storedWords(sentence);
        scores[*sentenceKey] = std::move(data);
    }
    return scores;
}

// Replaces the book's stored entry as a whole, so results must hold the sentences restored earlier
// as well as the new ones.
std::optional<QString> ReadAfterScoreStore::mergedScores(const std::optional<QString> &stored, qint64 bookId,
                                                         const ReadAfterScoreMap &results)
{
    Json book = Json::object();
    for (const auto &[key, data] : results) {
        // Leaves out entries without a score, such as those that hold only a recording.
        if (data.scoreNumber >= 0)
            book[std::to_string(key)] = sentenceObject(data);
    }
    if (book.empty())
        return std::nullopt;
    Json books = parsedObject(stored);
    if (!books.is_object())
        books = Json::object();
    const std::string bookKey = std::to_string(bookId);
    // Erasing first moves the book to the end, which relies on Json keeping insertion order; plain
    // assignment would leave it in its old place. With books 5, 8, 9 stored, saving 8 gives 5, 9,
    // 8, and saving 12 drops 5 and gives 8, 9, 12.
    books.erase(bookKey);
    books[bookKey] = std::move(book);
    while (books.size() > std::size_t(kKeptBooks))
        books.erase(books.begin());
    return QString::fromStdString(books.dump());
}

int ReadAfterScoreStore::restoreWordSize()
{
    return wordSizeFrom(readSoftly([] { return SentenceSettingStorage::menuSetting(); }));
}

ReadAfterScoreMap ReadAfterScoreStore::restoreScore(qint64 bookId)
{
    return scoresFrom(readSoftly([] { return SentenceSettingStorage::score(); }), bookId);
}

bool ReadAfterScoreStore::save(qint64 bookId, const ReadAfterScoreMap &results)
{
    if (results.empty())
        return false;
    try {
        // The score text is read without readSoftly() so that a failed read ends the save. Taken
        // as no text, it would make mergedScores() return this book alone and the write would drop
        // the others.
        const std::optional<QString> text = mergedScores(SentenceSettingStorage::score(), bookId, results);
        return text && SentenceSettingStorage::setScore(*text);
    } catch (...) {
        core::AppLog::operationFailed("ReadAfterScoreStore", "save", std::current_exception());
        return false;
    }
}

} // namespace movra::features::sentence::ai_speaking_detail
