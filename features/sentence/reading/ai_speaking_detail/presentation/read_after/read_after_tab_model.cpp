/*
 * Binds one book's read-after controller to QML and runs the flows behind its taps. State flows in
 * through the subscription: readState turns each published state into cards and tracks the
 * controller's selection object. Taps flow out as coroutines that first stop a running recording,
 * then use the voice session or the controller. Since a wait can outlast the model, the book or
 * the state, flows check a guarded pointer and the disposed flag after it and fetch the controller
 * or state again. Watching starts once the QML component is complete and ends with dispose.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/read_after/read_after_tab_model.h"

#include "shared/widgets/app_audio_recorder/app_audio_recorder_controller.h"
#include "shared/widgets/sentences/word_tap_handler.h"

#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "vanto_audio/src/audio/audio_session.h"
#include "vanto_audio/src/scope/audio_session_host.h"

namespace movra::features::sentence::ai_speaking_detail {

namespace {

QVariantMap readAfterCard(const SceneBookSentenceItemBean &sentence, const ReadAfterScoreData *result)
{
    // Held in a local because the reference below may bind to it; the value_or result alone would
    // be a temporary.
    const std::vector<shared::SentenceTextWordBean> own =
        sentence.wordList.value_or(std::vector<shared::SentenceTextWordBean>{});
    // Evaluated words replace the sentence's own only when there are some, so a result that holds
    // just a recording path still shows the plain text.
    const std::vector<shared::SentenceTextWordBean> &shown = result && !result->wordList.empty() ? result->wordList : own;
    QVariantList words;
    for (const shared::SentenceTextWordBean &word : shown) {
        words.append(QVariantMap{{QStringLiteral("text"), word.words.value_or(QString())},
                                 {QStringLiteral("color"), word.wordsColor.value_or(QString())}});
    }
    return {
        {QStringLiteral("english"), sentence.sentenceEn.value_or(QString())},
        {QStringLiteral("chinese"), sentence.sentenceCn.value_or(QString())},
        {QStringLiteral("score"), result ? result->scoreNumber : -1},
        {QStringLiteral("words"), words},
    };
}

QVariant readAfterStateVariant(const ReadAfterTabState &state)
{
    return QVariantMap{{QStringLiteral("count"), qsizetype(state.sentences.size())}};
}

} // namespace

ReadAfterTabModel::ReadAfterTabModel(QObject *parent) : QObject(parent) {}

ReadAfterTabModel::~ReadAfterTabModel()
{
    dispose();
}

platform::Container *ReadAfterTabModel::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

// Before the component is complete the id is only stored, and componentComplete starts the watch
// with it. Later changes reset the voice session first, so no voice state of the old book stays
// beside the new cards.
void ReadAfterTabModel::setBookId(qint64 bookId)
{
    if (bookId == bookId_)
        return;
    bookId_ = bookId;
    emit bookIdChanged();
    if (!complete_ || disposed_)
        return;
    if (voice_)
        voice_->reset();
    watch();
}

shared::AppAudioRecorderController *ReadAfterTabModel::recorder() const
{
    return recorder_;
}

void ReadAfterTabModel::setRecorder(shared::AppAudioRecorderController *recorder)
{
    if (recorder_ == recorder)
        return;
    recorder_ = recorder;
    emit recorderChanged();
}

// The host must exist before makeSession, which takes the audio session from it when no hook
// supplies one.
void ReadAfterTabModel::componentComplete()
{
    complete_ = true;
    if (!hooks_.audioSession)
        audioHost_ = std::make_unique<vanto_audio::AudioSessionHost>(tabItem());
    makeSession();
    watch();
}

void ReadAfterTabModel::makeSession()
{
    std::shared_ptr<vanto_audio::AudioSession> session =
        hooks_.audioSession ? hooks_.audioSession() : audioHost_->audioSession();
    // Both callbacks belong to the voice session but reach the model through this guarded pointer,
    // so a late call after the model's destruction finds null.
    QPointer<ReadAfterTabModel> self(this);
    auto evaluate = [self](QString path, QString text) -> QCoro::Task<std::optional<shared::VoiceEvaluationBean>> {
        // Looked up at each evaluation, not captured once, because a new book id or a rebuild can
        // bring another controller while the voice session stays the same.
        ReadAfterTabController *owner = self ? self->controller() : nullptr;
        if (!owner)
            co_return std::nullopt;
        // Held across the wait, since the controller may lose its last watcher while the
        // evaluation runs.
        const auto keep = owner->retain();
        co_return co_await owner->evaluateRecording(std::move(path), std::move(text));
    };
    auto onError = [self](std::exception_ptr error) {
        // A network error the user has already been told about gets no second message.
        if (!self || self->disposed_ || core::wasNetworkErrorNotified(error))
            return;
        core::AppToast::show(kScoringFailed + core::userFacingErrorMessage(error));
    };
    voice_ = std::make_unique<ReadAfterVoiceSession>(std::move(session), std::move(evaluate), std::move(onError));
    connect(voice_.get(), &ReadAfterVoiceSession::stateChanged, this, &ReadAfterTabModel::voiceChanged);
}

// Drops the old subscription before taking the new one, which lets the previous book's controller
// go if nobody else watches it. The direct readState call fills the properties from the current
// value, without waiting for a change.
void ReadAfterTabModel::watch()
{
    subscription_ = {};
    if (disposed_)
        return;
    if (platform::Container *scope = container()) {
        subscription_ = scope->listen(readAfterTabControllerProvider(bookId_),
                                      [this](const platform::AsyncValue<ReadAfterTabState> &) { readState(); });
        readState();
    }
}

// Null until a watch is active and again after disposal, so callers have to test the result each
// time.
ReadAfterTabController *ReadAfterTabModel::controller() const
{
    platform::Container *scope = container();
    if (disposed_ || !scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(readAfterTabControllerProvider(bookId_).notifier());
}

// The pointer leads into the subscription's current value. Don't keep it over a wait or over a
// call that publishes; fetch it again.
const ReadAfterTabState *ReadAfterTabModel::shown() const
{
    if (disposed_ || !subscription_.isActive())
        return nullptr;
    return subscription_.read().valueOrNull();
}

void ReadAfterTabModel::readState()
{
    if (disposed_ || !subscription_.isActive())
        return;
    state_ = shared::QmlAsyncValue::from(subscription_.read(), readAfterStateVariant);
    cards_.clear();
    if (const ReadAfterTabState *data = shown()) {
        for (int i = 0; i < int(data->sentences.size()); ++i) {
            // Results are found by a key made from the sentence and its position, so this lookup
            // and the ones in submitFlow and playMyFlow must build the key alike.
            const auto found = data->scoreMap.find(readAfterSentenceKey(data->sentences[i], i));
            cards_.append(readAfterCard(data->sentences[i], found == data->scoreMap.end() ? nullptr : &found->second));
        }
    }
    // A rebuild may bring a new controller with its own selection.
    shared::SingleLevelSelectionController *selection = controller() ? controller()->selection() : nullptr;
    if (selection != selection_) {
        disconnect(selectionConnection_);
        selection_ = selection;
        if (selection)
            selectionConnection_ = connect(selection, &shared::SingleLevelSelectionController::changed, this,
                                           &ReadAfterTabModel::selectionChanged);
    }
    // Both signals go out on every read: the first covers cards, word size and lit word, the
    // second the selected index, which can differ even when the selection object is the same.
    emit stateChanged();
    emit selectionChanged();
}

int ReadAfterTabModel::wordSize() const
{
    const ReadAfterTabState *data = shown();
    return data ? data->wordSize : ReadAfterScoreStore::kDefaultWordSize;
}

int ReadAfterTabModel::activeWordIndex() const
{
    const ReadAfterTabState *data = shown();
    return data ? data->activeWordIndex : -1;
}

int ReadAfterTabModel::selectedIndex() const
{
    return selection_ ? selection_->index() : 0;
}

ReadAfterVoiceState ReadAfterTabModel::voice() const
{
    return voice_ ? voice_->state() : ReadAfterVoiceState{};
}

// True only with loaded data and an index inside it; the selection itself may hold any number. In
// an empty book the index is 0 and the size 0, so this is false and the flows stop. A true result
// also means shown() is not null.
bool ReadAfterTabModel::selectedInside() const
{
    const ReadAfterTabState *data = shown();
    const int index = selectedIndex();
    return data && index >= 0 && index < int(data->sentences.size());
}

void ReadAfterTabModel::retry()
{
    if (platform::Container *scope = container(); scope && !disposed_)
        scope->invalidate(readAfterTabControllerProvider(bookId_));
}

// The hook wins over the recorder property; with neither set this finishes without doing anything.
QCoro::Task<void> ReadAfterTabModel::toggleRecorder()
{
    if (hooks_.toggleRecorder) {
        co_await hooks_.toggleRecorder();
    } else if (QPointer<shared::AppAudioRecorderController> recorder = recorder_) {
        co_await recorder->toggleAndWait();
    }
}

QCoro::Task<void> ReadAfterTabModel::stopForAnotherAction()
{
    if (!recordingFlag_ || !voice_)
        co_return;
    // The voice session is told before the recorder stops, because stopping may bring reports, and
    // submitFlow decides by the session's state whether a reported path counts.
    voice_->stopRecording(false);
    co_await toggleRecorder();
}

void ReadAfterTabModel::setRecordingFlag(bool active)
{
    // "starting" and "recording" both map to true, so the step from one to the other ends here and
    // startRecording runs once per recording.
    if (active == recordingFlag_)
        return;
    recordingFlag_ = active;
    if (active && voice_)
        voice_->startRecording();
}

QCoro::Task<void> ReadAfterTabModel::toggleRecordFlow()
{
    if (disposed_ || !voice_)
        co_return;
    // Passes true, unlike the stops for another action, a recorder message or an interruption,
    // which pass false. When nothing is being recorded, the toggle starts the recorder and its
    // phase report sets the flag.
    if (recordingFlag_)
        voice_->stopRecording(true);
    co_await toggleRecorder();
}

// Stores the path first and the evaluation later, so the recording can be played even if scoring
// gives no result.
QCoro::Task<void> ReadAfterTabModel::submitFlow(QString path)
{
    QPointer<ReadAfterTabModel> self(this);
    const ReadAfterTabState *data = shown();
    ReadAfterTabController *owner = controller();
    if (disposed_ || !data || !owner || !voice_ || !voice_->state().validRecording || !selectedInside())
        co_return;
    // Key and text are copied before rememberRecording, which publishes a new state and so may
    // invalidate data. They also tie the result to this sentence if another card is selected
    // during the evaluation.
    const int index = selectedIndex();
    const qint64 key = readAfterSentenceKey(data->sentences[index], index);
    const QString text = data->sentences[index].sentenceEn.value_or(QString());
    owner->rememberRecording(key, path);
    ReadAfterVoiceSession *voice = voice_.get();
    const std::optional<shared::VoiceEvaluationBean> result = co_await voice->submit(path, text);
    if (!self || self->disposed_ || !result)
        co_return;
    if (ReadAfterTabController *current = self->controller())
        current->saveEvaluation(key, path, *result);
}

QCoro::Task<void> ReadAfterTabModel::playStandardFlow()
{
    QPointer<ReadAfterTabModel> self(this);
    co_await stopForAnotherAction();
    if (!self || self->disposed_ || !self->voice_ || !self->selectedInside())
        co_return;
    // Read only after the wait, as the state may have been replaced while the recorder stopped.
    const ReadAfterTabState *data = self->shown();
    co_await self->voice_->playStandard(data->sentences[self->selectedIndex()].voiceUs.value_or(QString()));
}

QCoro::Task<void> ReadAfterTabModel::playMyFlow()
{
    QPointer<ReadAfterTabModel> self(this);
    if (disposed_ || !shown() || !voice_)
        co_return;
    co_await stopForAnotherAction();
    if (!self || self->disposed_ || !self->selectedInside())
        co_return;
    const ReadAfterTabState *data = self->shown();
    const int index = self->selectedIndex();
    const auto found = data->scoreMap.find(readAfterSentenceKey(data->sentences[index], index));
    const ReadAfterScoreData *entry = found == data->scoreMap.end() ? nullptr : &found->second;
    const QString path = entry ? entry->myVoiceUrl.value_or(QString()) : QString();
    // A score without a path, say 80 and an empty path, asks for a new recording. A path is played
    // even while the score is still -1. With neither, the pupil is told there is no recording yet.
    if (entry && entry->scoreNumber != -1 && path.isEmpty())
        core::AppToast::show(kRecordAgain);
    else if (!path.isEmpty())
        co_await self->voice_->playRecording(path);
    else
        core::AppToast::show(kNoRecording);
}

// The order matters: the recording stops, the voice session is reset, the card changes, and only
// then does its standard audio play, so the reset can't cut off the new playback.
QCoro::Task<void> ReadAfterTabModel::changeSelectFlow(int position)
{
    QPointer<ReadAfterTabModel> self(this);
    if (disposed_ || !voice_)
        co_return;
    co_await stopForAnotherAction();
    if (!self || self->disposed_)
        co_return;
    self->voice_->reset();
    if (ReadAfterTabController *owner = self->controller())
        owner->changeSelect(position);
    const ReadAfterTabState *data = self->shown();
    // Tested here because changeSelect takes any position; one outside the sentences is selected
    // but plays nothing.
    if (data && position >= 0 && position < int(data->sentences.size()))
        co_await self->voice_->playStandard(data->sentences[position].voiceUs.value_or(QString()));
}

QCoro::Task<void> ReadAfterTabModel::showWordFlow(QString word, int card, int index)
{
    QPointer<ReadAfterTabModel> self(this);
    ReadAfterTabController *owner = controller();
    if (disposed_ || !owner)
        co_return;
    // A tap on a word of another card only selects that card: with card 0 selected, a word on card
    // 2 moves the selection and no lookup opens.
    if (card != selectedIndex()) {
        co_await changeSelectFlow(card);
        co_return;
    }
    // The word stays lit for as long as the lookup is awaited, and is cleared afterwards on
    // whichever controller is current by then.
    owner->showWord(index);
    try {
        if (hooks_.lookUp) {
            co_await hooks_.lookUp(word);
        } else if (platform::Container *scope = container()) {
            const shared::WordTapHandler handler = scope->read(shared::wordTapHandlerProvider);
            co_await handler(this, word);
        }
    } catch (...) {
        // The dialog's failure ends the highlight as its closing does.
    }
    if (!self || self->disposed_)
        co_return;
    if (ReadAfterTabController *current = self->controller())
        current->clearActiveWord();
}

void ReadAfterTabModel::recorderPhaseReported(const QString &phase)
{
    if (disposed_)
        return;
    phase_ = phase;
    // Preparing counts as recording here, so another action also stops a recorder that is still
    // starting, though the recording property is true only for "recording".
    setRecordingFlag(phase == QLatin1String("starting") || phase == QLatin1String("recording"));
    emit recorderPhaseChanged();
}

void ReadAfterTabModel::recorderMessage(const QString &text)
{
    if (disposed_ || !voice_)
        return;
    // Runs for an empty text too; only the toast depends on there being something to say.
    voice_->stopRecording(false);
    if (!text.isEmpty())
        core::AppToast::show(text);
}

void ReadAfterTabModel::recorderInterrupted()
{
    if (!disposed_ && voice_)
        voice_->stopRecording(false);
}

void ReadAfterTabModel::dispose()
{
    if (disposed_)
        return;
    // Set first, so that anything the teardown sets off finds the model closed. The voice session
    // is disposed before the host that supplied its audio session is released.
    disposed_ = true;
    disconnect(selectionConnection_);
    subscription_ = {};
    if (voice_)
        voice_->dispose();
    audioHost_.reset();
}

} // namespace movra::features::sentence::ai_speaking_detail

#include "moc_read_after_tab_model.cpp"
