#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::shared {

// The named keys of the AI conversations. Preference keys live in
// AppStorage: before it is set up reads give none and writes false. The
// language-model credential record lives in the secret store: a failing
// store is logged (never the record), reads then give none.
class AiChatStorage
{
public:
    // "ai_companion_study_audio_status": the chat bar's input mode (1 voice,
    // 2 keyboard).
    static std::optional<int> audioStatus();
    static bool setAudioStatus(int status);

    // "sceneSessionKey": the scene conversations' sessions.
    static std::optional<QString> sceneSession();
    static bool setSceneSession(const QString &text);
    static bool clearSceneSession();

    // "ai-chat-history": the free talk's histories by scene.
    static std::optional<QString> chatHistory();
    static bool setChatHistory(const QString &text);

    // "ai-chat-dialogue": the role-play dialogue's history.
    static std::optional<QString> dialogueHistory();
    static bool setDialogueHistory(const QString &text);
    static bool clearDialogueHistory();

    // "logo_ai": the dialogue's character area; none when never set.
    static std::optional<bool> dialogueExpand();
    static bool setDialogueExpand(bool expand);

    // "logo_ai_learning": the companions' character area. companionExpanded
    // reads true when never set, companionExpand none.
    static bool companionExpanded();
    static std::optional<bool> companionExpand();
    static bool setCompanionExpanded(bool expanded);

    // "huo_shan_reasoning_token" in the secret store: the credential record.
    static QCoro::Task<std::optional<QString>> reasoningToken();
    static QCoro::Task<void> setReasoningToken(QString text);
    static QCoro::Task<void> clearReasoningToken();
};

} // namespace movra::shared
