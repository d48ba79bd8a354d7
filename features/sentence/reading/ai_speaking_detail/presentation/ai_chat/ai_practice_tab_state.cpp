/*
 * Looks up a chat message by id with a linear scan from the front, so the first match wins.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_state.h"

namespace movra::features::sentence::ai_speaking_detail {

int AiPracticeTabState::indexOf(qint64 id) const
{
    for (std::size_t i = 0; i < chatList.size(); ++i)
        if (chatList[i].id == id)
            return int(i);
    return -1;
}

} // namespace movra::features::sentence::ai_speaking_detail
