/*
 * Runs one word's recording, scoring and playback on a shared audio session. The pronunciation
 * session owns the recording and playback phases; its state is copied into state_ next to the last
 * evaluation, and stateChanged tells listeners to read both. A submitted recording goes through
 * the evaluator adapter to the callback, and its answer yields the score, the new state and a
 * feedback clip. Phone clips run on a task controller of their own. Every coroutine that waits on
 * the pronunciation session holds its own shared pointer to it, so the wait survives the
 * destruction of this object.
 */
#include "features/wordbook/word_learning/presentation/widgets/read_step/word_learning_voice_session.h"

#include "features/wordbook/shared/plain_clip_name.h"

#include "features/wordbook/word_learning/presentation/widgets/bars/word_learning_score_rules.h"
#include "features/wordbook/word_learning/presentation/widgets/read_step/word_learning_score_text.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_task.h"
#include "vanto_audio/src/scope/audio_assets.h"
#include "vanto_audio/src/voice/pronunciation_session.h"

#include <QPointer>

namespace movra::features::wordbook {

namespace {

// Hands each evaluation request to the step's callback, the target id read
// as an integer (0 when it is not one).
class ReadStepWordEvaluator final : public vanto_audio::EvaluationGateway<shared::VoiceEvaluationBean>
{
public:
    explicit ReadStepWordEvaluator(WordLearningVoiceSession::Evaluate evaluate) : evaluate_(std::move(evaluate)) {}

    QCoro::Task<std::optional<shared::VoiceEvaluationBean>> evaluate(vanto_audio::VoiceEvaluationRequest request) override
    {
        bool ok = false;
        const qint64 parsed = request.targetId.value_or(QString()).toLongLong(&ok);
        // Undoes the conversion to text in submitRecording: id 7 travels as "7" and is 7 again
        // here.
        const qint64 id = ok ? parsed : 0;
        // Calling an empty std::function would throw, so a missing callback counts as no
        // evaluation.
        if (!evaluate_)
            co_return std::nullopt;
        // The copy in the coroutine frame keeps the callable and its captures alive while the call
        // is suspended.
        auto evaluate = evaluate_;
        auto answer = co_await evaluate(request.artifactPath, request.referenceText, id);
        co_return answer;
    }

private:
    WordLearningVoiceSession::Evaluate evaluate_;
};

vanto_audio::AudioRequest readStepClip(vanto_audio::AudioSource source, vanto_audio::AudioPurpose purpose)
{
    vanto_audio::AudioRequest request;
    request.source = std::move(source);
    request.purpose = purpose;
    return request;
}

} // namespace

// The pronunciation session and the task controller are built from the member audioSession_, as
// the parameter has already been moved from. This relies on audioSession_ being declared before
// them in the class.
WordLearningVoiceSession::WordLearningVoiceSession(std::shared_ptr<vanto_audio::AudioSession> audioSession,
                                                   Evaluate evaluate, ScoreCallback onScore, QString wordName,
                                                   qint64 wordId, QObject *parent)
    : QObject(parent)
    , audioSession_(std::move(audioSession))
    , pronunciation_(std::make_shared<vanto_audio::PronunciationSession<shared::VoiceEvaluationBean>>(
          audioSession_, std::make_shared<ReadStepWordEvaluator>(std::move(evaluate))))
    , phoneTasks_(std::make_unique<vanto_audio::AudioTaskController>(audioSession_))
    , onScore_(std::move(onScore))
    , wordName_(std::move(wordName))
    , wordId_(wordId)
{
    // Takes the starting state by hand, since the signal connected below reports only later
    // changes.
    state_.pronunciation = pronunciation_->state();
    connect(pronunciation_.get(), &vanto_audio::PronunciationSessionBase::stateChanged, this, [this] {
        if (disposed_)
            return;
        state_.pronunciation = pronunciation_->state();
        publish();
    });
}

WordLearningVoiceSession::~WordLearningVoiceSession()
{
    dispose();
}

QString WordLearningVoiceSession::feedbackClip(int score)
{
    switch (wordLearningScoreBand(score)) {
    case WordLearningScoreBand::high: return QString::fromLatin1(kHighScoreClip);
    case WordLearningScoreBand::medium: return QString::fromLatin1(kMediumScoreClip);
    case WordLearningScoreBand::low: break;
    }
    return QString::fromLatin1(kLowScoreClip);
}

std::optional<QString> WordLearningVoiceSession::phoneClip(const QString &ipaId)
{
    // The id becomes part of an asset name, so it must pass the check before the name is built.
    if (!isPlainClipName(ipaId))
        return std::nullopt;
    return vanto_audio::AudioAssets::manVoice(ipaId);
}

void WordLearningVoiceSession::publish()
{
    emit stateChanged();
}

void WordLearningVoiceSession::recordingChanged(bool isRecording)
{
    if (disposed_)
        return;
    if (isRecording) {
        pronunciation_->recordingStarted();
        // With the evaluation gone, score() is back to -1 and the word list is none while the new
        // recording runs.
        state_.evaluation.reset();
    } else {
        pronunciation_->recordingStopped(true, true);
    }
    // Copied and published explicitly, so listeners also learn of the cleared evaluation, which is
    // not part of the pronunciation state.
    state_.pronunciation = pronunciation_->state();
    publish();
}

void WordLearningVoiceSession::recordingError()
{
    if (disposed_)
        return;
    // Marks the recording as failed in the pronunciation session first, so that the state copied
    // below already includes the failure.
    pronunciation_->recordingFailed();
    state_.evaluation.reset();
    state_.pronunciation = pronunciation_->state();
    publish();
}

QCoro::Task<bool> WordLearningVoiceSession::submitRecording(QString path)
{
    // Evaluation needs a path, a word and a positive id. If one is missing, recordingError ends
    // the attempt in the shown state as well; a disposed session is left untouched.
    if (disposed_ || path.isEmpty() || wordName_.isEmpty() || wordId_ <= 0) {
        if (!disposed_)
            recordingError();
        co_return false;
    }
    QPointer<WordLearningVoiceSession> self(this);
    auto voice = pronunciation_;
    auto request = vanto_audio::VoiceEvaluationRequest::word(path, wordName_, QString::number(wordId_));
    auto result = co_await voice->evaluateRecording(std::move(request));
    // The guarded pointer comes first because disposed_ is a member and cannot be read after
    // destruction. Without a result nothing is stored and the score callback is not called.
    if (!self || disposed_ || !result)
        co_return false;

    // Read before the result is moved into state_. Text that is not a number scores 0 but still
    // counts as scored, so the callback gets 0 and the low clip plays.
    const int score = wordLearningScoreFromText(result->score).value_or(0);
    if (onScore_)
        onScore_(score);
    state_.evaluation = std::move(*result);
    state_.pronunciation = voice->state();
    publish();
    auto feedback = readStepClip(vanto_audio::AssetAudioSource{feedbackClip(score)}, vanto_audio::AudioPurpose::feedback);
    // The caller gets true only after this wait ends. No member is used after it, so the object
    // may be destroyed during the clip.
    co_await voice->playFeedback(std::move(feedback));
    co_return true;
}

QCoro::Task<void> WordLearningVoiceSession::playStandard()
{
    // A word without a standard URL is skipped silently, with no state change.
    if (disposed_ || standardUrl_.isEmpty())
        co_return;
    auto voice = pronunciation_;
    auto request = readStepClip(vanto_audio::UrlAudioSource{standardUrl_}, vanto_audio::AudioPurpose::word);
    co_await voice->playReference(std::move(request));
}

QCoro::Task<void> WordLearningVoiceSession::playRecording()
{
    // The path is copied, so it stays valid if state_ changes during playback. An empty one means
    // there is nothing to play.
    const QString path = state_.pronunciation.recordedPathText();
    if (disposed_ || path.isEmpty())
        co_return;
    auto voice = pronunciation_;
    co_await voice->playRecording(path);
}

void WordLearningVoiceSession::playPhone(const QString &ipaId)
{
    const std::optional<QString> clip = phoneClip(ipaId);
    if (disposed_ || !clip)
        return;
    auto request = readStepClip(vanto_audio::AssetAudioSource{*clip}, vanto_audio::AudioPurpose::word);
    phoneTasks_->run([request](vanto_audio::AudioTask task) -> QCoro::Task<void> {
        // The capture is const in this lambda, so a local copy is made that can be moved into
        // play.
        auto clip = request;
        co_await task.play(std::move(clip));
    });
}

void WordLearningVoiceSession::dispose()
{
    if (disposed_)
        return;
    // Set first: a submitRecording still waiting sees it on resuming and returns false without
    // storing or reporting anything.
    disposed_ = true;
    // Disconnected before the sessions end, so their closing changes do not alter state_; value()
    // keeps the last state.
    disconnect(pronunciation_.get(), nullptr, this, nullptr);
    phoneTasks_->dispose();
    pronunciation_->dispose();
}

} // namespace movra::features::wordbook

#include "moc_word_learning_voice_session.cpp"
