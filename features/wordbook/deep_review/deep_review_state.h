#pragma once

// The state of one deep review: the step shown, where the words of the
// re-learn and word-choice passes come from, the word sets of the group and
// of the whole review, the progress of the top line and the group-end
// picture. Replaced whole on every change.

#include "platform/json/json.h"

#include <QtGlobal>

#include <optional>
#include <vector>

namespace movra::features::wordbook::deep_review {

// The list a re-learn or word-choice pass takes its words from.
enum class DeepReviewEntryType { matchGame = 1, wordChoice = 2 };

// The step numbers of the deep review.
enum DeepReviewStep { kMatchGameStep = 1, kRelearnStep = 2, kWordChoiceStep = 3 };

// The outcomes the steps report.
enum DeepReviewProgress { kRightMatch = 1, kWrongMatch = 2, kRelearned = 3, kRightChoice = 4 };

struct DeepReviewState
{
    qint64 selectType = 0;
    qint64 bookId = 0;
    qint64 reviewDay = 0;
    qint64 wordsType = 0;
    int step = kMatchGameStep;
    DeepReviewEntryType enterType = DeepReviewEntryType::matchGame;
    std::vector<qint64> allIdList;
    std::vector<qint64> reviewedWordsIds;
    std::vector<qint64> reviewWordsIds;
    qint64 allReviewWords = 0;
    qint64 progress = 0;
    std::vector<qint64> reviewGroup;
    std::vector<qint64> matchSuccessIds;
    std::vector<qint64> matchErrorIds;
    std::vector<qint64> quickWordIds;
    std::vector<qint64> currentGroupMatchErrorIds;
    std::vector<qint64> englishChineseSelectionWordsErrorIds;
    std::vector<qint64> englishChineseSelectionWordsSuccessIds;
    bool exerciseCompletedShow = false;
    qint64 matchGameReloadToken = 0;

    bool isPlan() const { return selectType == 14; }
    // The ids of the current re-learn or word-choice pass.
    const std::vector<qint64> &passIds() const
    {
        return enterType == DeepReviewEntryType::matchGame ? currentGroupMatchErrorIds
                                                           : englishChineseSelectionWordsErrorIds;
    }
    // The three shares of the top line, each rounded by itself; unchanged
    // while the total is 0.
    qint64 computedProgress() const;

    platform::Json toJson() const;
    bool operator==(const DeepReviewState &) const = default;
};

// The values a step change may carry besides the step.
struct DeepReviewStepChange
{
    std::optional<DeepReviewEntryType> enterType;
    std::optional<std::vector<qint64>> allIdList;
    std::optional<std::vector<qint64>> reviewGroup;
    std::optional<std::vector<qint64>> reviewWordsIds;
    std::optional<std::vector<qint64>> englishChineseSelectionWordsErrorIds;
};

// Appends the id unless the list holds it; true when it was appended.
bool appendOnce(std::vector<qint64> &ids, qint64 id);

// The ids joined with "," and no blanks.
QString joinedIds(const std::vector<qint64> &ids);

// A list of ids as written, each piece a decimal integer; other pieces
// (and empty ones) are dropped.
std::vector<qint64> parseIdList(const QString &text);

} // namespace movra::features::wordbook::deep_review
