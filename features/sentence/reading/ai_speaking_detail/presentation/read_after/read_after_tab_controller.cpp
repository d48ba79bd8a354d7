/*
 * Loads a book's sentences, joins them with the saved scores and word size, and publishes every
 * later change as a new copy of the state. publish() also copies the scores into toSave_, which
 * the dispose callback writes to the store, so results are saved when the controller goes and not
 * at each evaluation. An evaluation takes two steps: evaluateRecording() asks for it, and
 * saveEvaluation() puts the answer into the state.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/read_after/read_after_tab_controller.h"

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"

#include "features/sentence/voice/sentence_evaluation_words.h"

namespace movra::features::sentence::ai_speaking_detail {

ReadAfterScoreData readAfterResultOf(const shared::VoiceEvaluationBean &evaluation, const QString &path,
                                     const ReadAfterScoreData &previous)
{
    ReadAfterScoreData next;
    next.scoreNumber = readAfterScore(evaluation.score);
    next.pronCompletion = readAfterScore(evaluation.pronCompletion);
    next.pronAccuracy = readAfterScore(evaluation.pronAccuracy);
    next.pronFluency = readAfterScore(evaluation.pronFluency);
    next.myVoiceUrl = path;
    next.wordList = toWordList(evaluation.textScoreList.value_or(std::vector<shared::VoiceEvaluationWordBean>{}));
    // An evaluation without words keeps the earlier ones, though its scores replace the old.
    if (next.wordList.empty())
        next.wordList = previous.wordList;
    return next;
}

ReadAfterTabController::ReadAfterTabController(qint64 bookId)
    : bookId_(bookId), selection_(std::make_unique<shared::SingleLevelSelectionController>())
{}

ReadAfterTabController::~ReadAfterTabController() = default;

QCoro::Task<ReadAfterTabState> ReadAfterTabController::build()
{
    auto self = retain();
    // Registered before the first wait. It captures the toSave_ holder rather than the controller,
    // and so sees whatever publish() stored last without touching this.
    ref().onDispose([toSave = toSave_] {
        if (!toSave->results.empty())
            ReadAfterScoreStore::save(toSave->bookId, toSave->results);
    });
    const auto repository = ref().read(aiSpeakingDetailRepositoryProvider);
    const auto reply = co_await repository->getSceneBookSentenceList(bookId_);
    ReadAfterTabState state;
    state.sentences = reply.data.sceneBookSentenceList.value_or(std::vector<SceneBookSentenceItemBean>{});
    // The controller may have been disposed during the request, so the selection is resized only
    // while it is mounted.
    if (mounted())
        selection_->setLength(static_cast<int>(state.sentences.size()));
    // Restored scores reach toSave_ only with the first publish(), so a visit that changes nothing
    // writes nothing.
    state.scoreMap = ReadAfterScoreStore::restoreScore(bookId_);
    state.wordSize = ReadAfterScoreStore::restoreWordSize();
    co_return state;
}

void ReadAfterTabController::publish(ReadAfterTabState next)
{
    if (!mounted())
        return;
    const bool remember = !next.scoreMap.empty();
    // Copied before next is moved into the state, as its map cannot be read afterwards.
    ReadAfterScoreMap scores = next.scoreMap;
    setState(State::data(std::move(next)));
    if (remember)
        *toSave_ = {bookId_, std::move(scores)};
}

// Leaves the state alone and uses no member after the wait, so it needs no retain(). A failed
// request throws to the caller.
QCoro::Task<std::optional<shared::VoiceEvaluationBean>> ReadAfterTabController::evaluateRecording(QString path,
                                                                                                   QString text)
{
    const auto repository = ref().read(aiSpeakingDetailRepositoryProvider);
    auto asking = repository->evaluateSentenceAudio(std::move(path), std::move(text));
    co_return (co_await std::move(asking)).data;
}

void ReadAfterTabController::rememberRecording(qint64 key, const QString &path)
{
    const ReadAfterTabState *current = mounted() ? state().valueOrNull() : nullptr;
    if (!current || path.isEmpty())
        return;
    ReadAfterTabState next = *current;
    // Creates the entry when the sentence has none. Its scores then stay at -1, so it shows the
    // recording in the state but is left out of the stored text; existing scores are kept.
    ReadAfterScoreData &entry = next.scoreMap[key];
    entry.myVoiceUrl = path;
    publish(std::move(next));
}

void ReadAfterTabController::saveEvaluation(qint64 key, const QString &path,
                                            const shared::VoiceEvaluationBean &evaluation)
{
    const ReadAfterTabState *current = mounted() ? state().valueOrNull() : nullptr;
    if (!current)
        return;
    ReadAfterTabState next = *current;
    const auto previous = current->scoreMap.find(key);
    // A sentence evaluated for the first time gets an empty previous result, so there are no old
    // words to fall back on.
    next.scoreMap[key] = readAfterResultOf(evaluation, path,
                                           previous == current->scoreMap.end() ? ReadAfterScoreData{} : previous->second);
    publish(std::move(next));
}

void ReadAfterTabController::showWord(int index)
{
    const ReadAfterTabState *current = mounted() ? state().valueOrNull() : nullptr;
    if (!current)
        return;
    ReadAfterTabState next = *current;
    next.activeWordIndex = index;
    publish(std::move(next));
}

void ReadAfterTabController::clearActiveWord()
{
    const ReadAfterTabState *current = mounted() ? state().valueOrNull() : nullptr;
    // With no active word there is nothing to clear, and returning spares the watchers a needless
    // notification.
    if (!current || current->activeWordIndex == -1)
        return;
    ReadAfterTabState next = *current;
    next.activeWordIndex = -1;
    publish(std::move(next));
}

} // namespace movra::features::sentence::ai_speaking_detail
