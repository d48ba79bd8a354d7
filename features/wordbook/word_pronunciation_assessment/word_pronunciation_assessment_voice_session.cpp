/*
 * Runs the sound side of one word at a time: it plays clips, follows the recording, has it
 * evaluated and publishes a single voice state. The shared pronunciation session does the work,
 * and its changes are merged into state_, which also holds the score that session is not asked
 * for. activateWord() has to come first, since playing and scoring use the word, id and URL it
 * sets. Work that waits compares the id or the activation count afterwards, so an answer for an
 * earlier word is dropped.
 */
#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_voice_session.h"

#include "features/wordbook/word_learning/presentation/widgets/read_step/word_learning_voice_session.h"

#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/voice/pronunciation_session.h"

#include <QPointer>

namespace movra::features::wordbook::word_pronunciation_assessment {

namespace {

// Hands each evaluation request to the page's evaluator, the target id
// read as an integer (0 when it is not one).
class AssessmentWordEvaluator final : public vanto_audio::EvaluationGateway<shared::VoiceEvaluationBean>
{
public:
    explicit AssessmentWordEvaluator(WordPronunciationAssessmentVoiceSession::Evaluator evaluator)
        : evaluator_(std::move(evaluator))
    {
    }

    QCoro::Task<std::optional<shared::VoiceEvaluationBean>> evaluate(vanto_audio::VoiceEvaluationRequest request) override
    {
        bool ok = false;
        const qint64 parsed = request.targetId.value_or(QString()).toLongLong(&ok);
        if (!evaluator_)
            co_return std::nullopt;
        // Copied into the coroutine's frame so that the function outlives this object if it goes
        // while the answer is pending.
        auto evaluator = evaluator_;
        auto asking = evaluator(request.artifactPath, request.referenceText, ok ? parsed : 0);
        auto answer = co_await std::move(asking);
        co_return answer;
    }

private:
    WordPronunciationAssessmentVoiceSession::Evaluator evaluator_;
};

vanto_audio::AudioRequest assessmentClip(vanto_audio::AudioSource source, vanto_audio::AudioPurpose purpose)
{
    vanto_audio::AudioRequest request;
    request.source = std::move(source);
    request.purpose = purpose;
    return request;
}

} // namespace

void WordPronunciationAssessmentVoiceState::clearResult()
{
    // -1 and not 0, because 0 is what an unreadable score text yields and counts as a result.
    score = -1;
    rate = 0;
    textScoreList.reset();
}

WordPronunciationAssessmentVoiceSession::WordPronunciationAssessmentVoiceSession(
    std::shared_ptr<vanto_audio::AudioSession> audioSession, Evaluator evaluator, ResultCallback onResult,
    QObject *parent)
    : QObject(parent)
    , audioSession_(std::move(audioSession))
    , pronunciation_(std::make_shared<vanto_audio::PronunciationSession<shared::VoiceEvaluationBean>>(
          audioSession_, std::make_shared<AssessmentWordEvaluator>(std::move(evaluator))))
    , onResult_(std::move(onResult))
{
    connect(pronunciation_.get(), &vanto_audio::PronunciationSessionBase::stateChanged, this,
            [this] { syncPronunciationState(); });
}

WordPronunciationAssessmentVoiceSession::~WordPronunciationAssessmentVoiceSession()
{
    dispose();
}

void WordPronunciationAssessmentVoiceSession::syncPronunciationState()
{
    if (disposed_)
        return;
    const auto &from = pronunciation_->state();
    // Starts from the present state so that score, rate and text scores survive, as the
    // pronunciation state is not read for them.
    WordPronunciationAssessmentVoiceState next = state_;
    next.recording = from.recording;
    next.validRecording = from.validRecording;
    next.evaluating = from.evaluating;
    // A missing path does not erase the one held, which may come from a stored result. Clearing it
    // is left to the methods that start, fail or change a recording.
    if (from.recordedPath)
        next.recordedPath = from.recordedPath;
    next.playback = from.playback;
    publish(std::move(next));
}

void WordPronunciationAssessmentVoiceSession::publish(WordPronunciationAssessmentVoiceState next)
{
    // state_ is replaced only here. An equal state is dropped, so listeners hear of real changes
    // alone.
    if (disposed_ || next == state_)
        return;
    state_ = std::move(next);
    emit stateChanged();
}

void WordPronunciationAssessmentVoiceSession::recordingChanged(bool isRecording)
{
    if (disposed_)
        return;
    if (!isRecording) {
        pronunciation_->recordingStopped(true, true);
        return;
    }
    // Called before state_ is copied: what it signals is merged into state_ first, and an older
    // copy published afterwards would undo the recording flag.
    pronunciation_->recordingStarted();
    WordPronunciationAssessmentVoiceState next = state_;
    // The last score and path go as soon as a new recording starts, so they are not shown as
    // belonging to it.
    next.clearResult();
    next.recordedPath.reset();
    publish(std::move(next));
}

void WordPronunciationAssessmentVoiceSession::recordingFailed()
{
    if (disposed_)
        return;
    pronunciation_->recordingFailed();
    WordPronunciationAssessmentVoiceState next = state_;
    next.clearResult();
    next.recordedPath.reset();
    publish(std::move(next));
}

QCoro::Task<std::optional<WordPronunciationAssessmentResult>>
WordPronunciationAssessmentVoiceSession::submitRecording(QString path)
{
    if (disposed_)
        co_return std::nullopt;
    // Needs a valid recording, a path and an activated word with a positive id; a word without an
    // id has 0 and ends here.
    if (!state_.validRecording || path.isEmpty() || activeWord_.isEmpty() || activeWordId_ <= 0) {
        pronunciation_->recordingFailed();
        co_return std::nullopt;
    }
    QPointer<WordPronunciationAssessmentVoiceSession> self(this);
    // Kept to compare after the await. The local voice pointer likewise keeps the pronunciation
    // session alive if this object is destroyed meanwhile.
    const qint64 wordId = activeWordId_;
    auto voice = pronunciation_;
    auto request = vanto_audio::VoiceEvaluationRequest::word(path, activeWord_, QString::number(wordId));
    auto evaluating = voice->evaluateRecording(std::move(request));
    std::optional<shared::VoiceEvaluationBean> bean = co_await std::move(evaluating);
    // self comes first, because the other members may be gone. If word 5 was recorded and word 6
    // is active when the answer arrives, the answer is neither stored nor shown.
    if (!self || disposed_ || !bean || activeWordId_ != wordId)
        co_return std::nullopt;

    WordPronunciationAssessmentResult result = assessmentResultOf(*bean, path);
    if (onResult_)
        onResult_(wordId, result);
    WordPronunciationAssessmentVoiceState next = state_;
    next.recordedPath = path;
    next.score = result.score;
    next.rate = result.rate;
    next.textScoreList = result.textScoreList;
    publish(std::move(next));

    auto feedback = assessmentClip(vanto_audio::AssetAudioSource{WordLearningVoiceSession::feedbackClip(result.score)},
                                   vanto_audio::AudioPurpose::feedback);
    // From here on only locals are used, since this object may be destroyed while the clip plays.
    auto sounding = voice->playFeedbackForCurrentEvaluation(std::move(feedback));
    co_await std::move(sounding);
    // Stored above: a clip cut by a new recording or another word leaves it so.
    co_return result;
}

QCoro::Task<void> WordPronunciationAssessmentVoiceSession::playWord()
{
    if (disposed_ || activeUrl_.isEmpty())
        co_return;
    auto voice = pronunciation_;
    // The same URL and purpose as in playStandard(); what differs is the call, playAs() here and
    // playReference() there.
    auto request = assessmentClip(vanto_audio::UrlAudioSource{activeUrl_}, vanto_audio::AudioPurpose::word);
    auto playing = voice->playAs(std::move(request));
    co_await std::move(playing);
}

QCoro::Task<void> WordPronunciationAssessmentVoiceSession::playStandard()
{
    if (disposed_ || activeUrl_.isEmpty())
        co_return;
    auto voice = pronunciation_;
    auto request = assessmentClip(vanto_audio::UrlAudioSource{activeUrl_}, vanto_audio::AudioPurpose::word);
    auto playing = voice->playReference(std::move(request));
    co_await std::move(playing);
}

QCoro::Task<void> WordPronunciationAssessmentVoiceSession::playRecording()
{
    // The check has to stay ahead of the dereference of recordedPath below.
    if (disposed_ || !state_.hasRecording())
        co_return;
    auto voice = pronunciation_;
    auto playing = voice->playRecording(*state_.recordedPath);
    co_await std::move(playing);
}

QCoro::Task<void> WordPronunciationAssessmentVoiceSession::playPhone(QString ipaId)
{
    const std::optional<QString> clip = WordLearningVoiceSession::phoneClip(ipaId);
    // An id without a clip is ignored, and so is a tap during a recording, which would pick up the
    // sound.
    if (disposed_ || !clip || state_.recording)
        co_return;
    auto voice = pronunciation_;
    auto request = assessmentClip(vanto_audio::AssetAudioSource{*clip}, vanto_audio::AudioPurpose::word);
    auto playing = voice->playAs(std::move(request));
    co_await std::move(playing);
}

QCoro::Task<void> WordPronunciationAssessmentVoiceSession::activateWord(
    std::optional<WordPronunciationAssessmentResult> stored, QString audioUrl, QString word, qint64 wordId)
{
    if (disposed_)
        co_return;
    // Marks this activation as the newest. If reset() below leads to another activation or a
    // clear, the count moves on, say from 4 to 5, and this one stops before it publishes over the
    // newer state.
    const int activation = ++activations_;
    // Set before reset(), so whatever reacts to it, or an evaluation that ends later, already sees
    // the new word.
    activeWord_ = std::move(word);
    activeWordId_ = wordId;
    activeUrl_ = std::move(audioUrl);
    pronunciation_->reset();
    if (disposed_ || activation != activations_)
        co_return;
    WordPronunciationAssessmentVoiceState next = state_;
    // A stored result brings back its recording as well, so it can be played again without
    // recording anew.
    if (stored) {
        next.validRecording = true;
        next.recordedPath = stored->recordedPath;
        next.score = stored->score;
        next.rate = stored->rate;
        next.textScoreList = stored->textScoreList;
    } else {
        next.clearResult();
        next.recordedPath.reset();
        next.validRecording = false;
    }
    publish(std::move(next));
    // Played after publishing, so the word's score and path are in place before the sound starts.
    auto playing = playWord();
    co_await std::move(playing);
}

QCoro::Task<void> WordPronunciationAssessmentVoiceSession::clear()
{
    if (disposed_)
        co_return;
    // Ends an activation still in progress, and the id of 0 below makes a pending evaluation fail
    // its comparison.
    ++activations_;
    activeWord_.clear();
    activeWordId_ = 0;
    activeUrl_.clear();
    publish(WordPronunciationAssessmentVoiceState{});
    pronunciation_->reset();
}

void WordPronunciationAssessmentVoiceSession::dispose()
{
    if (disposed_)
        return;
    // Set first, so calls that arrive during the teardown return early. The destructor calls
    // dispose() again, and the flag makes that second call do nothing.
    disposed_ = true;
    disconnect(pronunciation_.get(), nullptr, this, nullptr);
    pronunciation_->dispose();
}

} // namespace movra::features::wordbook::word_pronunciation_assessment

#include "moc_word_pronunciation_assessment_voice_session.cpp"
