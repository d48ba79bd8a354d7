#pragma once

// The one language-model client of the AI conversations. It takes the
// model's short-lived credential from the secret store's record, or fetches
// one (one fetch in flight however many ask), and sends the request through
// ArkResponsesClient, streamed when the caller watches the text grow. A 401
// before any text is retried once with a fresh credential.
//
// The record "huo_shan_reasoning_token" ({"owner", "data"}) belongs to the
// login whose token's SHA-256 is its owner; a foreign, unusable or broken
// record reads as none and stays until the next fetch replaces it. Only
// addresses that OutsideAddressPolicy accepts are usable: the bearer goes
// nowhere else. UI thread only.

#include "features/spoken/data/models/spoken_ai_beans.h"
#include "features/spoken/data/repositories/ai_chat_repository.h"

#include "shared/ai/ark_request_params.h"
#include "shared/ai/ark_responses_client.h"
#include "shared/ai/outside_address.h"

#include "core/auth/login_token_provider.h"
#include "core/network/api/api_providers.h"
#include "platform/async/cancel_token.h"
#include "platform/async/shared_future.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace movra::features::spoken {

class AiReasoningService : public std::enable_shared_from_this<AiReasoningService>
{
public:
    using TextCallback = std::function<void(const QString &text)>;

    static inline const QString kLoginChanged = QStringLiteral("登录状态已变化");
    static inline const QString kCredentialUnusable = QStringLiteral("AI 临时凭据缺失或已过期");

    struct Options
    {
        shared::OutsideAddressPolicy addressPolicy = shared::OutsideAddressPolicy::ofBuild();
    };

    // isCurrent: true while this service is its provider's live value.
    AiReasoningService(std::shared_ptr<AiChatRepository> repository, std::shared_ptr<platform::HttpClient> aiClient,
                       const std::optional<QString> &loginToken, std::function<bool()> isCurrent,
                       Options options);

    // The model's final text. onText given: streamed, called with the whole
    // text after every piece and once more with the final text. Throws
    // shared::StateError (kLoginChanged, kCredentialUnusable), the
    // cancellation error, the credential request's and the client's errors.
    QCoro::Task<QString> generate(platform::CancelToken cancelToken, std::vector<shared::ArkMessageParams> messages,
                                  bool jsonOutput = false, TextCallback onText = {});

    // Lower-case hex SHA-256 of the token's UTF-8; none hashes the empty text.
    static QString ownerOf(const std::optional<QString> &loginToken);
    const QString &owner() const { return owner_; }
    bool isTokenUsable(const ReasoningTokenBean &token) const;

private:
    QCoro::Task<ReasoningTokenBean> getTokenForRequest(platform::CancelToken cancelToken);
    QCoro::Task<ReasoningTokenBean> getUsableToken();
    QCoro::Task<std::optional<ReasoningTokenBean>> readUsableTokenFromCache();
    QCoro::Task<ReasoningTokenBean> fetchAndCacheToken();
    QCoro::Task<void> removeRejectedTokenFromCache(ReasoningTokenBean rejected);
    QCoro::Task<QString> sendRequest(platform::CancelToken cancelToken, ReasoningTokenBean token,
                                     std::vector<shared::ArkMessageParams> messages, bool jsonOutput,
                                     TextCallback onText);

    std::shared_ptr<AiChatRepository> repository_;
    shared::ArkResponsesClient client_;
    QString owner_;
    std::function<bool()> isCurrent_;
    Options options_;
    platform::SingleFlight<ReasoningTokenBean> fetch_;
};

// Kept for the run; a new service for every new login token, after which the
// old one's isCurrent answers false.
inline const platform::Provider<std::shared_ptr<AiReasoningService>> aiReasoningServiceProvider{
    [](platform::Ref &ref) {
        const std::optional<QString> token = ref.watch(core::loginTokenProvider);
        const auto current = std::make_shared<bool>(true);
        ref.onDispose([current] { *current = false; });
        return std::make_shared<AiReasoningService>(ref.read(aiChatRepositoryProvider),
                                                    ref.read(core::aiHttpClientProvider), token,
                                                    [current] { return *current; }, AiReasoningService::Options{});
    },
    {.name = "aiReasoningServiceProvider"}};

} // namespace movra::features::spoken
