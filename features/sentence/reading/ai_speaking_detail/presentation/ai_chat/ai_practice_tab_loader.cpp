/*
 * Keeps the session id of each scene in one JSON list held as text by AiChatStorage, and builds
 * the request body from it. Each call reads and parses the stored text afresh, so no state lives
 * here and a write is seen by the next read. The stored id decides the shape of a request: with a
 * usable one only the newest prompt is sent, without one a cut of the conversation goes along.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_loader.h"

#include "shared/widgets/ai_chat_storage.h"

#include "platform/async/clock.h"
#include "platform/json/json_parse.h"

#include <QRegularExpression>

namespace movra::features::sentence::ai_speaking_detail {

namespace {

using platform::Json;

// The stored list when it is a JSON list of objects; none otherwise.
std::optional<Json> storedSessions()
{
    const std::optional<QString> text = shared::AiChatStorage::sceneSession();
    if (!text || text->isEmpty())
        return std::nullopt;
    std::optional<Json> list = platform::tryParseJson(text->toStdString());
    if (!list || !list->is_array())
        return std::nullopt;
    // A single entry that is not an object rejects the whole list, so addSessionId then starts
    // from an empty array and the other scenes' ids go with it.
    for (const Json &entry : *list)
        if (!entry.is_object())
            return std::nullopt;
    return list;
}

// The scene id is compared as text, so an entry holding it as a JSON number does not match. The
// object check is needed because removeSession passes in entries it has not checked.
bool isSceneEntry(const Json &entry, const std::string &scene)
{
    if (!entry.is_object())
        return false;
    const auto found = entry.find("sceneId");
    return found != entry.end() && found->is_string() && found->get<std::string>() == scene;
}

Json messageOf(const AiPracticeMessage &message)
{
    return Json{{"role", shared::chatRoleName(message.role).toStdString()}, {"content", message.content.toStdString()}};
}

} // namespace

void AiPracticeTabLoader::addSessionId(qint64 sceneId, const QString &sessionId)
{
    const std::string scene = std::to_string(sceneId);
    Json list = storedSessions().value_or(Json::array());
    const qint64 now = platform::Clock::instance().epochMs();
    bool found = false;
    // Stops at the first match, the same entry that getSessionIdBySceneId goes by; later
    // duplicates keep their old id and time.
    for (Json &entry : list) {
        if (isSceneEntry(entry, scene)) {
            entry["sessionId"] = sessionId.toStdString();
            entry["timestamp"] = now;
            found = true;
            break;
        }
    }
    if (!found)
        list.push_back(Json{{"sceneId", scene}, {"sessionId", sessionId.toStdString()}, {"timestamp", now}});
    shared::AiChatStorage::setSceneSession(QString::fromStdString(list.dump()));
}

std::optional<QString> AiPracticeTabLoader::getSessionIdBySceneId(qint64 sceneId)
{
    const std::optional<Json> list = storedSessions();
    if (!list)
        return std::nullopt;
    const std::string scene = std::to_string(sceneId);
    for (const Json &entry : *list) {
        if (!isSceneEntry(entry, scene))
            continue;
        // A missing or null time counts as 0, which makes the entry as old as the epoch and so
        // expired.
        qint64 stamp = 0;
        if (const auto time = entry.find("timestamp"); time != entry.end() && !time->is_null()) {
            if (!time->is_number())
                return std::nullopt;
            stamp = time->get<qint64>();
        }
        // An id exactly 3,000,000 ms old still passes; one millisecond more ends the search. The
        // expired entry stays stored until it is refreshed or removed.
        if (platform::Clock::instance().epochMs() - stamp > kSessionLifeMs)
            return std::nullopt;
        const auto id = entry.find("sessionId");
        if (id == entry.end() || !id->is_string())
            return std::nullopt;
        return QString::fromStdString(id->get<std::string>());
    }
    return std::nullopt;
}

void AiPracticeTabLoader::removeSession(qint64 sceneId)
{
    const std::optional<QString> text = shared::AiChatStorage::sceneSession();
    if (!text || text->isEmpty())
        return;
    // Parses the text itself instead of using storedSessions, so a list with stray non-object
    // entries is filtered and keeps them rather than being dropped whole.
    std::optional<Json> list = platform::tryParseJson(text->toStdString());
    if (!list || !list->is_array()) {
        shared::AiChatStorage::clearSceneSession();
        return;
    }
    const std::string scene = std::to_string(sceneId);
    Json kept = Json::array();
    for (Json &entry : *list)
        if (!isSceneEntry(entry, scene))
            kept.push_back(std::move(entry));
    shared::AiChatStorage::setSceneSession(QString::fromStdString(kept.dump()));
}

platform::Json AiPracticeTabLoader::makeSendParams(const std::vector<AiPracticeMessage> &messages, qint64 sceneId,
                                                   std::optional<qint64> answering)
{
    Json input;
    if (const std::optional<QString> session = getSessionIdBySceneId(sceneId)) {
        QString prompt;
        // Looking the prompt up by id holds even when other messages were appended meanwhile; an
        // id that is not in the list leaves the prompt empty. Without an id the second-to-last
        // message is taken, which fits a list ending in the assistant's placeholder.
        if (answering) {
            for (const AiPracticeMessage &message : messages)
                if (message.id == *answering)
                    prompt = message.content;
        } else if (messages.size() >= 2) {
            prompt = messages[messages.size() - 2].content;
        }
        input = Json{{"prompt", prompt.toStdString()}, {"session_id", session->toStdString()}};
    } else {
        std::vector<const AiPracticeMessage *> history;
        // The test is strictly greater, so the tail starts at index 1 or later and never repeats
        // the first message. With 12 messages, index 0 and indexes 2 to 11 are taken and index 1
        // is left out; with 11, all are taken.
        if (messages.size() > kHistoryTail) {
            history.push_back(&messages.front());
            for (std::size_t i = messages.size() - kHistoryTail; i < messages.size(); ++i)
                history.push_back(&messages[i]);
        } else {
            for (const AiPracticeMessage &message : messages)
                history.push_back(&message);
        }
        Json list = Json::array();
        for (const AiPracticeMessage *message : history)
            if (!message->content.isEmpty())
                list.push_back(messageOf(*message));
        input = Json{{"messages", std::move(list)}};
    }
    return Json{{"input", std::move(input)}, {"parameters", Json::object()}, {"debug", Json::object()}};
}

// The order of the alternatives matters: a tag is tried first, so "<br>" stays one token. "Hi,
// it's 3.5<br>" gives "Hi", ",", "it's", "3.5" and "<br>", with the spaces dropped.
QStringList AiPracticeTabLoader::splitSentence(const QString &text)
{
    // Without Unicode properties \b is the ASCII word edge, so an English
    // word right beside Chinese is still a token.
    static const QRegularExpression pattern(QStringLiteral(
        R"(<[^>]+>|\b(?:[A-Za-z0-9]+(?:[-'.][A-Za-z0-9]+)*)+\b|[\p{P}]|[\x{4e00}-\x{9fff}]+)"));
    QStringList tokens;
    for (auto match = pattern.globalMatch(text); match.hasNext();)
        tokens.append(match.next().captured());
    return tokens;
}

} // namespace movra::features::sentence::ai_speaking_detail
