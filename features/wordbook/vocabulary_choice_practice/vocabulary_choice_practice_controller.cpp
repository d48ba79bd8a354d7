/*
 * Keeps the practice as one state record that each action copies, changes and assigns back whole.
 * The first build and later refreshes share reload(), which turns a failure into a message inside
 * the record, so a failed load is still data and not an error state. Selecting an option and
 * moving on work only on a record that is already there, and do nothing before the first load has
 * given one.
 */
#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_texts.h"

#include <QHash>

#include <utility>

// Hashes the location built from the params, so params giving the same location get the same hash.
// It is noexcept: an exception here would end the program.
std::size_t std::hash<movra::router::VocabularyChoicePracticeParams>::operator()(
    const movra::router::VocabularyChoicePracticeParams &params) const noexcept
{
    return qHash(params.toLocation(movra::router::VocabularyChoicePracticeParams::path()));
}

namespace movra::features::wordbook::vocabulary_choice_practice {

using State = platform::AsyncValue<VocabularyChoicePracticeState>;
using Answer = VocabularyChoicePracticeAnswerResult;

namespace {

std::vector<int> unmarkedOptionsOf(const UserBookWordsStudyItemBean *word)
{
    // One 0 (not chosen) per option; without a word the marks are empty.
    return std::vector<int>(word ? choiceOptionsOf(*word).size() : 0, 0);
}

} // namespace

VocabularyChoicePracticeController::VocabularyChoicePracticeController(router::VocabularyChoicePracticeParams params)
    : params_(std::move(params))
{
}

QCoro::Task<VocabularyChoicePracticeState> VocabularyChoicePracticeController::build()
{
    loader_ = std::make_shared<VocabularyChoicePracticeLoader>(ref().read(wordBookRepositoryProvider));
    // Ends the turn of a refresh begun before this build, so its late answer can't replace the new
    // record.
    loadGate_.invalidate();
    auto loading = reload(VocabularyChoicePracticeState::initial(params_));
    co_return co_await std::move(loading);
}

QCoro::Task<VocabularyChoicePracticeState> VocabularyChoicePracticeController::reload(VocabularyChoicePracticeState state)
{
    // The local copy keeps this loader alive over the wait, even if a new build replaces loader_.
    const auto loader = loader_;
    std::exception_ptr failure;
    try {
        auto fetching = loader->loadList(state);
        std::vector<UserBookWordsStudyItemBean> words = co_await std::move(fetching);
        // The record changes only after the words have arrived, so a failed fetch leaves list,
        // index and marks as they were passed in.
        state.list = std::move(words);
        state.currentIndex = 0;
        state.optionResults = unmarkedOptionsOf(state.currentObj());
        state.loading = false;
        state.errorMessage.reset();
        co_return state;
    } catch (...) {
        failure = std::current_exception();
    }
    core::AppLog::debug(QStringLiteral("VocabularyChoicePracticeController.reload 失败: ") + core::errorText(failure));
    state.loading = false;
    state.errorMessage = core::userFacingErrorMessage(failure);
    co_return state;
}

QCoro::Task<void> VocabularyChoicePracticeController::refresh()
{
    auto self = retain();
    auto current = currentValue();
    if (!current)
        co_return;
    current->loading = true;
    current->errorMessage.reset();
    // Assigned as a copy, because the same record is moved into reload() below.
    assign(*current);
    const auto generation = loadGate_.begin();
    auto loading = reload(std::move(*current));
    VocabularyChoicePracticeState loaded = co_await std::move(loading);
    // Of two overlapping refreshes only the later may assign; if the first one's reply comes last,
    // it is dropped.
    if (isActive(loadGate_, generation))
        assign(std::move(loaded));
}

Answer VocabularyChoicePracticeController::selectOption(int optionIndex)
{
    auto current = currentValue();
    const UserBookWordsStudyItemBean *word = current ? current->currentObj() : nullptr;
    if (!word)
        return Answer::ignored;
    const auto &options = choiceOptionsOf(*word);
    if (optionIndex < 0 || static_cast<std::size_t>(optionIndex) >= options.size())
        return Answer::ignored;
    const auto at = static_cast<std::size_t>(optionIndex);
    std::vector<int> marks = current->optionResults;
    // Only the right option is ignored when chosen again; a wrong one answers wrong each time.
    if (at < marks.size() && marks[at] == 1)
        return Answer::ignored;
    if (marks.size() <= at)
        marks.resize(at + 1, 0);
    const bool right = options[at].rightFlg.value_or(false);
    // 1 marks right, 2 wrong. With four options and the third right, choosing the first gives
    // 2,0,0,0 and then the third gives 2,0,1,0.
    marks[at] = right ? 1 : 2;
    current->optionResults = std::move(marks);
    assign(std::move(*current));
    return right ? Answer::correct : Answer::wrong;
}

bool VocabularyChoicePracticeController::moveToNextWord()
{
    auto current = currentValue();
    // The size is cast to signed before subtracting, so an empty list gives -1 and index 0 stops
    // here; unsigned, it would wrap to a huge number.
    if (!current || current->currentIndex >= static_cast<qint64>(current->list.size()) - 1)
        return false;
    current->currentIndex += 1;
    // Options may differ in number from word to word, so the marks are made anew for the word now
    // current.
    current->optionResults = unmarkedOptionsOf(current->currentObj());
    assign(std::move(*current));
    return true;
}

std::optional<VocabularyChoicePracticeState> VocabularyChoicePracticeController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    if (const VocabularyChoicePracticeState *value = state().valueOrNull())
        return *value;
    return std::nullopt;
}

void VocabularyChoicePracticeController::assign(VocabularyChoicePracticeState next)
{
    setState(State::data(std::move(next)));
}

} // namespace movra::features::wordbook::vocabulary_choice_practice
