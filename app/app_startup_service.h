#pragma once

// The start-up services that need privacy consent, in order: the legacy
// login migration (phones only), the secure token store, the SDKs, the
// back-action declaration (phones only) and the audio runtime.

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::app {

class AppStartupService
{
public:
    explicit AppStartupService(platform::Ref ref) : ref_(std::move(ref)) {}
    virtual ~AppStartupService();

    // Throws std::logic_error "Privacy agreement is required before app
    // startup" without consent; otherwise what a service throws.
    virtual QCoro::Task<void> initialize();

protected:
    const platform::Ref &ref() const { return ref_; }

private:
    platform::Ref ref_;
};

using AppStartupServicePtr = std::shared_ptr<AppStartupService>;

// Created on first read and kept for the life of the scope.
extern const platform::Provider<AppStartupServicePtr> appStartupServiceProvider;

} // namespace movra::app
