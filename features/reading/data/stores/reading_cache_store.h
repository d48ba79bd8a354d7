#pragma once

// The reading tab's timed cache of panels: JSON objects by key, each with
// the time of its write. Neither operation ever throws: a read that fails
// answers none, a write that fails is dropped. Both are guarded against an
// account switch ("domain_key") while they wait; the rows themselves are
// kept for the device, shared by every account.

#include "platform/json/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace movra::features::reading {

class ReadingCacheStore
{
public:
    // Whether the request that writes is still current.
    using IsCurrent = std::function<bool()>;

    virtual ~ReadingCacheStore() = default;

    // The object written under `key` less than `ttl` ago; none when missing,
    // too old, unreadable, or when the account changed during the read.
    virtual QCoro::Task<std::optional<platform::Json>> read(QString key, std::chrono::milliseconds ttl) = 0;
    // Writes the object with the current time, unless the account changed or
    // `isCurrent` answered false at one of its checks.
    virtual QCoro::Task<void> write(QString key, platform::Json value, IsCurrent isCurrent) = 0;
};

} // namespace movra::features::reading
