#pragma once

// A step's feedback clip: an asset played once at normal speed.

#include "vanto_audio/src/audio/audio_request.h"

#include <QString>

namespace movra::features::wordbook::deep_review {

inline vanto_audio::AudioRequest feedbackRequest(const char *asset)
{
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::AssetAudioSource{QString::fromLatin1(asset)};
    request.purpose = vanto_audio::AudioPurpose::feedback;
    return request;
}

} // namespace movra::features::wordbook::deep_review
