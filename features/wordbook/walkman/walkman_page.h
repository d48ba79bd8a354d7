#pragma once

// What the page of "/wordbook/walkman" binds to and calls. Opening: the
// controller of the route's parameters, the player on the page's audio
// session, a playback intent when the application's audio runtime is above
// the page, then the controller's state, delivered at once (data configures
// the player, anything else empties its playlist). Nothing plays until a
// control asks. The word meaning and the settings stop the player first and
// never resume it. The container is the engine's unless one is set; the
// sounds come from the audio scope above the page's item.

#include "features/wordbook/walkman/walkman_controller.h"
#include "features/wordbook/walkman/walkman_playback_session.h"

#include "platform/state/subscription.h"
#include "router/wordbook_params.h"
#include "shared/widgets/qml_async_value.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::platform {
class Container;
}

namespace movra::vanto_audio {
class AppAudioRuntime;
class AudioSessionHost;
} // namespace movra::vanto_audio

namespace movra::features::wordbook::walkman {

// The settings for QML: { follow, syllable, chinese, letter, img, times,
// interval }.
QVariantMap walkmanOptionMap(const WalkmanOption &option);
// `option` with the field `key` set to `value`; none for an unknown key or
// a value of the wrong kind.
std::optional<WalkmanOption> walkmanOptionWith(const WalkmanOption &option, const QString &key, const QVariant &value);
// The player's state as the views read it (see the source).
QVariantMap walkmanPlaybackMap(const WalkmanPlaybackState &state);

class WalkmanPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WalkmanPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // A router::WalkmanParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    // The controller's state; its value { count, eyesShow, words: [{ name, id }] }.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    // With data: the list is shown (the refresh after an error shows none).
    Q_PROPERTY(bool hasData READ hasData NOTIFY stateChanged)
    // "3/20" with data, else "--/--".
    Q_PROPERTY(QString positionText READ positionText NOTIFY positionChanged)
    // The settings: the state's, the defaults without data.
    Q_PROPERTY(QVariantMap option READ option NOTIFY optionChanged)
    Q_PROPERTY(QVariantMap playback READ playback NOTIFY playbackChanged)

public:
    explicit WalkmanPage(QObject *parent = nullptr);
    ~WalkmanPage() override;

    // Before the component completes (tests); else the engine's container.
    void setContainer(platform::Container *container) { container_ = container; }
    void setParams(const router::WalkmanParams &params) { params_ = params; }

    QVariant routeParams() const { return QVariant::fromValue(params_); }
    void setRouteParams(const QVariant &params);
    shared::QmlAsyncValue state() const { return state_; }
    bool hasData() const { return shownState() != nullptr; }
    QString positionText() const;
    QVariantMap option() const { return walkmanOptionMap(option_); }
    QVariantMap playback() const { return playbackView_; }

    WalkmanPlaybackSession *player() const { return player_.get(); }
    WalkmanController *controller() const;
    bool isDisposed() const { return disposed_; }

    Q_INVOKABLE void play();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    Q_INVOKABLE void selectIndex(int index);
    Q_INVOKABLE void setRepeatCount(int choice);
    Q_INVOKABLE void playWord();
    Q_INVOKABLE void playSentence();
    Q_INVOKABLE void setEyesShow(bool shown);
    Q_INVOKABLE void showWordMeaning(const QString &word);
    QCoro::Task<void> showWordMeaningNow(QString word);
    Q_INVOKABLE void showSettings();
    QCoro::Task<void> showSettingsNow();
    // A settings change: the shown option with `key` set to `value`, stored
    // at once.
    Q_INVOKABLE void setOptionValue(const QString &key, const QVariant &value);
    Q_INVOKABLE void retry();
    // Once: the subscription, the intent, the player, then the page's audio.
    Q_INVOKABLE void dispose();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void stateChanged();
    void positionChanged();
    void optionChanged();
    void playbackChanged();

private:
    platform::Container *container() const;
    QQuickItem *pageItem() const;
    const WalkmanState *shownState() const;
    void start();
    void businessStateChanged(const platform::AsyncValue<WalkmanState> &value);
    void playbackPublished();
    // Starts a player operation without waiting for it.
    void run(QCoro::Task<void> (WalkmanPlaybackSession::*operation)());

    platform::Container *container_ = nullptr;
    router::WalkmanParams params_;
    platform::Subscription<platform::AsyncValue<WalkmanState>> stateSubscription_;
    platform::AsyncValue<WalkmanState> business_ = platform::AsyncValue<WalkmanState>::loading();
    shared::QmlAsyncValue state_;
    WalkmanOption option_;
    QVariantMap playbackView_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audioHost_;
    std::unique_ptr<WalkmanPlaybackSession> player_;
    std::shared_ptr<vanto_audio::AppAudioRuntime> intentRuntime_;
    bool started_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook::walkman
