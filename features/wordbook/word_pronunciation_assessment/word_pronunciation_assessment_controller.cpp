/*
 * Keeps the state of one reading test and changes it by copy and replace: a method takes a copy
 * through currentValue(), edits it and publishes it with assign(). build() must run first, since
 * it creates the loader and repository that refresh() and evaluateAudio() use. Moves between words
 * all end in switchTo(), which keeps the index inside the list. Reloads pass through loadGate_, so
 * an answer that has been overtaken is not published.
 */
#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>
#include <utility>

// Hashes the route location built from the params, so two records that give the same location
// share a hash.
std::size_t std::hash<movra::router::WordPronunciationAssessmentParams>::operator()(
    const movra::router::WordPronunciationAssessmentParams &params) const noexcept
{
    return qHash(params.toLocation(movra::router::WordPronunciationAssessmentParams::path()));
}

namespace movra::features::wordbook::word_pronunciation_assessment {

using State = platform::AsyncValue<WordPronunciationAssessmentState>;

WordPronunciationAssessmentController::WordPronunciationAssessmentController(
    router::WordPronunciationAssessmentParams params)
    : params_(std::move(params))
{
}

QCoro::Task<WordPronunciationAssessmentState> WordPronunciationAssessmentController::build()
{
    repository_ = ref().read(wordBookRepositoryProvider);
    loader_ = std::make_shared<WordPronunciationAssessmentLoader>(repository_);
    // A refresh still waiting from before this build loses its generation here and cannot
    // overwrite the new state.
    loadGate_.invalidate();
    // The local pointer keeps the loader alive while its coroutine is suspended, even if another
    // build replaces loader_.
    const auto loader = loader_;
    auto loading = loader->initList(WordPronunciationAssessmentState::initial(params_));
    co_return co_await std::move(loading);
}

QCoro::Task<void> WordPronunciationAssessmentController::refresh()
{
    auto self = retain();
    auto current = currentValue();
    if (!current) {
        if (mounted()) {
            auto rebuilding = rebuildSelfAndWait();
            co_await std::move(rebuilding);
        }
        co_return;
    }
    current->loading = true;
    current->errorMessage.reset();
    // Publishes a copy, so listeners see the old words with loading set while the original is
    // moved into the loader below.
    assign(*current);
    const auto generation = loadGate_.begin();
    const auto loader = loader_;
    auto loading = loader->initList(std::move(*current));
    WordPronunciationAssessmentState loaded = co_await std::move(loading);
    if (!isActive(loadGate_, generation))
        co_return;
    // Results stored while the list reloaded stay.
    if (auto now = currentValue())
        loaded.testResults = now->testResults;
    assign(std::move(loaded));
}

void WordPronunciationAssessmentController::next()
{
    auto current = currentValue();
    // The cast matters for an empty list: 0 - 1 is -1 as an int, but would wrap to a huge value
    // unsigned.
    if (current && current->currentIndex < static_cast<int>(current->list.size()) - 1)
        switchTo(current->currentIndex + 1);
}

void WordPronunciationAssessmentController::previous()
{
    auto current = currentValue();
    if (current && current->currentIndex > 0)
        switchTo(current->currentIndex - 1);
}

void WordPronunciationAssessmentController::toCurrentWord(int index)
{
    switchTo(index);
}

void WordPronunciationAssessmentController::switchTo(int index)
{
    auto current = currentValue();
    if (!current || current->list.empty())
        return;
    // With five words, index 9 becomes 4 and -2 becomes 0.
    current->currentIndex = std::clamp(index, 0, static_cast<int>(current->list.size()) - 1);
    assign(std::move(*current));
}

void WordPronunciationAssessmentController::saveTestResult(qint64 wordId, WordPronunciationAssessmentResult result)
{
    auto current = currentValue();
    const UserBookWordsStudyItemBean *word = current ? current->currentObj() : nullptr;
    // A result that arrives after the pupil has moved to another word is dropped here. A word
    // without an id counts as id 0.
    if (!word || word->autoId.value_or(0) != wordId)
        return;
    auto results = current->testResults;
    results.insert_or_assign(wordId, std::move(result));
    current->testResults = std::move(results);
    assign(std::move(*current));
}

QCoro::Task<std::optional<shared::VoiceEvaluationBean>>
WordPronunciationAssessmentController::evaluateAudio(QString audioPath, QString word, qint64 wordId)
{
    // Held locally so the repository outlives the awaited request.
    const auto repository = repository_;
    if (!repository)
        throw std::logic_error("WordPronunciationAssessmentController.evaluateAudio before build");
    auto evaluating = repository->evaluateWordAudio(std::move(audioPath), std::move(word), QString::number(wordId));
    auto reply = co_await std::move(evaluating);
    co_return std::move(reply.data);
}

std::optional<WordPronunciationAssessmentState> WordPronunciationAssessmentController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    if (const WordPronunciationAssessmentState *value = state().valueOrNull())
        return *value;
    return std::nullopt;
}

void WordPronunciationAssessmentController::assign(WordPronunciationAssessmentState next)
{
    setState(State::data(std::move(next)));
}

} // namespace movra::features::wordbook::word_pronunciation_assessment
