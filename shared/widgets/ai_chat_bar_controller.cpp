/*
 * Runs the chat bar's input mode, recording and sending as a small state machine fed by the
 * recorder's phase reports. talk(), finish() and cancel() ask for toggles but do not set the phase
 * themselves; it changes when the recorder reports back through recorderPhaseChanged(). A cancel
 * marks a recording's serial number, and shouldKeepRecording() compares that mark once a stop has
 * delivered its result, whether the recorder is reached through a port or through the view.
 */
#include "shared/widgets/ai_chat_bar_controller.h"

#include "core/toast/app_toast.h"
#include "shared/widgets/ai_chat_input_controller.h"
#include "shared/widgets/ai_chat_recorder_link.h"
#include "shared/widgets/app_audio_recorder/app_audio_recorder_controller.h"
#include "shared/widgets/ai_chat_storage.h"

#include <QTimer>

namespace movra::shared {

AiChatBarController::AiChatBarController(QObject *parent) : QObject(parent) {}

// The keep check a port holds notices a gone bar by itself.
AiChatBarController::~AiChatBarController() = default;

AppAudioRecorderController *AiChatBarController::recorderControl() const
{
    return recorderControl_.data();
}

void AiChatBarController::setRecorderControl(AppAudioRecorderController *recorder)
{
    if (recorder == recorderControl_)
        return;
    // Detach before destroying the link: setRecorder() still calls into the old port to clear its
    // check, which after the reset would be a call on a deleted object.
    setRecorder(nullptr);
    recorderLink_.reset();
    recorderControl_ = recorder;
    if (recorder) {
        recorderLink_ = std::make_unique<AiChatRecorderLink>(*this, *recorder);
        setRecorder(recorderLink_.get());
    }
    emit recorderControlChanged();
}

void AiChatBarController::setInputController(AiChatInputController *controller)
{
    if (controller == input_)
        return;
    disconnect(inputConnection_);
    input_ = controller;
    if (input_)
        inputConnection_ = connect(input_, &AiChatInputController::draftFilled, this, &AiChatBarController::fillDraft);
    emit inputControllerChanged();
}

void AiChatBarController::setRecorder(AiChatRecorderPort *recorder)
{
    if (recorder_)
        recorder_->setKeepRecordingCheck({});
    recorder_ = recorder;
    if (recorder_) {
        QPointer<AiChatBarController> self(this);
        // With the bar gone there is no mark to honour, so the file is kept.
        recorder_->setKeepRecordingCheck([self] { return !self || self->shouldKeepRecording(); });
    }
}

void AiChatBarController::setCanRecordFunction(const QJSValue &f) { canRecordJs_ = f; }

void AiChatBarController::setCanSendFunction(const QJSValue &f) { canSendJs_ = f; }

bool AiChatBarController::askJs(const QJSValue &f, const std::function<bool()> &native) const
{
    // A C++ check overrides the QML one; with neither, the action is allowed.
    if (native)
        return native();
    if (f.isCallable())
        return f.call().toBool();
    return true;
}

void AiChatBarController::initialize()
{
    if (modeChosen_)
        return;
    const std::optional<int> stored = AiChatStorage::audioStatus();
    // Storage may hold nothing or another number, and then the current mode stands. autofocus_ is
    // left alone, so restoring the keyboard mode does not turn it on.
    if (stored && (*stored == 1 || *stored == 2) && *stored != inputMode_) {
        inputMode_ = *stored;
        emit inputModeChanged();
    }
}

void AiChatBarController::changeAudioStatus(int mode)
{
    modeChosen_ = true;
    inputMode_ = mode;
    // Both properties share inputModeChanged, so both are set before it is emitted.
    autofocus_ = mode == 2;
    emit inputModeChanged();
    AiChatStorage::setAudioStatus(mode);
}

void AiChatBarController::talk()
{
    if (phase_ != QLatin1String("idle"))
        return;
    if (!askJs(canRecordJs_, canRecord_))
        return;
    requestToggle();
}

void AiChatBarController::finish()
{
    if (phase_ == QLatin1String("stopping"))
        return;
    requestToggle();
}

void AiChatBarController::cancel()
{
    if (phase_ == QLatin1String("stopping"))
        return;
    // The mark belongs to the recording under way, or to the one starting,
    // which is stopped as soon as it runs (the control cannot stop a start).
    if (phase_ == QLatin1String("starting")) {
        // The serial grows only on reaching "recording": with 3 counted so far, the start under
        // way becomes 4, so 4 is marked.
        cancelledRecording_ = recordingSerial_ + 1;
        cancelWhenRecording_ = true;
        return;
    }
    if (phase_ == QLatin1String("recording"))
        cancelledRecording_ = recordingSerial_;
    requestToggle();
}

bool AiChatBarController::send(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        core::AppToast::show(QStringLiteral("请输入要发送的内容"));
        return false;
    }
    if (!askJs(canSendJs_, canSend_))
        return false;
    emit sent(trimmed);
    return true;
}

void AiChatBarController::recorderPhaseChanged(const QString &phase)
{
    if (phase == phase_)
        return;
    // Counted before the signals, so a cancel from one of their slots marks this recording and not
    // the previous one.
    if (phase == QLatin1String("recording"))
        ++recordingSerial_;
    phase_ = phase;
    emit phaseChanged();
    const bool recording = phase != QLatin1String("idle");
    if (recording != recording_) {
        recording_ = recording;
        emit recordingChanged(recording_);
    }
    if (phase == QLatin1String("recording") && std::exchange(cancelWhenRecording_, false)) {
        // After the control has finished reporting its start.
        QPointer<AiChatBarController> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                // The recording may have ended before this queued call runs, and a toggle while
                // idle would start a new one.
                if (self && self->phase_ == QLatin1String("recording"))
                    self->requestToggle();
            },
            Qt::QueuedConnection);
    } else if (phase == QLatin1String("idle") && std::exchange(cancelWhenRecording_, false)) {
        // The serial did not advance, so the next recording would take the marked number and be
        // discarded.
        cancelledRecording_.reset(); // the start failed: nothing to drop
    }
}

void AiChatBarController::requestToggle()
{
    if (recorder_)
        recorder_->toggle();
    else
        emit toggleRequested();
}

void AiChatBarController::recordingAccepted(const QString &path)
{
    // A recorder behind a port asks the keep check itself before handing over the file; only the
    // portless path asks here.
    if (!recorder_ && !shouldKeepRecording())
        return;
    emit recorded(path);
}

void AiChatBarController::recordingMessage(const QString &text)
{
    // Without a port, the message of a cancelled recording is swallowed; with one, it is passed
    // on.
    const bool cancelled = !recorder_ && !shouldKeepRecording();
    cancelledRecording_.reset();
    if (!cancelled)
        emit error(text);
}

void AiChatBarController::recordingInterrupted() { cancelledRecording_.reset(); }

bool AiChatBarController::shouldKeepRecording()
{
    // Mark 4 with serial 4 gives false; the mark is then used up, so a second question gives true.
    const bool keep = !(cancelledRecording_ && *cancelledRecording_ == recordingSerial_);
    cancelledRecording_.reset();
    return keep;
}

void AiChatBarController::fillDraft()
{
    if (recording_ || !input_)
        return;
    const QString draft = input_->draft();
    if (draft.trimmed().isEmpty())
        return;
    emit draftReady(draft);
    changeAudioStatus(2);
    QPointer<AiChatBarController> self(this);
    // The state is checked again because a recording or a switch to voice may happen before the
    // timer fires.
    QTimer::singleShot(0, this, [self] {
        if (self && !self->recording_ && self->inputMode_ == 2)
            emit self->focusRequested();
    });
}

} // namespace movra::shared

#include "moc_ai_chat_bar_controller.cpp"
