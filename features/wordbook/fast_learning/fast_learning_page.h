#pragma once

// What the page of "/wordbook/fast-learning" binds to and calls. It watches
// the session's controller for the route's parameters, owns the page's
// audio session (all word sound of the page), sends the pending progress
// whenever the page is left, covered or the application leaves the
// foreground (each send tracked so that quitting waits for it), and runs
// the completion once: sound stopped, hand-over stored, progress sent, the
// page replaced by the summary. The container is the engine's container unless one is set.

#include "features/wordbook/fast_learning/fast_learning_controller.h"

#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "router/wordbook_params.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace movra::platform {
class Container;
}

namespace movra::vanto_audio {
class AudioSession;
class AudioSessionHost;
} // namespace movra::vanto_audio

namespace movra::features::wordbook::fast_learning {

// The learn step's session key: a new word or content revision starts a
// fresh learn view.
QString fastLearningSessionKey(qint64 bookId, const std::optional<WordLearningState> &detail);

class FastLearningPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FastLearningPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // A router::FastLearningParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    // "loading", "error" (the controller failed), "message" (a failed list
    // without cards), "empty" or "content".
    Q_PROPERTY(QString body READ body NOTIFY stateChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QVariant loadError READ loadError NOTIFY stateChanged)
    // The shown state's fields for the views (see viewOf()).
    Q_PROPERTY(QVariantMap view READ view NOTIFY stateChanged)
    Q_PROPERTY(bool planBackground READ planBackground NOTIFY routeParamsChanged)
    // 0 British, 1 American; follows the setting.
    Q_PROPERTY(int audioType READ audioType NOTIFY audioTypeChanged)
    // QObject type AudioSession: the page's session.
    Q_PROPERTY(QObject *audioSession READ audioSessionObject NOTIFY audioSessionChanged)
    Q_PROPERTY(bool completing READ completing NOTIFY completingChanged)

public:
    explicit FastLearningPage(QObject *parent = nullptr);
    ~FastLearningPage() override;

    static QCoro::Task<void> push(platform::Router &router, const router::FastLearningParams &params);

    // Before the component completes (tests); else the engine's context.
    void setContainer(platform::Container *container) { container_ = container; }
    void setParams(const router::FastLearningParams &params) { params_ = params; }

    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    QString body() const;
    bool hasData() const;
    QString errorMessage() const;
    QVariant loadError() const;
    QVariantMap view() const { return view_; }
    bool planBackground() const;
    int audioType() const { return audioType_; }
    bool completing() const { return completing_; }

    FastLearningController *controller() const;
    std::optional<FastLearningState> shownState() const;
    std::shared_ptr<vanto_audio::AudioSession> audioSession() const;

    Q_INVOKABLE void know();
    Q_INVOKABLE void dontKnow();
    Q_INVOKABLE void misremember();
    Q_INVOKABLE void next();
    Q_INVOKABLE void selectWord(int index);
    Q_INVOKABLE void setDrawerOpen(bool open);
    Q_INVOKABLE void collect();
    Q_INVOKABLE void master();
    Q_INVOKABLE void openElaboration();
    Q_INVOKABLE void spell();
    Q_INVOKABLE void complete();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void retryDetail();
    Q_INVOKABLE void selectStudyMode(int mode);
    Q_INVOKABLE void toggleSentenceMode();
    Q_INVOKABLE void showSettings();
    Q_INVOKABLE void setShowImage(bool show);
    Q_INVOKABLE void setShowVideo(bool show);
    // The bar's back: progress sent, then the route popped.
    Q_INVOKABLE void back();
    Q_INVOKABLE void flushProgress();
    // Once: progress sent, the sound stopped, the audio host released.
    Q_INVOKABLE void dispose();

    // The flows the invokables start, to await in tests.
    QCoro::Task<void> answer(qint64 isKnow);
    QCoro::Task<void> completeNow();
    QCoro::Task<void> spellNow();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void stateChanged();
    void audioTypeChanged();
    void audioSessionChanged();
    void completingChanged();

private:
    platform::Container *container() const;
    QQuickItem *pageItem() const;
    QObject *audioSessionObject() const;
    void start();
    void stateArrived(const platform::AsyncValue<FastLearningState> &value);
    QCoro::Task<void> stopAudio();
    static QVariantMap viewOf(const FastLearningState &state);

    platform::Container *container_ = nullptr;
    router::FastLearningParams params_;
    platform::Subscription<platform::AsyncValue<FastLearningState>> subscription_;
    platform::AsyncValue<FastLearningState> state_ = platform::AsyncValue<FastLearningState>::loading();
    QVariantMap view_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audioHost_;
    QMetaObject::Connection lifecycleConnection_;
    platform::Subscription<WordAudioType> audioTypeSubscription_;
    int audioType_ = 0;
    bool completing_ = false;
    bool started_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook::fast_learning
