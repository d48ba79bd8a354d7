/*
 * Creates audio players in two configurations and provides control hooks that do nothing.
 */
#include "vanto_audio/src/scope/vanto_audio_service.h"

namespace movra::vanto_audio {

AudioPlayerService::Ptr VantoAudioService::createPlayerService()
{
    AudioPlayerService::Options options;
    options.handleInterruptions = false;
    options.handleAudioSessionActivation = false;
    return AudioPlayerService::create(std::move(options));
}

AudioPlayerService::Ptr VantoAudioService::createBackgroundPlayerService()
{
    return AudioPlayerService::create();
}

void VantoAudioService::bindControls(Controls) {}

QCoro::Task<void> VantoAudioService::setBackgroundEnabled(bool)
{
    // With no wait in the body, this makes the function a coroutine whose task is already complete
    // when returned.
    co_return;
}

} // namespace movra::vanto_audio
