/*
 * Builds the summary's starting data from two stored values: the id list gives the count and a
 * filter set, and the JSON text gives the words, of which those with an id in the set are kept.
 * Reading from storage and working over given values share one helper, which takes the text as a
 * callable so that a failure to fetch it ends like a failure to decode it. Laying statuses over
 * the words is a separate pass that needs nothing from storage.
 */
#include "features/wordbook/complete_exercise/complete_exercise_hand_over.h"

#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/storage/app_storage.h"

#include "platform/json/json_parse.h"
#include "platform/json/json_type_error.h"

#include <functional>
#include <set>
#include <utility>

namespace movra::features::wordbook::complete_exercise {

namespace {

CompleteExerciseHandOver completeExerciseHandOverReading(const QStringList &ids,
                                                         const std::function<QString()> &wordsText)
{
    CompleteExerciseHandOver handOver;
    // The count is taken before parsing and deduplication: ids "7", "x", "7" give num 3, while
    // idSet holds just 7.
    handOver.num = ids.size();
    std::set<qint64> idSet;
    for (const QString &text : ids) {
        bool ok = false;
        const qint64 id = text.toLongLong(&ok);
        if (ok)
            idSet.insert(id);
    }
    std::vector<CompleteExerciseWordBean> stored;
    try {
        stored = decodeCompleteExerciseWords(wordsText());
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        core::AppLog::debug(QStringLiteral("CompleteExerciseController 解码 wordsList 失败: ") + core::errorText(failure)
                            + u'\n' + core::errorTypeName(failure));
        // num is already set at this point, so the caller still gets the count, with an empty word
        // list.
        return handOver;
    }
    for (CompleteExerciseWordBean &word : stored) {
        // A word with neither id field has wordId() 0 and is listed just when "0" is among the
        // ids. Stored words that share an id are all kept.
        if (idSet.contains(word.wordId()))
            handOver.words.push_back(std::move(word));
    }
    return handOver;
}

} // namespace

std::vector<CompleteExerciseWordBean> decodeCompleteExerciseWords(const QString &text)
{
    std::vector<CompleteExerciseWordBean> words;
    // Empty text is not valid JSON, so it has to be answered before the parser sees it.
    if (text.isEmpty())
        return words;
    // The parser gets a view into these bytes, so they need a named owner that outlives the call.
    const QByteArray utf8 = text.toUtf8();
    const platform::Json array = platform::parseJson(std::string_view(utf8.constData(), utf8.size()));
    if (!array.is_array())
        throw platform::JsonTypeError("expected an array", "wordsList");
    words.reserve(array.size());
    // One element that fails to read throws out of the loop, so the whole list is lost, not just
    // that word.
    for (const platform::Json &element : array)
        words.push_back(CompleteExerciseWordBean::fromJson(element));
    return words;
}

CompleteExerciseHandOver completeExerciseHandOverOf(const QStringList &ids, const QString &wordsText)
{
    // Capturing by reference is fine here because the helper calls the lambda before it returns
    // and does not keep it.
    return completeExerciseHandOverReading(ids, [&wordsText] { return wordsText; });
}

CompleteExerciseHandOver readCompleteExerciseHandOver()
{
    // An id list of another kind is bad data too: it counts as empty.
    QStringList ids;
    try {
        ids = WordbookStudyStorage::studyWordIds().value_or(QStringList());
    } catch (const core::AppStorageTypeError &) {
    }
    // A "wordsList" of another kind fails like an undecodable one.
    return completeExerciseHandOverReading(ids, [] { return WordbookStudyStorage::studyWords().value_or(QString()); });
}

std::vector<CompleteExerciseWordBean> withEndStatuses(std::vector<CompleteExerciseWordBean> words,
                                                      const FastQuestionsEndMap &map)
{
    for (CompleteExerciseWordBean &word : words) {
        const auto entry = map.find(word.wordId());
        if (entry == map.end())
            continue;
        // The two statuses are taken over independently, so an entry that carries one of them
        // leaves the other at its stored value.
        if (entry->second.collectStatus)
            word.collectStatus = entry->second.collectStatus;
        if (entry->second.wrongStatus)
            word.wrongStatus = entry->second.wrongStatus;
    }
    return words;
}

} // namespace movra::features::wordbook::complete_exercise
