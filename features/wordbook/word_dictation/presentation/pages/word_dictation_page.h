#pragma once

// What the page of "/wordbook/dictation" binds to and calls. It watches the
// dictation's controller for the route's parameters and the pronunciation
// type, owns the playback session on the page's audio session and feeds it
// every controller state, shows the completion dialog when the controller
// asks for it, opens the settings on a stopped session and toasts collect
// results. The container is the engine's container unless one is
// set; the sounds come from the audio scope above the page's item.

#include "features/wordbook/word_dictation/presentation/providers/word_dictation_controller.h"
#include "features/wordbook/word_dictation/presentation/voice/word_dictation_playback_session.h"

#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "router/wordbook_params.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::vanto_audio {
class AudioSessionHost;
}

namespace movra::features::wordbook::word_dictation {

// The settings form for QML: { syllable, automatic, interval, times }.
QVariantMap dictationFormMap(const DictationForm &form);
// `form` with the field `key` set to `value`; none for an unknown key or a
// value of the wrong kind.
std::optional<DictationForm> dictationFormWith(const DictationForm &form, const QString &key, const QVariant &value);

class WordDictationPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WordDictationPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // A router::WordDictationParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    // "loading", "error", "empty" or "content".
    Q_PROPERTY(QString body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // The controller's fields for the views (see the source).
    Q_PROPERTY(QVariantMap view READ view NOTIFY stateChanged)
    // The settings: the state's, the defaults without data.
    Q_PROPERTY(QVariantMap form READ form NOTIFY stateChanged)
    // The playback session's fields and its current word (see the source).
    Q_PROPERTY(QVariantMap playback READ playback NOTIFY playbackChanged)

public:
    static constexpr const char *kCollected = "已收藏";
    static constexpr const char *kUncollected = "取消收藏";
    static constexpr const char *kNoCheckWords = "暂无可检查的单词";
    static constexpr const char *kRecognizing = "正在识别中";
    static constexpr const char *kCheckFailed = "识别失败，请重试";
    static constexpr const char *kCheckResultPath = "/wordbook/select-result";

    explicit WordDictationPage(QObject *parent = nullptr);
    ~WordDictationPage() override;

    static QCoro::Task<void> push(platform::Router &router, const router::WordDictationParams &params);

    // Before the component completes (tests); else the engine's context.
    void setContainer(platform::Container *container) { container_ = container; }
    void setParams(const router::WordDictationParams &params) { params_ = params; }
    // Before the component completes (tests): the prompts' host.
    void setStaticResourceBaseUrl(QString host) { staticHost_ = std::move(host); }

    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    QString body() const;
    QString errorMessage() const;
    QVariantMap view() const { return view_; }
    QVariantMap form() const;
    QVariantMap playback() const { return playbackView_; }

    WordDictationController *controller() const;
    WordDictationPlaybackSession *session() const { return playback_.get(); }
    std::optional<WordDictationState> shownState() const;

    Q_INVOKABLE void play();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    Q_INVOKABLE void replay();
    Q_INVOKABLE void selectWord(int index);
    Q_INVOKABLE void changeSound(int index);
    Q_INVOKABLE void showWord();
    Q_INVOKABLE void hideWord();
    Q_INVOKABLE void collect();
    QCoro::Task<void> collectNow();
    Q_INVOKABLE void showSettings();
    QCoro::Task<void> showSettingsNow();
    // A settings sheet's change: the shown form with `key` set to `value`.
    Q_INVOKABLE void setFormValue(const QString &key, const QVariant &value);
    Q_INVOKABLE void retry();
    // The completion dialog's photo check: a photo, then the check under the
    // loading overlay; a photo the bot read replaces the page with the check
    // result, anything else is toasted and the dialog stays.
    QCoro::Task<void> startPhotoCheck(std::function<void()> removeDialog);
    // Once: both subscriptions, the session, then the page's audio host.
    Q_INVOKABLE void dispose();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void stateChanged();
    void playbackChanged();

private:
    platform::Container *container() const;
    QQuickItem *pageItem() const;
    void start();
    void businessStateChanged(const platform::AsyncValue<WordDictationState> &value);
    void playbackPublished();
    QCoro::Task<void> showCompleteDialog();
    // Starts a session operation without waiting for it.
    void run(QCoro::Task<void> (WordDictationPlaybackSession::*operation)());

    platform::Container *container_ = nullptr;
    router::WordDictationParams params_;
    std::optional<QString> staticHost_;
    platform::Subscription<platform::AsyncValue<WordDictationState>> stateSubscription_;
    platform::Subscription<WordAudioType> audioTypeSubscription_;
    platform::AsyncValue<WordDictationState> state_ = platform::AsyncValue<WordDictationState>::loading();
    QVariantMap view_;
    QVariantMap playbackView_;
    bool dialogShown_ = false;
    bool photoChecking_ = false;
    std::unique_ptr<vanto_audio::AudioSessionHost> audioHost_;
    std::unique_ptr<WordDictationPlaybackSession> playback_;
    bool started_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook::word_dictation
