/*
 * Fetches the usage tips and shows them in the shared tips dialog. readAiUseTips() makes the
 * request and unwraps the reply, aiUseTipsProvider restricts the markup and holds the result, and
 * SpokenAiTipsDialog connects that provider to the dialog with a retry.
 */
#include "spoken_ai_tips_dialog.h"

#include "ai_use_tips_dialog.h"

#include "shared/utils/restricted_rich_text.h"

#include "core/network/api/api_providers.h"
#include "core/network/api_http_clients.h"
#include "core/network/data_response.h"
#include "platform/http/http_client.h"
#include "platform/json/json_type_error.h"
#include "platform/state/container.h"

namespace movra::shared {

QCoro::Task<core::DataResponse<QString>> readAiUseTips(std::shared_ptr<platform::HttpClient> client)
{
    QString path = QStringLiteral("scene/getAiInfo");
    platform::HttpResponse response = co_await client->get(std::move(path));
    // Data already in the response is moved out; envelopeOf is asked only when there is none.
    platform::Json envelope = response.data ? std::move(*response.data) : core::ApiHttpClients::envelopeOf(response);
    if (!envelope.is_object())
        throw platform::JsonTypeError(std::string("expected a reply object, got ") + envelope.type_name());
    // The text "abc" comes through unchanged, while a number or an object as data gives an empty
    // string.
    co_return core::DataResponse<QString>::raw(envelope, [](const platform::Json &data) {
        return data.is_string() ? QString::fromStdString(data.get<std::string>()) : QString();
    });
}

const platform::FutureProvider<QString> aiUseTipsProvider{
    [](platform::Ref &ref) -> QCoro::Task<QString> {
        // Watching the client ties the tips to it: when the client provider changes, the tips are
        // fetched again.
        std::shared_ptr<platform::HttpClient> client = ref.watch(core::apiHttpClientProvider);
        const core::DataResponse<QString> tips = co_await readAiUseTips(std::move(client));
        // Outside markup: only the rule text's tags stay.
        co_return restrictDisclaimerRichText(tips.data);
    },
    {.autoDispose = true, .name = "aiUseTipsProvider"}};

QCoro::Task<void> SpokenAiTipsDialog::show(platform::Container &scope)
{
    // Invalidating discards the held result, so the provider runs again and the open dialog
    // follows it through its subscription.
    AiUseTipsDialog::Retry retry = [](platform::Container &tipsScope) { tipsScope.invalidate(aiUseTipsProvider); };
    std::optional<QString> title = kTitle;
    co_await AiUseTipsDialog::show(scope, aiUseTipsProvider, std::move(retry), std::move(title));
}

} // namespace movra::shared
