#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

#include <optional>

namespace movra::core {

// What the API client reads of the login at the moment of each request, and
// how a rejected login is forgotten. The user storage implements it; tests
// give fakes. UI thread only.
class ApiCredentials
{
public:
    virtual ~ApiCredentials();

    // The login token; the empty text when there is none. May throw (for
    // example before the preferences are initialised): the request then fails
    // before anything is sent.
    virtual QString token() const = 0;
    // The stored domain id ("domain_key"); none when absent.
    virtual std::optional<QString> domainIdOrNull() const = 0;
    // Forgets the token (memory, secret store, legacy preferences) and removes
    // "auth_open_id" and "domain_key".
    virtual QCoro::Task<void> clearCredentials() = 0;
};

} // namespace movra::core
