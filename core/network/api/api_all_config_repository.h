#pragma once

#include "core/config/all_config_repository.h"
#include "core/config/judge_show_ai_service.h"
#include "core/network/api/api_providers.h"
#include "platform/http/http_client.h"

#include <memory>

namespace movra::core {

// The server switches over the API client.
class ApiAllConfigRepository : public AllConfigRepository
{
public:
    explicit ApiAllConfigRepository(std::shared_ptr<platform::HttpClient> client);

    QCoro::Task<DataResponse<AllConfigBean>> getAllConfigData() override;

private:
    std::shared_ptr<platform::HttpClient> client_;
};

// POSTs a JSON body through the API client and gives the envelope map.
JudgeShowAiService::Post apiPostJson(std::shared_ptr<platform::HttpClient> client);

inline const platform::Provider<std::shared_ptr<AllConfigRepository>> allConfigRepositoryProvider{
    [](platform::Ref &ref) -> std::shared_ptr<AllConfigRepository> {
        return std::make_shared<ApiAllConfigRepository>(ref.watch(apiHttpClientProvider));
    },
    {.name = "allConfigRepositoryProvider"}};

// The server's AI switch (JudgeShowAiService::kShowAi offers the AI
// functions): asked once, on first use, and kept for the life of the scope.
inline const platform::FutureProvider<qint64> judgeShowAiServiceProvider{
    [](platform::Ref &ref) -> QCoro::Task<qint64> {
        const JudgeShowAiService service(apiPostJson(ref.watch(apiHttpClientProvider)));
        co_return co_await service.judge();
    },
    {.name = "judgeShowAiServiceProvider"}};

} // namespace movra::core
