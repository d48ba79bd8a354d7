/*
 * Runs the services a listening tab needs around its player: audio session, background intent,
 * scope watching, delayed word taps and the menus or pages that follow a tap. Callers pass what to
 * do as callbacks; the waits are coroutines that are started and let go, and each checks after its
 * wait that the object still lives before it acts. Hooks take precedence over the app's container,
 * router and word handler. Tear-down is split into steps so that a tab can dispose its player
 * between them.
 */
#include "features/sentence/reading/presentation/listen_tab_support.h"

#include "core/network/api/api_all_config_repository.h"
#include "shared/widgets/sentences/word_tap_handler.h"
#include "shared/widgets/sheets/selection_sheets.h"

#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"
#include "router/sentence_params.h"
#include "vanto_audio/src/audio/audio_session.h"
#include "vanto_audio/src/scope/app_audio_runtime.h"
#include "vanto_audio/src/scope/audio_scope_host.h"
#include "vanto_audio/src/scope/audio_session_host.h"

namespace movra::features::sentence {

ListenTabSupport::ListenTabSupport(QObject *owner, QQuickItem *item, ListenTabHooks hooks)
    : owner_(owner), item_(item), hooks_(std::move(hooks)),
      audioHost_(std::make_unique<vanto_audio::AudioSessionHost>(item))
{
    // Without a container there is no subscription and aiFlag() stays at 2. The callback is set
    // only after construction, hence the check for an empty one.
    if (platform::Container *scope = container()) {
        ai_ = scope->listen(core::judgeShowAiServiceProvider, [this](const platform::AsyncValue<qint64> &) {
            if (aiChanged_)
                aiChanged_();
        });
    }
}

// Clears the flag before the rest, since suspended coroutines hold their own copy and must not
// read members afterwards.
ListenTabSupport::~ListenTabSupport()
{
    *alive_ = false;
    dispose();
}

platform::Container *ListenTabSupport::container() const
{
    if (hooks_.container)
        return hooks_.container;
    return owner_ ? platform::EngineContainer::of(owner_.data()) : nullptr;
}

std::shared_ptr<vanto_audio::AudioSession> ListenTabSupport::audioSession()
{
    return audioHost_->audioSession();
}

void ListenTabSupport::registerIntentWith(std::function<QMetaObject::Connection(std::function<void()>)> listen,
                                          std::function<bool()> mayContinue)
{
    // A runtime of another kind casts to null, and the tab then has no background intent.
    intentRuntime_ = std::dynamic_pointer_cast<vanto_audio::AppAudioRuntime>(
        vanto_audio::AudioScopeHost::maybeRuntime(item_.data()));
    if (!intentRuntime_)
        return;
    intentRuntime_->registerPlaybackIntent(this, audioSession()->scope(), std::move(listen), std::move(mayContinue));
}

void ListenTabSupport::watchScope(std::function<void()> pause)
{
    scope_ = vanto_audio::AudioScopeHost::maybeRead(item_.data());
    if (!scope_)
        return;
    // Baseline for the listener: from epoch 4, a notice with 5 pauses and stores 5; a further
    // notice at 5 pauses only if the scope may not play.
    seenEpoch_ = scope_->epoch();
    scopeListener_ = scope_->addListener([this, pause = std::move(pause)] {
        if (disposed_ || !scope_)
            return;
        const bool moved = scope_->epoch() != seenEpoch_;
        seenEpoch_ = scope_->epoch();
        if (moved || !scope_->canPlay())
            pause();
    });
}

bool ListenTabSupport::scopeMayPlay() const
{
    return !scope_ || scope_->canPlay();
}

void ListenTabSupport::tapWord(std::function<void()> act)
{
    // Restarts the wait: taps at 0 and 200 ms leave only the second, which acts at 500 ms. The
    // clock is remembered so that the timer is stopped on the one that started it.
    cancelWordTap();
    if (disposed_)
        return;
    wordClock_ = &platform::Clock::instance();
    wordTimer_ = wordClock_->startTimer(platform::Millis(kWordTapMs), [this, act = std::move(act)] {
        // Cleared before act, which may itself start a new wait whose id must not be overwritten.
        wordTimer_ = 0;
        wordClock_ = nullptr;
        if (!disposed_)
            act();
    });
}

void ListenTabSupport::cancelWordTap()
{
    if (wordTimer_ != 0)
        platform::Clock::stopTimerOn(wordClock_, wordTimer_);
    wordTimer_ = 0;
    wordClock_ = nullptr;
}

qint64 ListenTabSupport::aiFlag() const
{
    if (!ai_.isActive())
        return 2;
    const qint64 *value = ai_.read().valueOrNull();
    return value ? *value : 2;
}

void ListenTabSupport::pushAiCompanion(const QString &sentenceEn)
{
    router::AiCompanionSentenceParams params;
    params.sentence = sentenceEn;
    const QString location = params.toLocation(router::AiCompanionSentenceParams::path());
    if (hooks_.push) {
        hooks_.push(location);
        return;
    }
    platform::Container *scope = container();
    const std::shared_ptr<platform::Router> router = scope ? scope->read(router::appRouterProvider) : nullptr;
    if (router)
        router::navigate(*router, router::NavMode::push, location);
}

void ListenTabSupport::openAiCompanionAfter(QCoro::Task<void> first, QString sentenceEn)
{
    // A QCoro task starts at once and goes on when its handle is dropped, so nothing has to hold
    // it.
    [[maybe_unused]] auto opening = runAiCompanion(std::move(first), std::move(sentenceEn));
}

QCoro::Task<void> ListenTabSupport::runAiCompanion(QCoro::Task<void> first, QString sentenceEn)
{
    const std::shared_ptr<bool> alive = alive_;
    co_await std::move(first);
    // The flag is tested first: once it is false, disposed_ belongs to a destroyed object.
    if (*alive && !disposed_)
        pushAiCompanion(sentenceEn);
}

void ListenTabSupport::lookUpAfter(std::optional<QCoro::Task<void>> first, QString word)
{
    [[maybe_unused]] auto looking = runLookUp(std::move(first), std::move(word));
}

QCoro::Task<void> ListenTabSupport::runLookUp(std::optional<QCoro::Task<void>> first, QString word)
{
    const std::shared_ptr<bool> alive = alive_;
    if (first)
        co_await std::move(*first);
    if (!*alive || disposed_)
        co_return;
    if (hooks_.lookUp) {
        co_await hooks_.lookUp(word);
        co_return;
    }
    const shared::WordTapHandler handler = shared::WordTapScope::currentHandler();
    co_await handler(owner_.data(), word);
}

int ListenTabSupport::speedIndexOf(double speed)
{
    const int index = int(shared::SpeedSelectSheet::speeds().indexOf(speed));
    // A speed not in the list has index -1 and selects entry 2.
    return index < 0 ? 2 : index;
}

void ListenTabSupport::showSpeedMenu(double current, std::function<void(double)> apply)
{
    [[maybe_unused]] auto showing = runSpeedMenu(current, std::move(apply));
}

QCoro::Task<void> ListenTabSupport::runSpeedMenu(double current, std::function<void(double)> apply)
{
    const std::shared_ptr<bool> alive = alive_;
    std::optional<int> chosen;
    try {
        chosen = co_await shared::SpeedSelectSheet::show(speedIndexOf(current));
    } catch (...) {
        co_return;
    }
    const QList<double> speeds = shared::SpeedSelectSheet::speeds();
    // The sheet returns a position, checked against the list before use: with five speeds, 5 is
    // refused.
    if (*alive && !disposed_ && chosen && *chosen >= 0 && *chosen < speeds.size())
        apply(speeds.at(*chosen));
}

void ListenTabSupport::showLoopMenu(int current, std::function<void(int)> apply)
{
    [[maybe_unused]] auto showing = runLoopMenu(current, std::move(apply));
}

QCoro::Task<void> ListenTabSupport::runLoopMenu(int current, std::function<void(int)> apply)
{
    const std::shared_ptr<bool> alive = alive_;
    std::optional<int> chosen;
    try {
        chosen = co_await shared::LoopSelectSheet::show(current);
    } catch (...) {
        co_return;
    }
    // The loop sheet's value goes to apply as it is, with no list lookup; no choice leaves the
    // loop unchanged.
    if (*alive && !disposed_ && chosen)
        apply(*chosen);
}

void ListenTabSupport::unregisterIntent()
{
    if (intentRuntime_)
        intentRuntime_->unregisterPlaybackIntent(this);
    // Dropping the pointer makes a repeated call do nothing; the course-text model unregisters
    // first and dispose() comes by here again.
    intentRuntime_.reset();
}

void ListenTabSupport::stopWatchingScope()
{
    // The listener captures this, so it has to come off before the support is destroyed.
    if (scope_ && scopeListener_ != 0)
        scope_->removeListener(scopeListener_);
    scopeListener_ = 0;
    scope_.reset();
}

void ListenTabSupport::disposeAudio()
{
    disposed_ = true;
    cancelWordTap();
    ai_ = {};
    audioHost_->dispose();
}

void ListenTabSupport::dispose()
{
    unregisterIntent();
    stopWatchingScope();
    disposeAudio();
}

} // namespace movra::features::sentence
