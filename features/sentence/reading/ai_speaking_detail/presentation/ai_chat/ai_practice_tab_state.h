#pragma once

// The AI conversation tab's messages and state. Every message carries an id
// of its own, so a reply, a failure text or a removal finds the message it
// belongs to however many turns are in flight.

#include "features/sentence/reading/ai_speaking_detail/data/models/scene_detail_beans.h"

#include "shared/ai/chat_role.h"
#include "shared/asr/asr_beans.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::sentence::ai_speaking_detail {

struct AiPracticeMessage
{
    qint64 id = 0;
    QString content;
    QStringList messageList;
    shared::ChatRole role = shared::ChatRole::assistant;
    bool translateShow = false;
    QString translate;
    std::optional<QString> audioUrl;
    bool streamDone = true;

    bool isUser() const { return role == shared::ChatRole::user; }
    bool operator==(const AiPracticeMessage &) const = default;
};

struct AiPracticeTabState
{
    std::optional<SceneDetailBean> sceneDetail;
    std::vector<AiPracticeMessage> chatList;

    // The position of the message with `id`; -1 when it is not there.
    int indexOf(qint64 id) const;
    bool operator==(const AiPracticeTabState &) const = default;
};

// One recording's recognition: the server's bean or the recogniser's text.
struct AiPracticeRecognition
{
    std::optional<shared::VoiceTranslateBean> english;
    std::optional<QString> text;
};

} // namespace movra::features::sentence::ai_speaking_detail
