/*
 * Loads the words of one word-choice pass and applies the taps and moves made on it. Each change
 * copies the current state, edits the copy and publishes it with setState, so listeners see
 * complete states. selectOption marks options and collects the missed words, and next moves along
 * the list and reports when the pass is over. The parameters also identify the provider's
 * instance, which is why they have a hash here.
 */
#include "features/wordbook/deep_review/english_chinese_selection_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include <QHash>

#include <algorithm>
#include <utility>

std::size_t std::hash<movra::features::wordbook::deep_review::word_choice::EnglishChineseSelectionParams>::operator()(
    const movra::features::wordbook::deep_review::word_choice::EnglishChineseSelectionParams &params) const noexcept
{
    // Covers the same six fields that the defaulted operator== compares. Equal parameters must
    // hash alike, so a field left out of the comparison must not be hashed.
    return qHashMulti(0, params.bookId, static_cast<int>(params.enterType), params.errorIds, params.reviewDay,
                      params.selectType, params.wordsType);
}

namespace movra::features::wordbook::deep_review::word_choice {

const UserBookWordsStudyItemBean *EnglishChineseSelectionState::currentWord() const
{
    // An empty list ends here too, since index 0 is not below size 0. The pointer returned below
    // leads into this state's own list and is valid only as long as that state.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(list.size()))
        return nullptr;
    return &list[static_cast<std::size_t>(currentIndex)];
}

int EnglishChineseSelectionState::markOf(int index) const
{
    const auto found = optionStatus.find(index);
    return found == optionStatus.end() ? kUnmarked : found->second;
}

QString optionText(const WordsExercisesResultBean &option, int mark)
{
    const QString meanings = option.chinese.value_or(QStringList{}).join(QLatin1Char(' '));
    const QString name = option.name.value_or(QString());
    // An option with the name "apple" and the meanings "a" and "b" reads "a b" before it is
    // marked, and "apple" above "a b" afterwards. Without a name the text stays the same.
    if (mark != kUnmarked && !name.isEmpty())
        return name + QLatin1Char('\n') + meanings;
    return meanings;
}

QCoro::Task<EnglishChineseSelectionState> EnglishChineseSelectionController::load()
{
    const auto repository = ref().read(wordBookRepositoryProvider);
    // Copied into the coroutine, so the code after the wait does not read the member.
    const EnglishChineseSelectionParams params = params_;
    const std::vector<qint64> ids = parseIdList(params.errorIds);
    UserReviewResultBean answer;
    // The same value that DeepReviewState::isPlan tests; it selects the plan's own request, with
    // the same arguments.
    if (params.selectType == 14) {
        auto loading = repository->userPlanReviewWordsStudy(params.bookId, params.wordsType, ids, params.reviewDay);
        answer = (co_await std::move(loading)).data;
    } else {
        auto loading = repository->userReviewWordsStudy(params.bookId, params.wordsType, ids, params.reviewDay);
        answer = (co_await std::move(loading)).data;
    }
    EnglishChineseSelectionState state;
    state.selectType = params.selectType;
    state.bookId = params.bookId;
    state.wordsType = params.wordsType;
    state.enterType = params.enterType;
    // Without this part of the answer the list stays empty, which the step treats as a pass with
    // nothing to ask.
    if (answer.wordsStudyDto)
        state.list = answer.wordsStudyDto->words();
    co_return state;
}

EnglishSelectionResult EnglishChineseSelectionController::selectOption(int index, const WordsExercisesResultBean &option)
{
    const auto &value = state();
    if (!value.hasValue())
        return {};
    EnglishChineseSelectionState next = value.value();
    // Points into the copy, so the id has to be read before the copy is moved into setState.
    const UserBookWordsStudyItemBean *word = next.currentWord();
    // Only a right mark closes the word; after a wrong one, the other options still count.
    const bool answered = std::any_of(next.optionStatus.begin(), next.optionStatus.end(),
                                      [](const auto &entry) { return entry.second == kRightMark; });
    if (!word || answered)
        return {};
    const qint64 wordId = word->autoId.value_or(0);
    EnglishSelectionResult result;
    if (!option.rightFlg.value_or(false)) {
        next.optionStatus[index] = kWrongMark;
        // Two wrong taps on one word list it once, so the re-learn pass gets it once.
        appendOnce(next.wordsErrorList, wordId);
        result = {EnglishSelectionAction::wrong, wordId, false};
    } else {
        next.optionStatus[index] = kRightMark;
        // True only if the word has no wrong tap in this pass: wrong and then right gives false,
        // and the word stays in the error list.
        const bool first =
            std::find(next.wordsErrorList.begin(), next.wordsErrorList.end(), wordId) == next.wordsErrorList.end();
        result = {EnglishSelectionAction::correct, wordId, first};
    }
    setState(platform::AsyncValue<EnglishChineseSelectionState>::data(std::move(next)));
    return result;
}

bool EnglishChineseSelectionController::next()
{
    const auto &value = state();
    if (!value.hasValue())
        return true;
    EnglishChineseSelectionState moved = value.value();
    // With 3 words, index 2 ends the pass and leaves the state as it was, so the last word and the
    // error list can still be read.
    if (moved.list.empty() || moved.currentIndex >= static_cast<int>(moved.list.size()) - 1)
        return true;
    ++moved.currentIndex;
    // Marks are keyed by option position, so old ones would show up on the next word's options.
    moved.optionStatus.clear();
    setState(platform::AsyncValue<EnglishChineseSelectionState>::data(std::move(moved)));
    return false;
}

} // namespace movra::features::wordbook::deep_review::word_choice
