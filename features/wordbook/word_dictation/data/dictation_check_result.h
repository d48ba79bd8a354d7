#pragma once

// The photo check's hand-over as the result page reads it: the dictated
// words (a JSON array of exercise word objects, read strictly) and the
// bot's reply, a JSON object whose "details" list gives each written word's
// verdict. A word takes the status of the first detail whose "standardWord"
// is its name exactly; none, or no name, is wrong (2).

#include "features/wordbook/data/models/exercise_word_beans.h"

#include "platform/json/json_type_error.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook::word_dictation {

struct DictationCheckResultItem
{
    UserBookWordsStudyItemBean word;
    // 1 right; any other value wrong.
    qint64 status = 2;

    bool right() const { return status == 1; }
    bool operator==(const DictationCheckResultItem &) const = default;
};

struct DictationCheckResultState
{
    std::vector<DictationCheckResultItem> wordList;

    bool operator==(const DictationCheckResultState &) const = default;
};

// No check to show: a text is missing, or the reply holds no verdicts.
// Malformed data, so the scope does not retry it.
class DictationCheckResultException : public platform::JsonTypeError
{
public:
    static constexpr const char *kNoCheck = "暂无听写检查数据";

    DictationCheckResultException();
    QString message() const { return QString::fromUtf8(kNoCheck); }
};

// The items of the two stored texts. Throws DictationCheckResultException
// for a missing text or a reply that is not an object with a non-empty
// "details" list of objects, and platform::JsonTypeError for words that are
// not an array of word objects or a "status" that is not an integer.
DictationCheckResultState readDictationCheckResult(const std::optional<QString> &wordsText,
                                                   const std::optional<QString> &replyText);

} // namespace movra::features::wordbook::word_dictation
