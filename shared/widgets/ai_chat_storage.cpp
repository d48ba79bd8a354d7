#include "shared/widgets/ai_chat_storage.h"

#include "core/storage/app_storage.h"

namespace movra::shared {

namespace {
const QString kAiChatAudioStatusKey = QStringLiteral("ai_companion_study_audio_status");
const QString kSceneSessionKey = QStringLiteral("sceneSessionKey");
} // namespace

std::optional<int> AiChatStorage::audioStatus()
{
    if (!core::AppStorage::isInitialized())
        return std::nullopt;
    const std::optional<qint64> value = core::AppStorage::getInt(kAiChatAudioStatusKey);
    if (!value)
        return std::nullopt;
    return int(*value);
}

bool AiChatStorage::setAudioStatus(int status)
{
    return core::AppStorage::isInitialized() && core::AppStorage::setInt(kAiChatAudioStatusKey, status);
}

std::optional<QString> AiChatStorage::sceneSession()
{
    if (!core::AppStorage::isInitialized())
        return std::nullopt;
    return core::AppStorage::getString(kSceneSessionKey);
}

bool AiChatStorage::setSceneSession(const QString &text)
{
    return core::AppStorage::isInitialized() && core::AppStorage::setString(kSceneSessionKey, text);
}

bool AiChatStorage::clearSceneSession()
{
    return core::AppStorage::isInitialized() && core::AppStorage::remove(kSceneSessionKey);
}

} // namespace movra::shared
