#pragma once

// What the read-after tab binds to and calls: the controller of the book id,
// its sentences as cards, the selection, the read-after voice session on the
// tab's audio session and the recorder's reports; and the flows behind the
// taps: record, submit, play the standard audio or the pupil's own, select a
// card, look a word up. A new book id resets the voice session.
//
//   SceneReadAfterTabModel { bookId: tab.bookId; recorder: recorder.controller }

#include "features/sentence/reading/ai_speaking_detail/presentation/read_after/read_after_tab_controller.h"

#include "features/sentence/voice/read_after_voice_session.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace movra::platform {
class Container;
}

namespace movra::shared {
class AppAudioRecorderController;
}

namespace movra::vanto_audio {
class AudioSessionHost;
}

namespace movra::features::sentence::ai_speaking_detail {

struct ReadAfterTabHooks
{
    // A word looked up until its dialog closes; wordTapHandlerProvider's handler when unset.
    std::function<QCoro::Task<void>(const QString &word)> lookUp;
    // The voice session's audio session; the tab's AudioSessionHost when unset.
    std::function<std::shared_ptr<vanto_audio::AudioSession>()> audioSession;
    // Starts or stops the recorder; the recorder property's when unset.
    std::function<QCoro::Task<void>()> toggleRecorder;
};

class ReadAfterTabModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SceneReadAfterTabModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(qint64 bookId READ bookId WRITE setBookId NOTIFY bookIdChanged)
    Q_PROPERTY(movra::shared::AppAudioRecorderController *recorder READ recorder WRITE setRecorder NOTIFY
                   recorderChanged)
    // {count}
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    // [{english, chinese, score (-1 none), words: [{text, color}]}]
    Q_PROPERTY(QVariantList cards READ cards NOTIFY stateChanged)
    Q_PROPERTY(int wordSize READ wordSize NOTIFY stateChanged)
    Q_PROPERTY(int activeWordIndex READ activeWordIndex NOTIFY stateChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(movra::features::sentence::ReadAfterVoiceState voice READ voice NOTIFY voiceChanged)
    Q_PROPERTY(bool recording READ recording NOTIFY recorderPhaseChanged)
    Q_PROPERTY(bool preparing READ preparing NOTIFY recorderPhaseChanged)

public:
    static inline const QString kRecordAgain = QStringLiteral("请重新录音");
    static inline const QString kNoRecording = QStringLiteral("您还没有跟读哦");
    static inline const QString kScoringFailed = QStringLiteral("评分失败：");

    explicit ReadAfterTabModel(QObject *parent = nullptr);
    ~ReadAfterTabModel() override;

    void setContainer(platform::Container *container) { container_ = container; }
    void setHooks(ReadAfterTabHooks hooks) { hooks_ = std::move(hooks); }

    qint64 bookId() const { return bookId_; }
    void setBookId(qint64 bookId);
    shared::AppAudioRecorderController *recorder() const;
    void setRecorder(shared::AppAudioRecorderController *recorder);
    shared::QmlAsyncValue state() const { return state_; }
    QVariantList cards() const { return cards_; }
    int wordSize() const;
    int activeWordIndex() const;
    int selectedIndex() const;
    ReadAfterVoiceState voice() const;
    bool recording() const { return phase_ == QLatin1String("recording"); }
    bool preparing() const { return phase_ == QLatin1String("starting"); }
    const ReadAfterTabState *shown() const;
    ReadAfterTabController *controller() const;
    ReadAfterVoiceSession *session() const { return voice_.get(); }

    // The flows, awaitable for tests; none throws.
    QCoro::Task<void> toggleRecordFlow();
    QCoro::Task<void> submitFlow(QString path);
    QCoro::Task<void> playStandardFlow();
    QCoro::Task<void> playMyFlow();
    QCoro::Task<void> changeSelectFlow(int position);
    QCoro::Task<void> showWordFlow(QString word, int card, int index);

    Q_INVOKABLE void retry();
    Q_INVOKABLE void toggleRecord() { toggleRecordFlow(); }
    Q_INVOKABLE void playStandard() { playStandardFlow(); }
    Q_INVOKABLE void playMy() { playMyFlow(); }
    Q_INVOKABLE void changeSelect(int position) { changeSelectFlow(position); }
    Q_INVOKABLE void showWord(const QString &word, int card, int index) { showWordFlow(word, card, index); }
    // The recorder's reports.
    Q_INVOKABLE void recorderPhaseReported(const QString &phase);
    Q_INVOKABLE void recordingAccepted(const QString &path) { submitFlow(path); }
    Q_INVOKABLE void recorderMessage(const QString &text);
    Q_INVOKABLE void recorderInterrupted();
    // Once: the subscription, the voice session, then the audio session.
    Q_INVOKABLE void dispose();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void bookIdChanged();
    void recorderChanged();
    void stateChanged();
    void selectionChanged();
    void voiceChanged();
    void recorderPhaseChanged();

private:
    platform::Container *container() const;
    QQuickItem *tabItem() const { return qobject_cast<QQuickItem *>(parent()); }
    void makeSession();
    void watch();
    void readState();
    void setRecordingFlag(bool active);
    QCoro::Task<void> toggleRecorder();
    QCoro::Task<void> stopForAnotherAction();
    bool selectedInside() const;

    platform::Container *container_ = nullptr;
    ReadAfterTabHooks hooks_;
    qint64 bookId_ = 0;
    bool complete_ = false;
    bool disposed_ = false;
    QPointer<shared::AppAudioRecorderController> recorder_;
    QString phase_ = QStringLiteral("idle");
    bool recordingFlag_ = false;
    platform::Subscription<platform::AsyncValue<ReadAfterTabState>> subscription_;
    shared::QmlAsyncValue state_;
    QVariantList cards_;
    QPointer<shared::SingleLevelSelectionController> selection_;
    QMetaObject::Connection selectionConnection_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audioHost_;
    std::unique_ptr<ReadAfterVoiceSession> voice_;
};

} // namespace movra::features::sentence::ai_speaking_detail
