#pragma once

// The AI conversation tab's stateless rules: the stored session id of each
// scene ("sceneSessionKey": a JSON list of {sceneId, sessionId, timestamp}
// with the time in epoch milliseconds on Clock::instance()), the request
// body of the scene's AI application and the display tokens of a text.

#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_state.h"

#include "platform/json/json.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::sentence::ai_speaking_detail {

class AiPracticeTabLoader
{
public:
    // A stored id is usable this long after its last refresh.
    static constexpr qint64 kSessionLifeMs = 3000 * 1000;
    // Without a session id: the first message and the last this many.
    static constexpr std::size_t kHistoryTail = 10;

    // Refreshes the scene's first entry or appends one; a stored text that
    // is not a list of objects is overwritten by a new list.
    static void addSessionId(qint64 sceneId, const QString &sessionId);
    // The first entry of the scene decides: none when it is older than the
    // life, has no id, or the stored text is damaged.
    static std::optional<QString> getSessionIdBySceneId(qint64 sceneId);
    // Drops the scene's entries; a text that is not a JSON list drops the key.
    static void removeSession(qint64 sceneId);

    // {"input", "parameters": {}, "debug": {}}. With a stored id the input is
    // {"prompt", "session_id"}: the prompt is the content of the message with
    // id `answering` when given, else of the second-to-last message. Without
    // one it is {"messages"}: all of ten or fewer, else the first and the
    // last ten, empty ones skipped after the cut.
    static platform::Json makeSendParams(const std::vector<AiPracticeMessage> &messages, qint64 sceneId,
                                         std::optional<qint64> answering = std::nullopt);

    // Tags, English words and numbers (inner - ' . allowed), single
    // punctuation marks and runs of Chinese; everything else is dropped.
    static QStringList splitSentence(const QString &text);
};

} // namespace movra::features::sentence::ai_speaking_detail
