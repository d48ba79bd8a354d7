/*
 * Plays the looping game track through a session and tells the runtime whether the music is
 * wanted. Each start() that goes ahead takes a number from generation_ and compares it once its
 * play call has returned, to learn whether a later call has decided otherwise; pause() and stop()
 * raise the counter through unwant(). Objects must be held by a shared pointer, which the
 * coroutines take to stay alive while suspended.
 */
#include "features/game/presentation/pk_background_music.h"

#include "vanto_audio/src/scope/app_audio_runtime.h"

namespace movra::features::game {

using vanto_audio::BackgroundAudioSession;

std::shared_ptr<PkBackgroundMusic> PkBackgroundMusic::create(std::shared_ptr<vanto_audio::AudioRuntime> runtime,
                                                             vanto_audio::AudioPlaybackScope::Ptr scope,
                                                             vanto_audio::AudioPlayerService::Ptr player)
{
    auto music = std::make_shared<PkBackgroundMusic>(Private{}, std::move(runtime), std::move(scope), std::move(player));
    if (music->scope_) {
        std::weak_ptr<PkBackgroundMusic> weak = music;
        // Added after construction, because a constructor cannot obtain a weak pointer to its own
        // object. Being weak, it does not let the scope keep the music alive.
        music->listener_ = music->scope_->addListener([weak] {
            if (auto self = weak.lock())
                self->onScopeChanged();
        });
    }
    return music;
}

PkBackgroundMusic::PkBackgroundMusic(Private, std::shared_ptr<vanto_audio::AudioRuntime> runtime,
                                     vanto_audio::AudioPlaybackScope::Ptr scope,
                                     vanto_audio::AudioPlayerService::Ptr player)
    : session_(std::move(player)),
      runtime_(std::dynamic_pointer_cast<vanto_audio::AppAudioRuntime>(std::move(runtime))),
      scope_(std::move(scope))
{}

PkBackgroundMusic::~PkBackgroundMusic()
{
    if (scope_ && listener_)
        scope_->removeListener(listener_);
    // After a pause or stop active_ is false and the runtime has been told already.
    if (active_)
        syncService(false);
}

QCoro::Task<void> PkBackgroundMusic::start()
{
    if (disposed_ || (scope_ && !scope_->canPlay()))
        co_return;
    auto self = shared_from_this();
    const int mine = ++generation_;
    active_ = true;
    syncService(true);
    bool failed = false;
    try {
        co_await session_.playLoopingAsset(QString::fromLatin1(BackgroundAudioSession::kGameMusicAsset), kVolume);
    } catch (...) {
        // C++ allows no co_await inside a handler, so the failure is noted here and stop() is
        // awaited below.
        failed = true;
    }
    if (disposed_)
        co_return;
    // If this start took 1, a pause() raised the count to 2 and another start() to 3, active_ is
    // set and the music is left alone. With only the pause() in between, active_ is false and
    // whatever still plays is stopped.
    if (generation_ != mine) {
        // A later call decides; only music it no longer wants is silenced.
        if (!active_ && session_.isPlaying())
            co_await stop();
        co_return;
    }
    // The scope may have been covered while the asset loaded, and a play call can return without
    // anything playing; stop() then also clears active_ and unregisters.
    if (failed || !session_.isPlaying() || (scope_ && !scope_->canPlay()))
        co_await stop();
}

QCoro::Task<void> PkBackgroundMusic::pause()
{
    if (!unwant())
        co_return;
    auto self = shared_from_this();
    co_await session_.pause();
}

QCoro::Task<void> PkBackgroundMusic::stop()
{
    if (!unwant())
        co_return;
    auto self = shared_from_this();
    co_await session_.stop();
}

QCoro::Task<void> PkBackgroundMusic::dispose()
{
    if (disposed_)
        co_return;
    auto self = shared_from_this();
    // Has to come before disposed_ is set: afterwards unwant() returns early and the runtime would
    // not be told.
    unwant();
    disposed_ = true;
    if (scope_ && listener_) {
        scope_->removeListener(listener_);
        listener_ = 0;
    }
    co_await session_.dispose();
}

bool PkBackgroundMusic::unwant()
{
    if (disposed_)
        return false;
    ++generation_;
    active_ = false;
    syncService(false);
    return true;
}

void PkBackgroundMusic::onScopeChanged()
{
    if (disposed_ || !scope_ || scope_->canPlay())
        return;
    // The pointer is a parameter and not a capture, so it is copied into the coroutine frame and
    // outlives the lambda. Nobody awaits this task, so its exceptions end here.
    auto run = [](std::shared_ptr<PkBackgroundMusic> self) -> QCoro::Task<void> {
        try {
            co_await self->stop();
        } catch (...) {
        }
    };
    run(shared_from_this());
}

void PkBackgroundMusic::syncService(bool on)
{
    if (scope_ && runtime_)
        runtime_->setExternalPlayback(this, on, scope_);
}

} // namespace movra::features::game
