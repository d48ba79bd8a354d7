#pragma once

// Brings the account's parental-control settings (ParentalControlStorage)
// up to date from the user detail on the server. Cheap to call often: at
// most one request every 30 seconds of the monotonic clock, overlapping
// callers share the one in flight, and a failure leaves no throttle. A
// disposed service answers at once and drops a late result.

#include "platform/async/shared_future.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::features::wordbook {

class WordBookRepository;

class ParentalControlSyncService : public std::enable_shared_from_this<ParentalControlSyncService>
{
public:
    static constexpr qint64 kMinIntervalMs = 30'000;

    ParentalControlSyncService(std::shared_ptr<WordBookRepository> repository, std::function<bool()> isLoggedIn);

    // Never fails.
    QCoro::Task<void> refresh();
    // Final; neither cancels nor waits for a request in flight.
    void dispose() { disposed_ = true; }
    bool isDisposed() const { return disposed_; }

private:
    static QCoro::Task<void> fetch(std::shared_ptr<ParentalControlSyncService> self);

    std::shared_ptr<WordBookRepository> repository_;
    std::function<bool()> isLoggedIn_;
    platform::SingleFlight<void> inFlight_;
    std::optional<qint64> lastSuccessMs_;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook
