#pragma once

namespace movra::vanto_audio {

// What a pronunciation session is sounding.
enum class PronunciationPlayback { none, standard, word, recording, feedback };

} // namespace movra::vanto_audio
