/*
 * Keeps one looping asset on a player and remembers which one started, so a repeated request
 * resumes it instead of loading it again. Pausing keeps that memory, while stopping and disposing
 * clear it before they wait. Each coroutine holds its own reference to the player across its
 * waits.
 */
#include "vanto_audio/src/scope/background_audio_session.h"

#include "vanto_audio/src/scope/vanto_audio_service.h"

namespace movra::vanto_audio {

BackgroundAudioSession::BackgroundAudioSession(AudioPlayerService::Ptr player)
    : player_(player ? std::move(player) : VantoAudioService::createBackgroundPlayerService())
{}

QCoro::Task<void> BackgroundAudioSession::playLoopingAsset(QString assetPath, double volume)
{
    AudioPlayerService::Ptr player = player_;
    if (loaded_ == assetPath) {
        // Not awaited, and failures are dropped. The player is a parameter, not a capture, because
        // the coroutine frame copies parameters, while captures would end with the lambda object.
        auto resume = [](AudioPlayerService::Ptr p) -> QCoro::Task<void> {
            try {
                co_await p->play();
            } catch (...) {
            }
        };
        resume(player);
        co_return;
    }
    co_await player->setVolume(volume);
    AudioRequest request{AssetAudioSource{assetPath}, AudioPurpose::feedback};
    request.loop = true;
    request.speed = 1.0;
    const AudioPlaybackHandle handle = player->start(request);
    const AudioStartResult started = co_await handle.startResult.wait();
    // Set only after a confirmed start, so a failed first attempt is loaded in full next time.
    if (started == AudioStartResult::started)
        loaded_ = assetPath;
}

QCoro::Task<void> BackgroundAudioSession::pause()
{
    AudioPlayerService::Ptr player = player_;
    co_await player->pause();
}

QCoro::Task<void> BackgroundAudioSession::stop()
{
    loaded_.reset();
    AudioPlayerService::Ptr player = player_;
    co_await player->stop();
}

QCoro::Task<void> BackgroundAudioSession::dispose()
{
    loaded_.reset();
    AudioPlayerService::Ptr player = player_;
    co_await player->dispose();
}

bool BackgroundAudioSession::isPlaying() const
{
    return player_->isPlaying();
}

} // namespace movra::vanto_audio
