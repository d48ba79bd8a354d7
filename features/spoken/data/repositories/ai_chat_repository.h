#pragma once

// The API client of the AI spoken practice: the language model's
// credential, a scene's prompts, the usage tips, a sentence's voice, and the
// speech recognition of the application core (asr()). Each call sends one
// request and converts its envelope; nothing is caught, retried or cached.
// Get it from aiChatRepositoryProvider.

#include "features/spoken/data/models/spoken_ai_beans.h"

#include "shared/asr/asr_beans.h"
#include "shared/asr/asr_service.h"

#include "core/network/api/api_providers.h"
#include "core/network/data_response.h"
#include "platform/async/cancel_token.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::spoken {

class AiChatRepository
{
public:
    template <class T>
    using Data = core::DataResponse<T>;

    explicit AiChatRepository(std::shared_ptr<platform::HttpClient> client);
    virtual ~AiChatRepository();

    // GET "chat/getHuoShanReasoningAIToken".
    virtual QCoro::Task<Data<ReasoningTokenBean>> getHuoShanReasoningAIToken();
    // GET "scene/aiFreeSystemDetail" ?sceneId.
    virtual QCoro::Task<Data<AiFreeSystemBean>> aiFreeSystemDetail(platform::CancelToken cancelToken, qint64 sceneId);
    // GET "scene/getAiInfo": data that is a text, else the empty text.
    virtual QCoro::Task<Data<QString>> getAiInfo();
    // GET "ability/sentenceVoice" ?sentence, streamed into a new file of
    // `folder`; answers its path. A failed transfer leaves no file.
    virtual QCoro::Task<QString> downloadSentenceVoice(QString folder, QString sentence);
    // The English recognition and voice of the scenes' AI chat: the
    // recording as the form's "file" to "abilityEnglish/voiceTranslate", and
    // GET "abilityEnglish/sentenceVoice" as downloadSentenceVoice.
    virtual QCoro::Task<Data<shared::VoiceTranslateBean>> voiceTranslateEnglish(QString path);
    virtual QCoro::Task<QString> downloadSentenceVoiceEnglish(QString folder, QString sentence);

    // The recognition operations over the same client.
    shared::AsrService &asr() { return asr_; }

private:
    QCoro::Task<QString> downloadVoice(QString path, QString folder, QString sentence);

    std::shared_ptr<platform::HttpClient> client_;
    shared::AsrService asr_;
};

// Lives as long as the program; a new one for every new API client.
inline const platform::Provider<std::shared_ptr<AiChatRepository>> aiChatRepositoryProvider{
    [](platform::Ref &ref) { return std::make_shared<AiChatRepository>(ref.watch(core::apiHttpClientProvider)); },
    {.name = "aiChatRepositoryProvider"}};

} // namespace movra::features::spoken
