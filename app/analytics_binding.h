#pragma once

// Ties the analytics client to the current account: at once, on every
// account change (login, logout, account switch) and when the binding goes,
// the process-wide client is dropped, so that no client outlives the
// account it was made for. The desktop build never creates a client, so
// there is nothing to drop; the binding exists so that start-up creates it
// at the same point on every platform.

#include "platform/state/provider.h"

#include <memory>

namespace movra::app {

// An analytics client of a platform that ships one.
class AnalyticsClient
{
public:
    virtual ~AnalyticsClient();
};

class AnalyticsBinding
{
public:
    AnalyticsBinding() = default;
    AnalyticsBinding(const AnalyticsBinding &) = delete;
    AnalyticsBinding &operator=(const AnalyticsBinding &) = delete;

    // The process-wide client; none in this build.
    static std::shared_ptr<AnalyticsClient> client();
    static void setClient(std::shared_ptr<AnalyticsClient> client);

    void dropClient();
};

// Listens to currentAccountProvider for as long as it lives.
extern const platform::Provider<std::shared_ptr<AnalyticsBinding>> analyticsBindingProvider;

} // namespace movra::app
