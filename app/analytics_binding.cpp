/*
 * Keeps the process-wide client in a single slot that the static accessors and each binding share,
 * so a drop through one binding empties it for all.
 */
#include "app/analytics_binding.h"

#include "core/auth/current_account_provider.h"

namespace movra::app {

namespace {

// A function-local static is made at first use, so the slot does not depend on the initialization
// order of globals.
std::shared_ptr<AnalyticsClient> &analyticsClientSlot()
{
    static std::shared_ptr<AnalyticsClient> client;
    return client;
}

} // namespace

const platform::Provider<std::shared_ptr<AnalyticsBinding>> analyticsBindingProvider{
    [](platform::Ref &ref) {
        auto binding = std::make_shared<AnalyticsBinding>();
        binding->dropClient();
        ref.listen(core::currentAccountProvider,
                   [binding](const std::optional<QString> &) { binding->dropClient(); });
        ref.onDispose([binding] { binding->dropClient(); });
        return binding;
    },
    {.name = "analyticsBindingProvider"}};

AnalyticsClient::~AnalyticsClient() = default;

std::shared_ptr<AnalyticsClient> AnalyticsBinding::client()
{
    return analyticsClientSlot();
}

void AnalyticsBinding::setClient(std::shared_ptr<AnalyticsClient> client)
{
    analyticsClientSlot() = std::move(client);
}

void AnalyticsBinding::dropClient()
{
    // Releases only the slot's reference; a caller still holding the pointer from client() keeps
    // that client alive.
    analyticsClientSlot().reset();
}

} // namespace movra::app
