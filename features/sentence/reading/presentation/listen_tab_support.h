#pragma once

// What both listen tabs' models share: the tab's own audio session, the
// background-playback intent with the application's runtime, the playback
// scope above the tab (a pause on every epoch change or loss of play), the
// word taps of which the last within 300 ms acts, the AI switch (2 until
// known), the AI companion's push, and the speed and loop sheets.

#include "platform/async/clock.h"
#include "platform/state/async_value.h"
#include "platform/state/subscription.h"
#include "vanto_audio/src/audio/audio_playback_scope.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::platform {
class Container;
} // namespace movra::platform

namespace movra::vanto_audio {
class AudioSession;
class AudioSessionHost;
class AppAudioRuntime;
} // namespace movra::vanto_audio

namespace movra::features::sentence {

struct ListenTabHooks
{
    // Pushes a location; the app router's when unset.
    std::function<void(const QString &location)> push;
    // A word looked up; WordTapScope's handler when unset.
    std::function<QCoro::Task<void>(const QString &word)> lookUp;
    // The container read for the AI switch; the engine's when unset.
    platform::Container *container = nullptr;
};

class ListenTabSupport
{
public:
    static constexpr int kWordTapMs = 300;

    ListenTabSupport(QObject *owner, QQuickItem *item, ListenTabHooks hooks);
    ~ListenTabSupport();
    ListenTabSupport(const ListenTabSupport &) = delete;
    ListenTabSupport &operator=(const ListenTabSupport &) = delete;

    std::shared_ptr<vanto_audio::AudioSession> audioSession();
    // With the application's runtime above the tab: the tab's playback may
    // go on in the background while `mayContinue` holds.
    template<typename Notifier, typename Signal>
    void registerIntent(Notifier *notifier, Signal changed, std::function<bool()> mayContinue);
    // `pause` on every epoch change of the scope above, or when it may not play.
    void watchScope(std::function<void()> pause);
    bool scopeMayPlay() const;

    // The last tap within kWordTapMs runs `act`.
    void tapWord(std::function<void()> act);
    void cancelWordTap();
    bool wordTapPending() const { return wordTimer_ != 0; }

    // 2 while the switch is not known.
    qint64 aiFlag() const;
    void onAiFlagChanged(std::function<void()> changed) { aiChanged_ = std::move(changed); }
    // What follows `first` (a pause) happens only while this support lives.
    void openAiCompanionAfter(QCoro::Task<void> first, QString sentenceEn);
    void lookUpAfter(std::optional<QCoro::Task<void>> first, QString word);

    // The position of `speed` among the sheet's speeds, exact, else 1.0's.
    static int speedIndexOf(double speed);
    // The sheets; a choice reaches `apply` only while this support lives.
    void showSpeedMenu(double current, std::function<void(double)> apply);
    void showLoopMenu(int current, std::function<void(int)> apply);

    // The tear-down steps, in the order the tabs take them.
    void unregisterIntent();
    void stopWatchingScope();
    void disposeAudio();
    // All of them.
    void dispose();

private:
    void pushAiCompanion(const QString &sentenceEn);
    QCoro::Task<void> runAiCompanion(QCoro::Task<void> first, QString sentenceEn);
    QCoro::Task<void> runLookUp(std::optional<QCoro::Task<void>> first, QString word);
    QCoro::Task<void> runSpeedMenu(double current, std::function<void(double)> apply);
    QCoro::Task<void> runLoopMenu(int current, std::function<void(int)> apply);
    void registerIntentWith(std::function<QMetaObject::Connection(std::function<void()>)> listen,
                            std::function<bool()> mayContinue);
    platform::Container *container() const;

    QPointer<QObject> owner_;
    QPointer<QQuickItem> item_;
    ListenTabHooks hooks_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audioHost_;
    std::shared_ptr<vanto_audio::AppAudioRuntime> intentRuntime_;
    vanto_audio::AudioPlaybackScope::Ptr scope_;
    vanto_audio::AudioPlaybackScope::ListenerId scopeListener_ = 0;
    qint64 seenEpoch_ = 0;
    platform::Clock *wordClock_ = nullptr;
    platform::Clock::TimerId wordTimer_ = 0;
    platform::Subscription<platform::AsyncValue<qint64>> ai_;
    std::function<void()> aiChanged_;
    bool disposed_ = false;
    // Cleared when the support goes, for the waits that outlive it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template<typename Notifier, typename Signal>
void ListenTabSupport::registerIntent(Notifier *notifier, Signal changed, std::function<bool()> mayContinue)
{
    registerIntentWith(
        [notifier, changed](std::function<void()> sync) { return QObject::connect(notifier, changed, sync); },
        std::move(mayContinue));
}

} // namespace movra::features::sentence
