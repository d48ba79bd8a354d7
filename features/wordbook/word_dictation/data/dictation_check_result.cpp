/*
 * Joins the dictated words with the bot's verdicts to give one status per word. The words are
 * parsed strictly and any damage throws, while a damaged reply simply counts as no check. The
 * verdicts are indexed by their written word, and then each dictated word, in its stored order,
 * looks up its status there. Nothing is kept between calls.
 */
#include "features/wordbook/word_dictation/data/dictation_check_result.h"

#include "platform/json/json_parse.h"

#include <cmath>
#include <string>
#include <unordered_map>

namespace movra::features::wordbook::word_dictation {

namespace {

using platform::Json;
using platform::JsonTypeError;

// Turns the parser's own error into a JsonTypeError that names the text, so callers have one error
// type to handle.
Json parsed(const QString &text, const char *what)
{
    // The view handed to the parser points into these bytes, so they need a name that outlives the
    // call.
    const QByteArray bytes = text.toUtf8();
    try {
        return platform::parseJson(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const Json::parse_error &) {
        throw JsonTypeError(std::string(what) + " is not JSON");
    }
}

std::vector<UserBookWordsStudyItemBean> dictatedWords(const QString &text)
{
    const Json json = parsed(text, "the dictated words");
    if (!json.is_array())
        throw JsonTypeError("the dictated words are not an array");
    std::vector<UserBookWordsStudyItemBean> words;
    words.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_object())
            throw JsonTypeError("a dictated word is not an object", "[" + std::to_string(i) + "]");
        try {
            words.push_back(UserBookWordsStudyItemBean::fromJson(json[i]));
        } catch (const JsonTypeError &error) {
            // Adds the array position to the error's path, so a bad field in the third word is
            // reported under [2].
            throw error.inside("[" + std::to_string(i) + "]");
        }
    }
    return words;
}

// The verdicts, or none when the reply holds no check.
std::optional<Json> verdicts(const QString &text)
{
    Json json;
    try {
        json = parsed(text, "the reply");
    } catch (const JsonTypeError &) {
        return std::nullopt;
    }
    if (!json.is_object())
        return std::nullopt;
    const auto details = json.find("details");
    if (details == json.end() || !details->is_array() || details->empty())
        return std::nullopt;
    // One entry that is not an object voids the whole reply: [{...}, 5] gives no verdicts at all,
    // not one.
    for (const Json &detail : *details) {
        if (!detail.is_object())
            return std::nullopt;
    }
    return std::move(*details);
}

// A missing or null status counts as wrong (2). A whole number written as a float is accepted, so
// 1.0 gives 1, while 1.5 or "1" throws with the detail's position.
qint64 statusOf(const Json &detail, std::size_t at)
{
    const auto status = detail.find("status");
    if (status == detail.end() || status->is_null())
        return 2;
    if (status->is_number_integer())
        return status->get<qint64>();
    if (status->is_number_float()) {
        const double value = status->get<double>();
        if (std::isfinite(value) && value == std::trunc(value))
            return static_cast<qint64>(value);
    }
    throw JsonTypeError("status is not an integer", "details[" + std::to_string(at) + "].status");
}

// The first detail of each written word, so that each word is matched in
// one look-up instead of a walk through every detail.
std::unordered_map<std::string, std::size_t> firstDetails(const Json &details)
{
    std::unordered_map<std::string, std::size_t> first;
    first.reserve(details.size());
    for (std::size_t i = 0; i < details.size(); ++i) {
        const auto word = details[i].find("standardWord");
        // Details without a string "standardWord" can match no word and are left out. try_emplace
        // keeps the earlier index on a duplicate: "cat" at 0 and 3 stays 0.
        if (word != details[i].end() && word->is_string())
            first.try_emplace(word->get_ref<const std::string &>(), i);
    }
    return first;
}

qint64 matchStatus(const Json &details, const std::unordered_map<std::string, std::size_t> &first,
                   const QString &name)
{
    if (name.isEmpty())
        return 2;
    const auto found = first.find(name.toStdString());
    // The status is read only for a detail that a dictated word matches, so a malformed status on
    // an unmatched detail raises nothing.
    return found == first.end() ? 2 : statusOf(details[found->second], found->second);
}

} // namespace

DictationCheckResultException::DictationCheckResultException() : JsonTypeError(kNoCheck) {}

DictationCheckResultState readDictationCheckResult(const std::optional<QString> &wordsText,
                                                   const std::optional<QString> &replyText)
{
    if (!wordsText || !replyText)
        throw DictationCheckResultException();
    // The words are read before the reply, so damaged words raise their own error even when the
    // reply holds no verdicts either.
    std::vector<UserBookWordsStudyItemBean> words = dictatedWords(*wordsText);
    const std::optional<Json> details = verdicts(*replyText);
    if (!details)
        throw DictationCheckResultException();
    const std::unordered_map<std::string, std::size_t> first = firstDetails(*details);
    DictationCheckResultState state;
    state.wordList.reserve(words.size());
    for (UserBookWordsStudyItemBean &word : words) {
        // The name must be looked up before the next line moves the word into the result.
        const qint64 status = matchStatus(*details, first, word.name.value_or(QString()));
        state.wordList.push_back({std::move(word), status});
    }
    return state;
}

} // namespace movra::features::wordbook::word_dictation
