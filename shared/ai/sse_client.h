#pragma once

#include "platform/async/cancel_token.h"
#include "platform/async/clock.h"
#include "platform/http/http_headers.h"
#include "shared/ai/outside_address.h"

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace movra::shared {

// One streamed POST whose body is handed over line by line. It uses an HTTP
// client of its own (no base address, no signing, no logging). Once closed
// (end of body, failure or cancel) it never calls back again.
class SseClient
{
public:
    using LineCallback = std::function<void(const QString &line)>;
    using DoneCallback = std::function<void()>;
    using ErrorCallback = std::function<void(std::exception_ptr error)>;

    struct Options
    {
        std::optional<platform::Millis> connectTimeout = platform::Millis(15'000);
        std::optional<platform::Millis> sendTimeout = platform::Millis(60'000);
        std::optional<platform::Millis> receiveTimeout = platform::Millis(60'000);
        OutsideAddressPolicy addressPolicy = OutsideAddressPolicy::ofBuild();
    };

    static std::shared_ptr<SseClient> create();
    static std::shared_ptr<SseClient> create(Options options);
    ~SseClient();
    SseClient(const SseClient &) = delete;
    SseClient &operator=(const SseClient &) = delete;

    // Starts the request and returns at once with the client's own token.
    // Lines arrive through onLine; at the end of the body onDone; on a
    // failure onError, then onDone. Throws StateError on a second call
    // ("SseClient 仅支持一次请求"). A refused address fails through onError.
    platform::CancelToken open(QByteArray body, platform::HttpHeaders headers, LineCallback onLine,
                               DoneCallback onDone, ErrorCallback onError, QString address);

    // Closes without calling back and aborts the request. Idempotent.
    void cancel();

    bool isOpened() const;
    bool isClosed() const;

private:
    explicit SseClient(Options options);
    struct State;
    static QCoro::Task<void> read(std::shared_ptr<State> s, QByteArray body, platform::HttpHeaders headers,
                                  QString address);
    std::shared_ptr<State> d;
};

} // namespace movra::shared
