#pragma once

// The scene book page's controller: the tabs, built from the server's AI
// switch, and the scene books of the page's kind. The index request starts
// first, then the switch is awaited (watched: a new value rebuilds). A
// failed index, or a kind index out of range, gives an empty catalogue; a
// failure of the switch fails the build. One member per kind index, gone
// with its last watcher.

#include "features/sentence/reading/ai_speaking_detail/presentation/providers/ai_speaking_detail_state.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

namespace movra::features::sentence::ai_speaking_detail {

class AiSpeakingDetailController : public platform::AsyncNotifier<AiSpeakingDetailState>
{
public:
    explicit AiSpeakingDetailController(qint64 selectSceneKindIndex);

    QCoro::Task<AiSpeakingDetailState> build() override;

    // Makes the tab at `position` the selected one; nothing when it is
    // already, or without data.
    void selectTab(int position);

private:
    qint64 kindIndex_ = 0;
};

inline const platform::AsyncNotifierProviderFamily<AiSpeakingDetailController, qint64>
    aiSpeakingDetailControllerProvider{{.autoDispose = true, .name = "aiSpeakingDetailControllerProvider"}};

} // namespace movra::features::sentence::ai_speaking_detail
