/*
 * Reads and writes a fixed set of AI chat values under string keys, split over two back ends.
 * Preferences pass through small helpers that check AppStorage is initialized before touching it,
 * so an early read gives none and an early write gives false. The credential record passes through
 * coroutines on the secret store, which turn a std::exception from a store operation into a log
 * line. Nothing is cached here, so each read asks the store again.
 */
#include "shared/widgets/ai_chat_storage.h"

#include "core/storage/app_storage.h"
#include "core/storage/secure_token_store.h"

#include <QLoggingCategory>

namespace movra::shared {

namespace {

Q_LOGGING_CATEGORY(lcAiChatStorage, "movra.shared.ai_chat_storage")

const QString kAiChatAudioStatusKey = QStringLiteral("ai_companion_study_audio_status");
// Keys address values that earlier runs may have stored; changing a string leaves the old value
// behind under the old key.
const QString kSceneSessionKey = QStringLiteral("sceneSessionKey");
const QString kChatHistoryKey = QStringLiteral("ai-chat-history");
const QString kDialogueHistoryKey = QStringLiteral("ai-chat-dialogue");
const QString kDialogueExpandKey = QStringLiteral("logo_ai");
const QString kCompanionExpandKey = QStringLiteral("logo_ai_learning");
const QString kReasoningTokenKey = QStringLiteral("huo_shan_reasoning_token");

std::optional<QString> readText(const QString &key)
{
    if (!core::AppStorage::isInitialized())
        return std::nullopt;
    return core::AppStorage::getString(key);
}

bool writeText(const QString &key, const QString &text)
{
    return core::AppStorage::isInitialized() && core::AppStorage::setString(key, text);
}

// Keeps "no value" apart from false, so a caller can pick its own default, as companionExpanded
// does with true.
std::optional<bool> readBool(const QString &key)
{
    if (!core::AppStorage::isInitialized())
        return std::nullopt;
    return core::AppStorage::getBool(key);
}

bool writeBool(const QString &key, bool value)
{
    return core::AppStorage::isInitialized() && core::AppStorage::setBool(key, value);
}

bool removeKey(const QString &key)
{
    return core::AppStorage::isInitialized() && core::AppStorage::remove(key);
}

// The operation completes the sentence: "read" logs "AI credential record read failed:" and then
// the exception text. noquote() stops QDebug from wrapping that text in quotes.
void logSecretFailure(const char *operation, const std::exception &error)
{
    qCWarning(lcAiChatStorage).noquote() << "AI credential record" << operation << "failed:"
                                         << QString::fromUtf8(error.what());
}

} // namespace

std::optional<int> AiChatStorage::audioStatus()
{
    if (!core::AppStorage::isInitialized())
        return std::nullopt;
    // Stored integers come back as 64-bit and are narrowed to int below; setAudioStatus takes an
    // int, so whatever it wrote fits.
    const std::optional<qint64> value = core::AppStorage::getInt(kAiChatAudioStatusKey);
    if (!value)
        return std::nullopt;
    return int(*value);
}

bool AiChatStorage::setAudioStatus(int status)
{
    return core::AppStorage::isInitialized() && core::AppStorage::setInt(kAiChatAudioStatusKey, status);
}

std::optional<QString> AiChatStorage::sceneSession() { return readText(kSceneSessionKey); }
bool AiChatStorage::setSceneSession(const QString &text) { return writeText(kSceneSessionKey, text); }
bool AiChatStorage::clearSceneSession() { return removeKey(kSceneSessionKey); }

std::optional<QString> AiChatStorage::chatHistory() { return readText(kChatHistoryKey); }
bool AiChatStorage::setChatHistory(const QString &text) { return writeText(kChatHistoryKey, text); }

std::optional<QString> AiChatStorage::dialogueHistory() { return readText(kDialogueHistoryKey); }
bool AiChatStorage::setDialogueHistory(const QString &text) { return writeText(kDialogueHistoryKey, text); }
bool AiChatStorage::clearDialogueHistory() { return removeKey(kDialogueHistoryKey); }

std::optional<bool> AiChatStorage::dialogueExpand() { return readBool(kDialogueExpandKey); }
bool AiChatStorage::setDialogueExpand(bool expand) { return writeBool(kDialogueExpandKey, expand); }

// True also while AppStorage is not initialized, because readBool gives none in that case too. Use
// companionExpand when the difference matters.
bool AiChatStorage::companionExpanded() { return readBool(kCompanionExpandKey).value_or(true); }
std::optional<bool> AiChatStorage::companionExpand() { return readBool(kCompanionExpandKey); }
bool AiChatStorage::setCompanionExpanded(bool expanded) { return writeBool(kCompanionExpandKey, expanded); }

// A failed read also ends as none, so a caller cannot tell it from a missing record except through
// the log.
QCoro::Task<std::optional<QString>> AiChatStorage::reasoningToken()
{
    const auto store = core::SecureTokenStore::secretStore();
    try {
        co_return co_await store->read(kReasoningTokenKey);
    } catch (const std::exception &error) {
        logSecretFailure("read", error);
    }
    co_return std::nullopt;
}

// The text is taken by value so that it lives in the coroutine frame while the write is suspended.
// A failed write still completes normally; the caller gets no result to check.
QCoro::Task<void> AiChatStorage::setReasoningToken(QString text)
{
    const auto store = core::SecureTokenStore::secretStore();
    try {
        co_await store->write(kReasoningTokenKey, std::move(text));
    } catch (const std::exception &error) {
        logSecretFailure("write", error);
    }
}

QCoro::Task<void> AiChatStorage::clearReasoningToken()
{
    const auto store = core::SecureTokenStore::secretStore();
    try {
        co_await store->remove(kReasoningTokenKey);
    } catch (const std::exception &error) {
        logSecretFailure("remove", error);
    }
}

} // namespace movra::shared
