#pragma once

// Ties the analytics client to the current account: on every account change
// and on disposal the client is dropped. The desktop build never creates an
// analytics client, so there is nothing to drop; the binding exists so that
// start-up creates it at the same point on every platform. The account
// listening joins it with the login state.

#include "platform/state/provider.h"

#include <memory>

namespace movra::app {

class AnalyticsBinding
{
public:
    AnalyticsBinding() = default;
    AnalyticsBinding(const AnalyticsBinding &) = delete;
    AnalyticsBinding &operator=(const AnalyticsBinding &) = delete;
};

inline const platform::Provider<std::shared_ptr<AnalyticsBinding>> analyticsBindingProvider{
    [](platform::Ref &) { return std::make_shared<AnalyticsBinding>(); }, {.name = "analyticsBindingProvider"}};

} // namespace movra::app
