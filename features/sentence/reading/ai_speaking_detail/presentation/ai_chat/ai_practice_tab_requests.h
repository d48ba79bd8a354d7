#pragma once

// The AI conversation tab's remote calls: the scene's AI application, the
// translation of a sentence and one recognition of a recording. Every call
// fetches a new short-lived token from the API server and keeps nothing of
// it. Failures reach the caller.

#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_state.h"

#include "shared/ai/ai_direct_response_bean.h"

#include "platform/json/json.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::shared {
class AiDirectClient;
}

namespace movra::features::sentence::ai_speaking_detail {

class AiSpeakingDetailRepository;

class AiPracticeTabRequests
{
public:
    static inline const QString kTranslatePrompt = QStringLiteral("你将收到一个英文句子,快速翻译成中文。");

    AiPracticeTabRequests(std::shared_ptr<AiSpeakingDetailRepository> repository,
                          std::shared_ptr<shared::AiDirectClient> client);

    QCoro::Task<shared::AiDirectResponseBean> sendBot(platform::Json body, std::optional<QString> appId);
    QCoro::Task<shared::AiDirectResponseBean> translate(QString sentence);
    // None when the recogniser's token had expired. A recogniser status
    // other than success or an expired token throws.
    QCoro::Task<std::optional<AiPracticeRecognition>> recognizeOnce(QString path);

private:
    std::shared_ptr<AiSpeakingDetailRepository> repository_;
    std::shared_ptr<shared::AiDirectClient> client_;
};

} // namespace movra::features::sentence::ai_speaking_detail
