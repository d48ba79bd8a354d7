#pragma once

#include <optional>

namespace movra::shared {

// The AI chat bar's stored input mode (1 voice, 2 keyboard) under
// "ai_companion_study_audio_status". A least form over AppStorage until AI
// spoken practice brings its own storage.
class AiChatStorage
{
public:
    static std::optional<int> audioStatus();
    static bool setAudioStatus(int status);
};

} // namespace movra::shared
