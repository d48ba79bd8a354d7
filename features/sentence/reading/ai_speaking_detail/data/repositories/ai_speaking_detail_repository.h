#pragma once

// The API client of the speaking scenes: the scene index, a scene's detail,
// a scene book's sentences and words, the AI tokens, the server's speech
// recognition and sentence voice, text translation, the PDF preview and
// export, sentence evaluation and the cloud recognition pair. Each call
// sends one request and converts its envelope; nothing is caught, retried
// or cached. Get it from aiSpeakingDetailRepositoryProvider.

#include "features/sentence/reading/ai_speaking_detail/data/models/scene_book_beans.h"
#include "features/sentence/reading/ai_speaking_detail/data/models/scene_detail_beans.h"

#include "features/wordbook/data/repositories/word_book_api.h"

#include "shared/ai/ai_app_token_bean.h"
#include "shared/asr/asr_beans.h"
#include "shared/evaluation/voice_evaluation_bean.h"
#include "shared/models/scene_index_beans.h"

#include "core/network/api/api_providers.h"
#include "platform/state/provider.h"

#include <memory>
#include <optional>

namespace movra::features::sentence::ai_speaking_detail {

class AiSpeakingDetailRepository : public wordbook::WordBookApi
{
public:
    template <class T>
    using Data = core::DataResponse<T>;

    explicit AiSpeakingDetailRepository(std::shared_ptr<platform::HttpClient> client);
    ~AiSpeakingDetailRepository() override;

    virtual QCoro::Task<Data<shared::SceneV2IndexBean>> getSceneIndexListV2();
    virtual QCoro::Task<Data<SceneDetailBean>> getSceneDetail(qint64 sceneId);
    virtual QCoro::Task<Data<SceneBookSentenceBean>> getSceneBookSentenceList(qint64 bookId);
    virtual QCoro::Task<Data<SceneBookWordBean>> loadSceneBookWordList(qint64 bookId);
    // appId absent: the key is left out.
    virtual QCoro::Task<Data<shared::AiAppTokenBean>> getTempAIBotToken(std::optional<QString> appId);
    // Sends "sceneId" with an empty value.
    virtual QCoro::Task<Data<shared::AiAppTokenBean>> getTempAIToken();
    // Uploads the recording as the form's "file"; the reply may be a JSON
    // object or its text.
    virtual QCoro::Task<Data<shared::VoiceTranslateBean>> voiceTranslateEnglish(QString path);
    // Streams the sentence's MP3 into a new file of `folder` and answers its
    // path; a failed transfer leaves no file.
    virtual QCoro::Task<QString> downloadSentenceVoiceEnglish(QString folder, QString sentence);
    virtual QCoro::Task<Data<shared::VoiceTranslateBean>> textTranslate(QString text);
    // The preview picture's address: data taken as the text it is.
    virtual QCoro::Task<Data<QString>> getBookPdfPreviewImg(qint64 bookId, qint64 catalogueId);
    virtual QCoro::Task<Data<ExportPdfBean>> createSceneBookPagePdfUrl(qint64 bookId);

    // A sentence evaluation of the recording against `sentence`, through a
    // new evaluation gateway over this client.
    virtual QCoro::Task<Data<shared::VoiceEvaluationBean>> evaluateSentenceAudio(QString path, QString sentence);
    // The cloud recognition's credentials and the recognition itself.
    virtual QCoro::Task<Data<shared::VoiceAliNlsAsrTokenBean>> getAliNlsAsrToken();
    virtual QCoro::Task<shared::NlsAsrResult> voiceToTextNls(QString path, shared::VoiceAliNlsAsrTokenBean token);
};

// Lives as long as the program; a new one for every new API client.
inline const platform::Provider<std::shared_ptr<AiSpeakingDetailRepository>> aiSpeakingDetailRepositoryProvider{
    [](platform::Ref &ref) {
        return std::make_shared<AiSpeakingDetailRepository>(ref.watch(core::apiHttpClientProvider));
    },
    {.name = "aiSpeakingDetailRepositoryProvider"}};

} // namespace movra::features::sentence::ai_speaking_detail
