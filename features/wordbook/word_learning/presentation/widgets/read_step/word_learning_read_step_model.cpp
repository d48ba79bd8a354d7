/*
 * Connects the QML properties and recorder events of one read step to a single voice session.
 * Property setters store their values, and the session is built by makeVoice once the component is
 * complete and an audio session is present, whichever comes last. Recorder events go down to the
 * voice session, whose state changes come back as voiceChanged, on which the getters are read
 * again. A finished recording runs through submit, which waits for the score and reports a
 * failure. After dispose the voice session is no longer driven and its changes are no longer
 * relayed.
 */
#include "features/wordbook/word_learning/presentation/widgets/read_step/word_learning_read_step_model.h"

#include "core/keyboard/next_frame.h"
#include "core/toast/app_toast.h"
#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_page_model.h"
#include "features/wordbook/word_learning/presentation/providers/word_learning_controller.h"
#include "vanto_audio/src/audio/audio_runtime.h"

namespace movra::features::wordbook {

namespace {

// Keeps a missing or null field (none) apart from an empty text, so selectVoice can tell the two
// cases apart.
std::optional<QString> readStepText(const QVariantMap &map, const char *key)
{
    const QVariant value = map.value(QLatin1String(key));
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

// Any value other than 1 selects the British variant, so an unexpected number still gives a usable
// type.
WordAudioType readStepAudioType(int type)
{
    return type == 1 ? WordAudioType::us : WordAudioType::en;
}

} // namespace

WordLearningReadStepModel::WordLearningReadStepModel(QObject *parent) : QObject(parent) {}

WordLearningReadStepModel::~WordLearningReadStepModel()
{
    // Runs while the members still exist, so the voice session is disconnected and ended before it
    // is destroyed.
    dispose();
}

void WordLearningReadStepModel::setWord(const QVariant &word)
{
    if (word_ == word)
        return;
    word_ = word;
    // Only the URL follows a changed word. The voice session keeps the name and id it was built
    // with, so recordings are still evaluated against those.
    if (voice_)
        voice_->setStandardUrl(standardUrl());
    emit wordChanged();
}

void WordLearningReadStepModel::setAudioType(int type)
{
    if (audioType_ == type)
        return;
    audioType_ = type;
    // The type decides which voice field the URL comes from, so the URL is worked out again.
    if (voice_)
        voice_->setStandardUrl(standardUrl());
    // The phonetic and standardUrl properties depend on the type too and use this same signal.
    emit wordChanged();
}

void WordLearningReadStepModel::setAudioSession(QObject *session)
{
    if (audioSession_ == session)
        return;
    audioSession_ = session;
    emit audioSessionChanged();
    // Covers a session that arrives after completion. Once a voice session exists this does
    // nothing, so a later audio session does not replace the one in use.
    makeVoice();
}

void WordLearningReadStepModel::setPageModel(QObject *model)
{
    if (pageModel_ == model)
        return;
    pageModel_ = model;
    emit pageModelChanged();
}

void WordLearningReadStepModel::setCurrent(bool current)
{
    if (current_ == current)
        return;
    current_ = current;
    emit isCurrentChanged();
    // Does nothing while there is no voice session; makeVoice schedules the arrival itself in that
    // case.
    if (current_)
        scheduleArrival();
}

void WordLearningReadStepModel::setEvaluator(WordLearningVoiceSession::Evaluate evaluate)
{
    // The function from pageEvaluator looks this up at each call, so it also takes effect after
    // the voice session was made.
    evaluator_ = std::move(evaluate);
}

QString WordLearningReadStepModel::wordName() const
{
    return readStepText(word_.toMap(), "wordName").value_or(QString());
}

qint64 WordLearningReadStepModel::wordId() const
{
    bool ok = false;
    const qint64 id = word_.toMap().value(QStringLiteral("autoId")).toLongLong(&ok);
    // A missing or non-numeric autoId becomes 0, which submitRecording refuses because it needs an
    // id above 0.
    return ok ? id : 0;
}

QString WordLearningReadStepModel::phonetic() const
{
    const QVariantMap map = word_.toMap();
    return selectVoice(readStepAudioType(audioType_), readStepText(map, "wordSymbolEn"),
                       readStepText(map, "wordSymbolUs"));
}

QString WordLearningReadStepModel::standardUrl() const
{
    const QVariantMap map = word_.toMap();
    return selectVoice(readStepAudioType(audioType_), readStepText(map, "wordVoiceEn"),
                       readStepText(map, "wordVoiceUs"));
}

bool WordLearningReadStepModel::evaluating() const
{
    // Like the getters below, it answers with a neutral value until the voice session exists, so
    // bindings can be read at once.
    return voice_ && voice_->value().pronunciation.evaluating;
}

bool WordLearningReadStepModel::hasRecording() const
{
    return voice_ && voice_->value().hasRecording();
}

int WordLearningReadStepModel::playbackMark() const
{
    return voice_ ? wordLearningVoicePlaybackMark(voice_->value().playback()) : -1;
}

int WordLearningReadStepModel::score() const
{
    return voice_ ? voice_->value().score() : -1;
}

double WordLearningReadStepModel::rate() const
{
    return voice_ ? voice_->value().rate() : 0.0;
}

QVariantList WordLearningReadStepModel::textScoreList() const
{
    QVariantList list;
    if (!voice_)
        return list;
    // The list comes back by value; holding it in a local keeps the words alive through the loop.
    const auto words = voice_->value().textScoreList();
    if (!words)
        return list;
    for (const shared::VoiceEvaluationWordBean &word : *words)
        list << word.toVariantMap();
    return list;
}

void WordLearningReadStepModel::componentComplete()
{
    // classBegin cleared this flag. It starts as true, so a model created directly in C++, without
    // the QML parser calls, counts as complete.
    complete_ = true;
    makeVoice();
}

WordLearningVoiceSession::Evaluate WordLearningReadStepModel::pageEvaluator() const
{
    // Read at each call: the evaluator of tests or the page model's controller.
    QPointer<const WordLearningReadStepModel> self(this);
    // The guarded pointer lets the function outlive the model; a call made after that gives none.
    return [self](QString path, QString word, qint64 id) -> QCoro::Task<std::optional<shared::VoiceEvaluationBean>> {
        if (!self)
            co_return std::nullopt;
        if (self->evaluator_) {
            // Copied into the coroutine frame, because setEvaluator or the model's destruction may
            // replace or remove the member while the call is suspended.
            auto evaluate = self->evaluator_;
            auto answer = co_await evaluate(std::move(path), std::move(word), id);
            co_return answer;
        }
        // A missing page model, one of another type or one without a controller ends as no
        // evaluation, which submit reports as a failed scoring.
        auto *page = qobject_cast<WordLearningPageModel *>(self->pageModel_.data());
        WordLearningController *controller = page ? page->controller() : nullptr;
        if (!controller)
            co_return std::nullopt;
        auto evaluation = controller->evaluateWordAudio(std::move(path), std::move(word), id);
        auto answer = co_await std::move(evaluation);
        co_return answer;
    };
}

void WordLearningReadStepModel::makeVoice()
{
    // Builds at most one voice session, and not before completion, since the word's name and id
    // are read only once, below.
    if (voice_ || disposed_ || !complete_)
        return;
    auto *session = qobject_cast<vanto_audio::AudioSession *>(audioSession_.data());
    // A null object or one of another type leaves the step without a voice; a later
    // setAudioSession tries again.
    if (!session)
        return;
    QPointer<WordLearningReadStepModel> self(this);
    voice_ = std::make_unique<WordLearningVoiceSession>(
        session->shared_from_this(), pageEvaluator(),
        [self](int score) {
            if (self)
                emit self->scored(score);
        },
        wordName(), wordId());
    // The URL is not a constructor argument, so it is set here before an arrival can play it.
    voice_->setStandardUrl(standardUrl());
    connect(voice_.get(), &WordLearningVoiceSession::stateChanged, this, &WordLearningReadStepModel::voiceChanged);
    // The getters switch from their neutral values to the voice session's state, so bindings must
    // read them again.
    emit voiceChanged();
    // The step may have become current before the voice session existed, when setCurrent could not
    // schedule anything.
    if (current_)
        scheduleArrival();
}

void WordLearningReadStepModel::scheduleArrival()
{
    if (!voice_ || disposed_)
        return;
    QPointer<WordLearningReadStepModel> self(this);
    core::NextFrame::schedule([self] {
        // All conditions are checked again because the model may have been deleted, disposed or
        // left during the frame in between.
        if (self && !self->disposed_ && self->current_ && self->voice_)
            self->voice_->playStandard();
    });
}

void WordLearningReadStepModel::recordingChanged(bool running)
{
    if (disposed_ || running == running_)
        return;
    // Set before the voice session is told, because its stateChanged is relayed at once as
    // voiceChanged and the listeners then read this flag.
    running_ = running;
    if (voice_)
        voice_->recordingChanged(running);
    // Needed without a voice session too, since the recording property has changed even then.
    emit voiceChanged();
}

void WordLearningReadStepModel::recorderMessage(const QString &text)
{
    if (disposed_)
        return;
    // Once this is false, a following recordingChanged(false) is dropped as a repeat, so a failed
    // recording is not also handled as a stopped one.
    running_ = false;
    if (voice_)
        voice_->recordingError();
    emit voiceChanged();
    core::AppToast::show(text);
}

void WordLearningReadStepModel::recorderInterrupted()
{
    if (disposed_)
        return;
    running_ = false;
    if (voice_)
        voice_->recordingError();
    emit voiceChanged();
}

void WordLearningReadStepModel::recordingCompleted(const QString &path)
{
    if (disposed_)
        return;
    // The returned task is discarded; a QCoro coroutine goes on running without its task object.
    submit(path);
}

QCoro::Task<void> WordLearningReadStepModel::submit(QString path)
{
    QPointer<WordLearningReadStepModel> self(this);
    bool scoredOk = false;
    // Without a voice session scoredOk stays false, so the failure message appears.
    if (voice_) {
        auto submitting = voice_->submitRecording(std::move(path));
        scoredOk = co_await std::move(submitting);
    }
    // The guarded pointer is tested first, as no member may be read once the model is gone. A step
    // disposed during the wait shows no message.
    if (!self || self->disposed_ || scoredOk)
        co_return;
    core::AppToast::show(QString::fromUtf8(kScoringFailedMessage));
}

void WordLearningReadStepModel::playStandard()
{
    if (voice_ && !disposed_)
        voice_->playStandard();
}

void WordLearningReadStepModel::playRecording()
{
    if (voice_ && !disposed_)
        voice_->playRecording();
}

void WordLearningReadStepModel::playPhone(const QString &ipaId)
{
    if (voice_ && !disposed_)
        voice_->playPhone(ipaId);
}

void WordLearningReadStepModel::dispose()
{
    if (disposed_)
        return;
    // Set first, so a nested or repeated call returns at once.
    disposed_ = true;
    if (voice_) {
        // Disconnected before the voice session ends, so that its closing changes do not reach the
        // view. The session object is kept, and the getters still read its last state.
        disconnect(voice_.get(), nullptr, this, nullptr);
        voice_->dispose();
    }
}

} // namespace movra::features::wordbook

#include "moc_word_learning_read_step_model.cpp"
