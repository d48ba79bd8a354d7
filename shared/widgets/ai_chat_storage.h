#pragma once

#include <QString>

#include <optional>

namespace movra::shared {

// The AI chat bar's stored input mode (1 voice, 2 keyboard) under
// "ai_companion_study_audio_status", and the scene conversations' session
// text under "sceneSessionKey". A least form over AppStorage until AI
// spoken practice brings its own storage. Before AppStorage is set up reads
// give none and writes false.
class AiChatStorage
{
public:
    static std::optional<int> audioStatus();
    static bool setAudioStatus(int status);

    static std::optional<QString> sceneSession();
    static bool setSceneSession(const QString &text);
    static bool clearSceneSession();
};

} // namespace movra::shared
