#pragma once

// The word choice of a deep review pass: loads the pass's words by id and
// marks the answers. Once a word's right option is chosen, further taps on
// it are ignored; a wrong option may be chosen again. One instance per
// argument set (the next pass's ids load afresh), disposed with the step.

#include "features/wordbook/deep_review/deep_review_state.h"

#include "features/wordbook/data/models/exercise_word_beans.h"

#include "features/wordbook/deep_review/reloading_notifier.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace movra::features::wordbook::deep_review::word_choice {

struct EnglishChineseSelectionParams
{
    qint64 bookId = 0;
    DeepReviewEntryType enterType = DeepReviewEntryType::matchGame;
    QString errorIds;
    qint64 reviewDay = 0;
    qint64 selectType = 0;
    qint64 wordsType = 0;

    bool operator==(const EnglishChineseSelectionParams &) const = default;
};

// Marks of the shown word's options.
enum OptionMark { kUnmarked = 0, kRightMark = 1, kWrongMark = 2 };

struct EnglishChineseSelectionState
{
    qint64 selectType = 0;
    qint64 bookId = 0;
    qint64 wordsType = 0;
    DeepReviewEntryType enterType = DeepReviewEntryType::matchGame;
    std::vector<UserBookWordsStudyItemBean> list;
    int currentIndex = 0;
    std::map<int, int> optionStatus;
    std::vector<qint64> wordsErrorList;

    const UserBookWordsStudyItemBean *currentWord() const;
    int markOf(int index) const;
    bool operator==(const EnglishChineseSelectionState &) const = default;
};

enum class EnglishSelectionAction { none, correct, wrong };

struct EnglishSelectionResult
{
    EnglishSelectionAction action = EnglishSelectionAction::none;
    qint64 wordId = 0;
    bool firstAnswer = false;

    bool operator==(const EnglishSelectionResult &) const = default;
};

// The option's meanings joined by a blank; once marked, its word on the
// line above them.
QString optionText(const WordsExercisesResultBean &option, int mark);

class EnglishChineseSelectionController : public ReloadingNotifier<EnglishChineseSelectionState>
{
public:
    explicit EnglishChineseSelectionController(EnglishChineseSelectionParams params) : params_(std::move(params)) {}

    EnglishSelectionResult selectOption(int index, const WordsExercisesResultBean &option);
    // True when the pass is over; else the next word is shown.
    bool next();

    const EnglishChineseSelectionParams &params() const { return params_; }

private:
    QCoro::Task<EnglishChineseSelectionState> load() override;

    EnglishChineseSelectionParams params_;
};

} // namespace movra::features::wordbook::deep_review::word_choice

template<>
struct std::hash<movra::features::wordbook::deep_review::word_choice::EnglishChineseSelectionParams>
{
    std::size_t operator()(
        const movra::features::wordbook::deep_review::word_choice::EnglishChineseSelectionParams &params) const noexcept;
};

namespace movra::features::wordbook::deep_review::word_choice {

inline const platform::AsyncNotifierProviderFamily<EnglishChineseSelectionController, EnglishChineseSelectionParams>
    englishChineseSelectionControllerProvider{
        {.autoDispose = true, .name = "englishChineseSelectionControllerProvider"}};

} // namespace movra::features::wordbook::deep_review::word_choice
