#include "spoken_ai_tips_dialog.h"

#include "ai_use_tips_dialog.h"

#include "core/network/api/api_providers.h"
#include "core/network/api_http_clients.h"
#include "core/network/data_response.h"
#include "platform/http/http_client.h"
#include "platform/json/json_type_error.h"
#include "platform/state/container.h"

namespace movra::shared {

const platform::FutureProvider<QString> aiUseTipsProvider{
    [](platform::Ref &ref) -> QCoro::Task<QString> {
        const std::shared_ptr<platform::HttpClient> client = ref.watch(core::apiHttpClientProvider);
        platform::HttpResponse response = co_await client->get(QStringLiteral("scene/getAiInfo"));
        platform::Json envelope = response.data ? std::move(*response.data) : core::ApiHttpClients::envelopeOf(response);
        if (!envelope.is_object())
            throw platform::JsonTypeError(std::string("expected a reply object, got ") + envelope.type_name());
        co_return core::DataResponse<QString>::raw(envelope, [](const platform::Json &data) {
                   return data.is_string() ? QString::fromStdString(data.get<std::string>()) : QString();
               }).data;
    },
    {.autoDispose = true, .name = "aiUseTipsProvider"}};

QCoro::Task<void> SpokenAiTipsDialog::show(platform::Container &scope)
{
    co_await AiUseTipsDialog::show(
        scope, aiUseTipsProvider, [](platform::Container &tipsScope) { tipsScope.invalidate(aiUseTipsProvider); },
        kTitle);
}

} // namespace movra::shared
