/*
 * Drives one microphone recording at a time for a view item, from permission prompt to accepted or
 * discarded file. Set-up creates the session once; toggleAndWait then picks start or stop by the
 * session's phase. A stopped recording goes to complete, which either retains the file and emits
 * recordingAccepted or hands it to reject for telemetry and deletion. The steps are coroutines
 * that can outlive the controller, so they hold the session in a local shared pointer and recheck
 * self and disposed_ after waiting. Dispose is final: initialize does nothing afterwards.
 */
#include "shared/widgets/app_audio_recorder/app_audio_recorder_controller.h"

#include "core/logger/app_error_reporter.h"
#include "core/logger/app_log.h"
#include "platform/async/run_and_report.h"
#include "shared/widgets/app_audio_recorder/voice_artifact_store.h"
#include "shared/widgets/pickers/permission_request.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/log/audio_log.h"
#include "vanto_audio/src/recorder/temporary_voice_recording_file_store.h"
#include "vanto_audio/src/scope/audio_scope_host.h"
#include "vanto_audio/src/scope/audio_session_host.h"
#include "vanto_audio/src/telemetry/voice_telemetry.h"

#include <QQuickWindow>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace movra::shared {

using vanto_audio::RecordedArtifact;
using vanto_audio::VoiceRecordingOutputFormat;
using vanto_audio::VoiceRecordingPhase;
using vanto_audio::VoiceRecordingStartResult;
using vanto_audio::VoiceTelemetry;

namespace {

// Gives telemetry a stable text for the source. A value outside the listed enumerators yields an
// empty string.
QString recorderAudioSourceName(vanto_audio::AndroidAudioSource source)
{
    switch (source) {
    case vanto_audio::AndroidAudioSource::defaultSource: return QStringLiteral("defaultSource");
    case vanto_audio::AndroidAudioSource::mic: return QStringLiteral("mic");
    case vanto_audio::AndroidAudioSource::camcorder: return QStringLiteral("camcorder");
    case vanto_audio::AndroidAudioSource::voiceRecognition: return QStringLiteral("voiceRecognition");
    case vanto_audio::AndroidAudioSource::voiceCommunication: return QStringLiteral("voiceCommunication");
    case vanto_audio::AndroidAudioSource::unprocessed: return QStringLiteral("unprocessed");
    }
    return QString();
}

// Monotonic time, so a change of the wall clock cannot distort the start_ms difference.
qint64 recorderNowMs()
{
    return platform::Clock::instance().monotonicMs();
}

} // namespace

AppAudioRecorderController::AppAudioRecorderController(QObject *parent) : QObject(parent) {}

AppAudioRecorderController::AppAudioRecorderController(QQuickItem *item, Options options, QObject *parent)
    : QObject(parent)
    , item_(item)
    , options_(std::move(options))
{
    // If the item already stands in a window, this creates the session before the constructor
    // returns, which is why the options must be in place first.
    watchItem();
}

AppAudioRecorderController::~AppAudioRecorderController()
{
    dispose();
}

void AppAudioRecorderController::setItem(QQuickItem *item)
{
    if (item_ == item)
        return;
    item_ = item;
    watchItem();
    emit itemChanged();
}

// QML calls this before it assigns properties and componentComplete after them. Holding set-up
// back in between lets the prefix, format and telemetry properties arrive first, whatever their
// order. Objects made in C++ keep creating_ false and are not held back.
void AppAudioRecorderController::classBegin() { creating_ = true; }

void AppAudioRecorderController::componentComplete()
{
    creating_ = false;
    setUpWhenPlaced();
}

void AppAudioRecorderController::watchItem()
{
    // Drops the connection to the previous item, so that only the current item's window change can
    // trigger set-up.
    disconnect(windowConnection_);
    if (item_)
        windowConnection_ = connect(item_, &QQuickItem::windowChanged, this, [this] { setUpWhenPlaced(); });
    // The item may already be in a window, in which case windowChanged need not fire again; so the
    // condition is also checked right away.
    setUpWhenPlaced();
}

void AppAudioRecorderController::setUpWhenPlaced()
{
    if (!creating_ && item_ && item_->window())
        initialize();
}

void AppAudioRecorderController::setRecordingFilePrefix(const QString &prefix)
{
    if (options_.filePrefix == prefix)
        return;
    options_.filePrefix = prefix;
    emit optionsChanged();
}

QVariantMap AppAudioRecorderController::telemetryPropertiesMap() const
{
    return QVariantMap(platform::jsonToVariant(options_.telemetryProperties).toMap());
}

void AppAudioRecorderController::setTelemetryPropertiesMap(const QVariantMap &properties)
{
    options_.telemetryProperties = platform::variantToJson(properties);
    emit optionsChanged();
}

// An unset format differs from wav in the comparison and so reads as "mp3", the same default that
// start uses.
QString AppAudioRecorderController::outputFormatName() const
{
    return options_.outputFormat == VoiceRecordingOutputFormat::wav ? QStringLiteral("wav") : QStringLiteral("mp3");
}

void AppAudioRecorderController::setOutputFormatName(const QString &name)
{
    // Anything but the exact text "wav" selects mp3, including an empty or misspelt name.
    options_.outputFormat = name == QLatin1String("wav") ? VoiceRecordingOutputFormat::wav
                                                         : VoiceRecordingOutputFormat::mp3;
    emit optionsChanged();
}

platform::Json AppAudioRecorderController::properties() const
{
    platform::Json properties = platform::Json::object();
    properties["file_prefix"] = options_.filePrefix.toStdString();
    // The host's entries are written last, so a host key named "file_prefix" replaces the one set
    // above. Telemetry properties that are not a JSON object are left out.
    if (options_.telemetryProperties.is_object())
        for (const auto &[key, value] : options_.telemetryProperties.items())
            properties[key] = value;
    return properties;
}

vanto_audio::VoiceRecordingState AppAudioRecorderController::recordingState() const
{
    // Before set-up there is no session, so a default-constructed state stands in for it.
    return session_ ? session_->recordingState() : vanto_audio::VoiceRecordingState{};
}

QVariantMap AppAudioRecorderController::recordingStateMap() const
{
    const vanto_audio::VoiceRecordingState state = recordingState();
    return {{QStringLiteral("phase"), QString::fromLatin1(vanto_audio::toText(state.phase))},
            {QStringLiteral("error"), state.errorText()}};
}

void AppAudioRecorderController::initialize()
{
    if (initialized_ || disposed_)
        return;
    // Set before the work below, so a nested call returns at once. The window connection has
    // served its purpose from here on; later item changes do not rebuild the session.
    initialized_ = true;
    disconnect(windowConnection_);
    scope_ = vanto_audio::AudioScopeHost::maybeRead(item_.data());
    if (!options_.fileStore)
        options_.fileStore = std::make_shared<vanto_audio::TemporaryVoiceRecordingFileStore>();
    // The store takes the file store pointer now, so the default has to be filled in first.
    artifacts_ = std::make_unique<VoiceArtifactStore>(options_.fileStore);
    host_ = std::make_unique<vanto_audio::AudioSessionHost>(item_.data());
    session_ = host_->audioSession();
    stateConnection_ = connect(session_.get(), &vanto_audio::AudioSession::recordingStateChanged, this,
                               [this] { emit recorderStateChanged(); });
    // The session is shared and may outlive this object, so the listener holds a guarded pointer
    // instead of a bare this.
    QPointer<AppAudioRecorderController> self(this);
    interruptionListener_ = session_->addRecordingInterruptedListener([self] {
        if (self)
            self->onInterrupted();
    });
    platform::runAndReport(session_->prewarmRecordingSession());
}

void AppAudioRecorderController::toggle()
{
    platform::runAndReport(toggleAndWait());
}

QCoro::Task<void> AppAudioRecorderController::toggleAndWait()
{
    // Covers a toggle that comes before the item is shown; after the first set-up it returns at
    // once. On a disposed controller it creates nothing, hence the check that follows.
    initialize();
    if (disposed_)
        co_return;
    const VoiceRecordingPhase phase = recordingState().phase;
    if (phase == VoiceRecordingPhase::recording) {
        co_await stop();
        co_return;
    }
    // The phase can still be idle while start waits for the permission answer, so starting_ is
    // what stops a second tap from launching a second start.
    if (phase != VoiceRecordingPhase::idle || starting_)
        co_return;
    QPointer<AppAudioRecorderController> self(this);
    starting_ = true;
    co_await start();
    // The controller may have been destroyed during the wait, so the flag is cleared only through
    // the guarded pointer.
    if (self)
        self->starting_ = false;
}

QCoro::Task<void> AppAudioRecorderController::start()
{
    // Everything needed after a suspension is copied into the frame first. The prefix, format and
    // telemetry properties therefore stay those of the moment of the tap, even if the options
    // change while the prompt is open.
    QPointer<AppAudioRecorderController> self(this);
    const std::shared_ptr<vanto_audio::AudioPlaybackScope> scope = scope_;
    // The epoch is remembered to detect a change of the playback scope during the prompt. If it
    // was 4 at the tap and is 5 after the answer, the start is dropped silently.
    const qint64 epoch = scope ? scope->epoch() : 0;
    const platform::Json props = properties();
    const std::shared_ptr<vanto_audio::AudioSession> session = session_;
    const QString prefix = options_.filePrefix;
    const VoiceRecordingOutputFormat format = options_.outputFormat.value_or(VoiceRecordingOutputFormat::mp3);
    std::exception_ptr failure;
    try {
        // This local copy keeps the callable alive while its coroutine is suspended, even if the
        // controller and its options go away.
        PermissionCheck permission = options_.permission;
        if (!permission)
            permission = [](QPointer<QObject> page) { return requestMicrophonePermission(std::move(page)); };
        // Without an item the controller itself serves as the page object.
        QPointer<QObject> page = item_ ? static_cast<QObject *>(item_.data()) : static_cast<QObject *>(this);
        const bool granted = co_await permission(std::move(page));
        if (!granted) {
            // A refusal is recorded but neither reported as an error nor shown through
            // recordingMessage.
            VoiceTelemetry::instance().recordRecordingRejected(
                props, voiceRecordingRejectReasonName(VoiceRecordingRejectReason::permissionDenied),
                QStringLiteral("permission"));
            co_return;
        }
        if (!self || self->disposed_)
            co_return;
        if (scope && (!scope->canPlay() || scope->epoch() != epoch))
            co_return;
        const qint64 started = recorderNowMs();
        const VoiceRecordingStartResult result = co_await session->startRecording(prefix, format);
        const qint64 startMs = recorderNowMs() - started;
        if (!self || self->disposed_)
            co_return;
        // Both results become a failure for the common handling at the end. The session's own
        // error is preferred, and the generic text is used only when it has none.
        if (result == VoiceRecordingStartResult::permissionUnavailable || result == VoiceRecordingStartResult::failed) {
            const auto reason = result == VoiceRecordingStartResult::failed ? VoiceRecordingRejectReason::startFailed
                                                                            : VoiceRecordingRejectReason::permissionUnavailable;
            VoiceTelemetry::instance().recordRecordingRejected(props, voiceRecordingRejectReasonName(reason),
                                                               QStringLiteral("start"));
            const std::exception_ptr error = session->recordingState().error;
            failure = error ? error : std::make_exception_ptr(std::runtime_error("Microphone input is unavailable"));
        } else if (result == VoiceRecordingStartResult::started) {
            const vanto_audio::VoiceRecordingState state = session->recordingState();
            platform::Json startedProps = props;
            startedProps["start_ms"] = startMs;
            // The source is optional, so the key is absent from the event when the session does
            // not know it.
            if (state.audioSource)
                startedProps["audio_source"] = recorderAudioSourceName(*state.audioSource).toStdString();
            startedProps["used_fallback_source"] = state.usedFallbackSource;
            VoiceTelemetry::instance().recordRecordingStarted(startedProps);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Thrown errors and failed results meet here. A controller that is gone or disposed stays
    // silent, since its page no longer expects a message.
    if (failure && self && !self->disposed_)
        self->failStart(failure);
}

void AppAudioRecorderController::failStart(const std::exception_ptr &error)
{
    core::AppLog::debug(QStringLiteral("AppAudioRecorder start failed: ") + vanto_audio::describeError(error)
                        + QStringLiteral("\n"));
    core::AppErrorReporter::report(error, QString(), QStringLiteral("recording"), QStringLiteral("start"), properties());
    emit recordingMessage(QStringLiteral("录音启动失败，请稍后重试"));
}

void AppAudioRecorderController::failStop(const std::exception_ptr &error)
{
    core::AppLog::debug(QStringLiteral("AppAudioRecorder stop failed: ") + vanto_audio::describeError(error)
                        + QStringLiteral("\n"));
    core::AppErrorReporter::report(error, QString(), QStringLiteral("recording"), QStringLiteral("save"), properties());
    emit recordingMessage(QStringLiteral("录音保存失败，请重新录制"));
}

QCoro::Task<void> AppAudioRecorderController::stop()
{
    QPointer<AppAudioRecorderController> self(this);
    const std::shared_ptr<vanto_audio::AudioSession> session = session_;
    std::exception_ptr failure;
    try {
        const std::optional<RecordedArtifact> artifact = co_await session->stopRecording();
        // The page left while the recording was being finished: nobody will receive the file, so
        // it is deleted through the local session pointer and no message is emitted.
        if (!self || self->disposed_) {
            if (artifact)
                co_await session->discardRecording(*artifact);
            co_return;
        }
        // No usable file counts as a failure only if the session holds an error; otherwise the
        // stop ends quietly.
        if (!artifact || artifact->path.isEmpty()) {
            if (const std::exception_ptr error = session->recordingState().error)
                failure = error;
        } else {
            // Awaited inside the try, so an exception from the checks or from discarding a file is
            // reported as a failed save too.
            co_await complete(*artifact);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self && !self->disposed_)
        self->failStop(failure);
}

QCoro::Task<void> AppAudioRecorderController::complete(RecordedArtifact artifact)
{
    QPointer<AppAudioRecorderController> self(this);
    // The host's veto comes before the quality check, so an unwanted recording is logged as
    // cancelled and shows no quality message.
    if (options_.keepRecordingCheck && !options_.keepRecordingCheck()) {
        co_await reject(std::move(artifact), VoiceRecordingRejectReason::cancelled, QStringLiteral("completion"));
        co_return;
    }
    const std::optional<VoiceRecordingQualityIssue> issue = options_.qualityPolicy.validate(artifact);
    if (!issue) {
        // Retained before the signal, so the file already has an owner responsible for its
        // deletion when the page's slots run. Nothing touches members after the emit, as a slot
        // may dispose the controller.
        artifacts_->retain(artifact);
        VoiceTelemetry::instance().recordRecordingCompleted(artifact, properties());
        emit recordingAccepted(artifact.path);
        co_return;
    }
    // An absent level is logged as "null", which keeps it distinct from a real 0 dBFS reading.
    const auto dbfs = [](const std::optional<double> &value) {
        return value ? QString::number(*value) : QStringLiteral("null");
    };
    core::AppLog::debug(QStringLiteral("AppAudioRecorder quality rejected: issue=%1 format=%2 durationMs=%3 peak=%4 "
                                       "measuredPeak=%5 samples=%6")
                            .arg(voiceRecordingQualityIssueName(*issue), artifact.fileFormat())
                            .arg(artifact.duration.count())
                            .arg(dbfs(artifact.peakDbfs), dbfs(artifact.measuredPeakDbfs))
                            .arg(artifact.amplitudeSampleCount));
    // Deletion is awaited before the message, so the controller has to be checked again before
    // emitting.
    co_await reject(artifact, rejectReasonOf(*issue), QStringLiteral("quality"));
    if (self && !self->disposed_)
        emit self->recordingMessage(voiceRecordingQualityMessage(*issue));
}

QCoro::Task<void> AppAudioRecorderController::reject(RecordedArtifact artifact, VoiceRecordingRejectReason reason,
                                                     QString stage)
{
    // Telemetry reads the artifact through a pointer, so this must precede the move into
    // discardRecording.
    VoiceTelemetry::instance().recordRecordingRejected(properties(), voiceRecordingRejectReasonName(reason), stage,
                                                       &artifact);
    const std::shared_ptr<vanto_audio::AudioSession> session = session_;
    co_await session->discardRecording(std::move(artifact));
}

// Records the loss and tells the page; it handles no file and emits no recordingMessage.
void AppAudioRecorderController::onInterrupted()
{
    if (disposed_)
        return;
    VoiceTelemetry::instance().recordRecordingRejected(
        properties(), voiceRecordingRejectReasonName(VoiceRecordingRejectReason::interrupted),
        QStringLiteral("interruption"));
    emit recordingInterrupted();
}

void AppAudioRecorderController::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    // Without set-up, session_, artifacts_ and host_ are still null and there is nothing to
    // release.
    if (!initialized_)
        return;
    // Listeners are detached before the host is disposed, so state changes during the teardown are
    // not forwarded to the page.
    disconnect(stateConnection_);
    session_->removeRecordingInterruptedListener(interruptionListener_);
    platform::runAndReport(artifacts_->dispose());
    host_->dispose();
}

} // namespace movra::shared

#include "moc_app_audio_recorder_controller.cpp"
