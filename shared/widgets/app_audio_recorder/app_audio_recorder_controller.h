#pragma once

// The one recording control of the application, without its looks: it owns
// an audio session through an AudioSessionHost on its view item, asks for
// the microphone permission, starts and stops the session's recording,
// checks each finished recording against the quality policy, keeps the
// accepted files until it is disposed (then deletes them) and reports every
// step to the voice telemetry. AppAudioRecorder.qml draws the page's own
// control from `recordingState` and `toggle()`.
//
// Set-up rule: the control reads its playback scope and runtime once, when
// its item stands in a window (and, made by QML, once its creation has
// completed), so it takes them from where it is shown; a toggle before
// that sets it up at once.
//
//   AppAudioRecorderController recorder(item, {.filePrefix = "read_after"});
//   connect(&recorder, &AppAudioRecorderController::recordingAccepted, page, &Page::evaluate);
//   recorder.toggle();   // start; the next toggle stops

#include "platform/json/json.h"
#include "shared/widgets/app_audio_recorder/voice_recording_quality_policy.h"
#include "vanto_audio/src/recording/voice_recording_state.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQmlParserStatus>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::vanto_audio {
class AudioPlaybackScope;
class AudioSession;
class AudioSessionHost;
class VoiceRecordingFileStore;
struct RecordedArtifact;
} // namespace movra::vanto_audio

namespace movra::shared {

class VoiceArtifactStore;

class AppAudioRecorderController : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(QString recordingFilePrefix READ recordingFilePrefix WRITE setRecordingFilePrefix NOTIFY optionsChanged)
    Q_PROPERTY(QVariantMap telemetryProperties READ telemetryPropertiesMap WRITE setTelemetryPropertiesMap NOTIFY optionsChanged)
    // "mp3" (default) or "wav".
    Q_PROPERTY(QString outputFormat READ outputFormatName WRITE setOutputFormatName NOTIFY optionsChanged)
    // {phase: "idle" | "starting" | "recording" | "stopping", error: text}
    Q_PROPERTY(QVariantMap recordingState READ recordingStateMap NOTIFY recorderStateChanged)

public:
    using PermissionCheck = std::function<QCoro::Task<bool>(QPointer<QObject> page)>;
    using KeepCheck = std::function<bool()>;

    struct Options
    {
        QString filePrefix;
        platform::Json telemetryProperties = platform::Json::object();
        std::optional<vanto_audio::VoiceRecordingOutputFormat> outputFormat;
        // Asked when a stop produced a file; false discards it as cancelled.
        KeepCheck keepRecordingCheck;
        VoiceRecordingQualityPolicy qualityPolicy;
        // Default: requestMicrophonePermission.
        PermissionCheck permission;
        // Where accepted files are deleted from; default: the recording folder.
        std::shared_ptr<vanto_audio::VoiceRecordingFileStore> fileStore;
    };

    explicit AppAudioRecorderController(QObject *parent = nullptr);
    AppAudioRecorderController(QQuickItem *item, Options options, QObject *parent = nullptr);
    ~AppAudioRecorderController() override;

    QQuickItem *item() const { return item_; }
    void setItem(QQuickItem *item);
    QString recordingFilePrefix() const { return options_.filePrefix; }
    void setRecordingFilePrefix(const QString &prefix);
    QVariantMap telemetryPropertiesMap() const;
    void setTelemetryPropertiesMap(const QVariantMap &properties);
    QString outputFormatName() const;
    void setOutputFormatName(const QString &name);
    void setKeepRecordingCheck(KeepCheck check) { options_.keepRecordingCheck = std::move(check); }

    // Reads the enclosing playback scope, makes the session, listens to it
    // and prewarms the microphone. Runs once, by the set-up rule above.
    void initialize();
    // By the phase at the tap: recording stops; idle with no start running
    // starts; anything else does nothing.
    Q_INVOKABLE void toggle();
    // The same, for code that waits for the step to end.
    QCoro::Task<void> toggleAndWait();
    // Releases the session (cancelling a recording) and deletes the accepted
    // files. Safe to call twice; the destructor calls it.
    Q_INVOKABLE void dispose();

    vanto_audio::VoiceRecordingState recordingState() const;
    QVariantMap recordingStateMap() const;
    std::shared_ptr<vanto_audio::AudioSession> session() const { return session_; }
    bool isStarting() const { return starting_; }
    bool isDisposed() const { return disposed_; }
    // The control's telemetry properties: "file_prefix", then the host's.
    platform::Json properties() const;

    void classBegin() override;
    void componentComplete() override;

signals:
    void itemChanged();
    void optionsChanged();
    void recordingAccepted(const QString &path);
    void recordingMessage(const QString &text);
    void recorderStateChanged();
    void recordingInterrupted();

private:
    QCoro::Task<void> start();
    QCoro::Task<void> stop();
    QCoro::Task<void> complete(vanto_audio::RecordedArtifact artifact);
    QCoro::Task<void> reject(vanto_audio::RecordedArtifact artifact, VoiceRecordingRejectReason reason,
                             QString stage);
    void failStart(const std::exception_ptr &error);
    void failStop(const std::exception_ptr &error);
    void onInterrupted();
    void watchItem();
    void setUpWhenPlaced();

    QPointer<QQuickItem> item_;
    QMetaObject::Connection windowConnection_;
    bool creating_ = false;
    Options options_;
    std::unique_ptr<vanto_audio::AudioSessionHost> host_;
    std::shared_ptr<vanto_audio::AudioSession> session_;
    std::shared_ptr<vanto_audio::AudioPlaybackScope> scope_;
    std::unique_ptr<VoiceArtifactStore> artifacts_;
    QMetaObject::Connection stateConnection_;
    quint64 interruptionListener_ = 0;
    bool initialized_ = false;
    bool starting_ = false;
    bool disposed_ = false;
};

} // namespace movra::shared
