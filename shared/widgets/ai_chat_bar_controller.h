#pragma once

// The logic of the AI chat bottom bar, without its looks: the input mode
// (1 voice, 2 keyboard) remembered across bars, talking, finishing and
// cancelling through the recorder control, sending typed text and filling
// drafts. AiChatBottomBar.qml draws the bars from it.

#include "shared/widgets/ai_chat_input_controller.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

Q_MOC_INCLUDE("shared/widgets/app_audio_recorder/app_audio_recorder_controller.h")

namespace movra::shared {

class AiChatRecorderLink;
class AppAudioRecorderController;

// What the bar needs of its recorder control.
class AiChatRecorderPort
{
public:
    virtual ~AiChatRecorderPort() = default;
    // Starts when idle, stops while recording, else does nothing.
    virtual void toggle() = 0;
    // Asked after a stop produced a file; false discards it silently.
    virtual void setKeepRecordingCheck(std::function<bool()> check) = 0;
};

class AiChatBarController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int inputMode READ inputMode NOTIFY inputModeChanged)
    Q_PROPERTY(bool autofocus READ autofocus NOTIFY inputModeChanged)
    Q_PROPERTY(bool recording READ recording NOTIFY recordingChanged)
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(movra::shared::AiChatInputController *inputController READ inputController WRITE setInputController
                   NOTIFY inputControllerChanged)
    // The recorder control the bar records through (the view's own).
    Q_PROPERTY(movra::shared::AppAudioRecorderController *recorderControl READ recorderControl WRITE
                   setRecorderControl NOTIFY recorderControlChanged)
    // Functions answering whether a recording may start / text may be sent.
    Q_PROPERTY(QJSValue canRecord WRITE setCanRecordFunction READ canRecordFunction)
    Q_PROPERTY(QJSValue canSend WRITE setCanSendFunction READ canSendFunction)

public:
    explicit AiChatBarController(QObject *parent = nullptr);
    ~AiChatBarController() override;

    int inputMode() const { return inputMode_; }
    bool autofocus() const { return autofocus_; }
    bool recording() const { return recording_; }
    QString phase() const { return phase_; }
    AiChatInputController *inputController() const { return input_; }
    void setInputController(AiChatInputController *controller);

    // Without a port (QML) the bar asks its view to toggle the recorder
    // control and applies the keep check to what the control hands back.
    void setRecorder(AiChatRecorderPort *recorder);
    // Records through `recorder`: a port over it replaces any other.
    void setRecorderControl(AppAudioRecorderController *recorder);
    AppAudioRecorderController *recorderControl() const;
    void setCanRecord(std::function<bool()> check) { canRecord_ = std::move(check); }
    void setCanSend(std::function<bool()> check) { canSend_ = std::move(check); }
    QJSValue canRecordFunction() const { return canRecordJs_; }
    void setCanRecordFunction(const QJSValue &f);
    QJSValue canSendFunction() const { return canSendJs_; }
    void setCanSendFunction(const QJSValue &f);

    // Takes the stored mode once, unless a mode was chosen already.
    Q_INVOKABLE void initialize();
    // The switches: 2 keyboard, 1 voice; stored for every later bar.
    Q_INVOKABLE void changeAudioStatus(int mode);
    Q_INVOKABLE void talk();
    Q_INVOKABLE void finish();
    Q_INVOKABLE void cancel();
    // True when the trimmed text went out (the field is then emptied and
    // loses focus); blank text is toasted, a refused send keeps it.
    Q_INVOKABLE bool send(const QString &text);

    // Events of the recorder control.
    Q_INVOKABLE void recorderPhaseChanged(const QString &phase);
    Q_INVOKABLE void recordingAccepted(const QString &path);
    Q_INVOKABLE void recordingMessage(const QString &text);
    Q_INVOKABLE void recordingInterrupted();
    bool shouldKeepRecording();

signals:
    void inputModeChanged();
    void recordingChanged(bool recording);
    void phaseChanged();
    void inputControllerChanged();
    void recorderControlChanged();
    void recorded(const QString &path);
    void sent(const QString &text);
    void error(const QString &message);
    // Put the draft into the field with the caret at its end.
    void draftReady(const QString &text);
    // After the frame that showed the keyboard bar.
    void focusRequested();
    // Without a recorder port: the view's recorder control is to toggle.
    void toggleRequested();

private:
    void fillDraft();
    void requestToggle();
    bool askJs(const QJSValue &f, const std::function<bool()> &native) const;

    QPointer<AiChatInputController> input_;
    QMetaObject::Connection inputConnection_;
    AiChatRecorderPort *recorder_ = nullptr;
    QPointer<AppAudioRecorderController> recorderControl_;
    std::unique_ptr<AiChatRecorderLink> recorderLink_;
    std::function<bool()> canRecord_;
    std::function<bool()> canSend_;
    QJSValue canRecordJs_;
    QJSValue canSendJs_;
    int inputMode_ = 1;
    bool modeChosen_ = false;
    bool autofocus_ = false;
    bool recording_ = false;
    QString phase_ = QStringLiteral("idle");
    // Counts the recordings that reached "recording"; a cancel marks the
    // one it was tapped during.
    quint64 recordingSerial_ = 0;
    std::optional<quint64> cancelledRecording_;
    // A cancel tapped while starting: stop that recording once it runs.
    bool cancelWhenRecording_ = false;
};

} // namespace movra::shared
