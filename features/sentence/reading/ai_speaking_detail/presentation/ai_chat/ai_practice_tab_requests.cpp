/*
 * Fetches a temporary token from the repository before each remote call, then sends a chat turn, a
 * translation or a recording with it. Nothing is cached between calls, so the object holds only
 * its two shared collaborators.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_requests.h"

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"

#include "shared/ai/ai_direct_client.h"

#include <stdexcept>

namespace movra::features::sentence::ai_speaking_detail {

using platform::Json;

AiPracticeTabRequests::AiPracticeTabRequests(std::shared_ptr<AiSpeakingDetailRepository> repository,
                                             std::shared_ptr<shared::AiDirectClient> client)
    : repository_(std::move(repository)), client_(std::move(client))
{}

QCoro::Task<shared::AiDirectResponseBean> AiPracticeTabRequests::sendBot(Json body, std::optional<QString> appId)
{
    // Local copies keep both collaborators alive while the coroutine is suspended; no member is
    // touched after the first co_await, so the requests object may be destroyed meanwhile.
    const auto repository = repository_;
    const auto client = client_;
    const auto token = co_await repository->getTempAIBotToken(std::move(appId));
    // A missing token or address becomes an empty string and the post is still made, leaving the
    // outcome to the client.
    QString bearer = token.data.token.value_or(QString());
    QString address = token.data.dashscopeUrl.value_or(QString());
    co_return co_await client->post(std::move(body), std::move(bearer), std::move(address));
}

QCoro::Task<shared::AiDirectResponseBean> AiPracticeTabRequests::translate(QString sentence)
{
    const auto repository = repository_;
    const auto client = client_;
    const auto token = co_await repository->getTempAIToken();
    // The instruction goes in as the system message and the sentence as the only user message, so
    // no earlier conversation affects a translation.
    Json body{{"model", token.data.modelType.value_or(QString()).toStdString()},
              {"input",
               {{"messages", Json::array({Json{{"role", "system"}, {"content", kTranslatePrompt.toStdString()}},
                                          Json{{"role", "user"}, {"content", sentence.toStdString()}}})}}},
              {"parameters", {{"result_format", "message"}}}};
    QString bearer = token.data.token.value_or(QString());
    QString address = token.data.dashscopeUrl.value_or(QString());
    co_return co_await client->post(std::move(body), std::move(bearer), std::move(address));
}

QCoro::Task<std::optional<AiPracticeRecognition>> AiPracticeTabRequests::recognizeOnce(QString path)
{
    const auto repository = repository_;
    const auto token = co_await repository->getAliNlsAsrToken();
    // The token reply chooses the route: exactly "1" runs the NLS recogniser, while any other
    // value or none sends the recording to voiceTranslateEnglish.
    if (token.data.asrClientSend.value_or(QString()) == QStringLiteral("1")) {
        const shared::NlsAsrResult result = co_await repository->voiceToTextNls(std::move(path), token.data);
        // A refused token is returned as no value, which lets a caller tell it from other failures
        // and try again with a new token; other bad statuses throw.
        if (result.status == shared::NlsAsrResult::kAuthFailed)
            co_return std::nullopt;
        if (result.status != shared::NlsAsrResult::kSuccess)
            throw std::runtime_error("recogniser status " + std::to_string(result.status));
        // Each route fills one field and leaves the other unset, which tells the caller whether it
        // has plain text or the service's translation bean.
        co_return AiPracticeRecognition{.english = std::nullopt, .text = result.result};
    }
    const auto reply = co_await repository->voiceTranslateEnglish(std::move(path));
    co_return AiPracticeRecognition{.english = reply.data, .text = std::nullopt};
}

} // namespace movra::features::sentence::ai_speaking_detail
