// AudioRuntime's player replacement: a stop with a limit, a player whose
// stop fails retired for a new one, one replacement at a time, and the old
// player disposed with a limit.

#include "vanto_audio/src/audio/audio_runtime.h"

#include "platform/async/async.h"
#include "vanto_audio/src/log/audio_log.h"

namespace movra::vanto_audio {

platform::SharedFuture<void> AudioRuntime::stopPlayerShared()
{
    return platform::SharedFuture<void>(stopPlayer(shared_from_this()));
}

QCoro::Task<void> AudioRuntime::stopPlayer(Ptr self)
{
    AudioPlayerService::Ptr noted = self->player_;
    std::exception_ptr failure;
    try {
        co_await platform::withTimeout(noted->stop(), kPlayerStopLimit);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    AudioLog::debugLazy([&] { return QStringLiteral("Audio stop failed; retiring player: ") + describeError(failure); });
    if (self->player_ == noted)
        co_await self->retireStuckPlayer();
}

QCoro::Task<void> AudioRuntime::retireStuckPlayer()
{
    // Interrupting every session here would also end the request that
    // waits for this stop, and tell its page that it was stopped.
    const auto sessions = sessions_;
    for (const auto &[owner, session] : sessions) {
        if (session->started_)
            session->interrupt(true, AudioTaskEnd::cancelled);
    }
    return replacePlayer();
}

QCoro::Task<void> AudioRuntime::replacePlayer()
{
    if (pendingReplacement_)
        return pendingReplacement_->get();
    platform::SharedFuture<void> replacement(runReplacement(shared_from_this()));
    if (!replacement.isFinished())
        pendingReplacement_ = replacement;
    return replacement.get();
}

QCoro::Task<void> AudioRuntime::runReplacement(Ptr self)
{
    AudioPlayerService::Ptr old = self->player_;
    disconnect(self->positionBinding_);
    disconnect(self->durationBinding_);
    self->player_ = self->playerFactory_();
    self->bindPlayer();
    self->needsPlayerReset_ = false;
    co_await retirePlayer(old);
    self->pendingReplacement_.reset();
}

QCoro::Task<void> AudioRuntime::retirePlayer(AudioPlayerService::Ptr player)
{
    std::exception_ptr failure;
    try {
        co_await platform::withTimeout(player->dispose(), kPlayerRetireLimit);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        AudioLog::debugLazy(
            [&] { return QStringLiteral("Retired audio player cleanup failed: ") + describeError(failure); });
}

} // namespace movra::vanto_audio
