/*
 * Runs one streamed POST and passes its lines to callbacks. open stores the callbacks and starts
 * read, which works on the shared State rather than on the client, so the client may be destroyed
 * while a read is suspended. The closed flag decides who ends the request: read sets it before its
 * final callbacks, and once cancel has set it first, no further callback starts.
 */
#include "shared/ai/sse_client.h"

#include "platform/http/http_client.h"
#include "shared/ai/service_errors.h"
#include "shared/ai/sse_line_splitter.h"

namespace movra::shared {

using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;

// Shared by the client and its running read. opened and closed change from false to true once and
// are not reset; http is null after forceClose.
struct SseClient::State
{
    bool opened = false;
    bool closed = false;
    platform::CancelToken token;
    std::unique_ptr<HttpClient> http;
    OutsideAddressPolicy addressPolicy;
    LineCallback onLine;
    DoneCallback onDone;
    ErrorCallback onError;

    // Ends every exchange of the client at once.
    void forceClose() { http.reset(); }

    // Frees whatever the callbacks captured, which can include objects that lead back to this
    // client.
    void releaseCallbacks()
    {
        onLine = {};
        onDone = {};
        onError = {};
    }
};

QCoro::Task<void> SseClient::read(std::shared_ptr<State> s, QByteArray body, platform::HttpHeaders headers,
                                  QString address)
{
    std::exception_ptr failure;
    try {
        HttpRequest request;
        request.method = "POST";
        request.path = s->addressPolicy.check(address).toString(QUrl::FullyEncoded);
        request.headers = std::move(headers);
        request.headers.set("Content-Type", "application/json");
        request.body = platform::RawBody{std::move(body), "application/json"};
        request.cancelToken = s->token;
        request.responseType = platform::ResponseType::stream;
        // http is already gone if cancel came before open; nothing is sent then.
        if (!s->http)
            co_return;
        HttpResponse response = co_await s->http->send(std::move(request));
        // cancel may have run during the wait, and the response is then dropped.
        if (s->closed) {
            s->forceClose();
            co_return;
        }
        SseLineSplitter splitter;
        const std::shared_ptr<platform::HttpStream> stream = response.stream;
        while (stream) {
            const std::optional<QByteArray> chunk = co_await stream->next();
            if (!chunk)
                break;
            for (const QString &line : splitter.push(*chunk)) {
                // One chunk can hold several lines and each callback may cancel, so the flag is
                // tested before every line.
                if (s->closed) {
                    stream->close();
                    s->forceClose();
                    co_return;
                }
                // A copy: the callback may cancel, which drops the stored one.
                const LineCallback onLine = s->onLine;
                onLine(line);
            }
        }
        // The splitter may still hold a last line when the stream ends; it goes out before the end
        // is reported.
        if (const auto last = splitter.finish(); last && !s->closed) {
            const LineCallback onLine = s->onLine;
            onLine(*last);
        }
        if (!s->closed) {
            // Closing comes first, so a cancel from inside done returns at once. The copy is
            // needed because releaseCallbacks empties the stored function.
            s->closed = true;
            const DoneCallback done = s->onDone;
            s->releaseCallbacks();
            done();
        }
        s->forceClose();
        co_return;
    } catch (...) {
        // Exceptions thrown by the callbacks land here as well as those of the transfer.
        failure = std::current_exception();
    }
    // Cancellation, and failures after closing, end without a callback.
    if (s->closed || platform::isCancellation(failure)) {
        s->forceClose();
        co_return;
    }
    s->closed = true;
    const ErrorCallback onError = s->onError;
    const DoneCallback onDone = s->onDone;
    s->releaseCallbacks();
    // A failure reports the error first and the end second, so a receiver such as
    // ArkResponseStream settles on the error and ignores the end.
    onError(failure);
    onDone();
    s->forceClose();
}

std::shared_ptr<SseClient> SseClient::create()
{
    return create(Options{});
}

std::shared_ptr<SseClient> SseClient::create(Options options)
{
    return std::shared_ptr<SseClient>(new SseClient(std::move(options)));
}

SseClient::SseClient(Options options) : d(std::make_shared<State>())
{
    platform::HttpClientOptions http;
    http.connectTimeout = options.connectTimeout;
    http.sendTimeout = options.sendTimeout;
    http.receiveTimeout = options.receiveTimeout;
    http.responseType = platform::ResponseType::stream;
    d->http = std::make_unique<HttpClient>(std::move(http));
    d->addressPolicy = options.addressPolicy;
}

SseClient::~SseClient()
{
    // read does not keep the client alive, so dropping the last reference ends the request.
    cancel();
}

platform::CancelToken SseClient::open(QByteArray body, platform::HttpHeaders headers, LineCallback onLine,
                                      DoneCallback onDone, ErrorCallback onError, QString address)
{
    // A client serves one request, because its closed state is final.
    if (d->opened)
        throw StateError(QStringLiteral("SseClient 仅支持一次请求"));
    d->opened = true;
    d->onLine = std::move(onLine);
    d->onDone = std::move(onDone);
    d->onError = std::move(onError);
    // The task is not awaited: read owns its reference to the state and reports through the
    // callbacks, which may run before open returns.
    read(d, std::move(body), std::move(headers), std::move(address));
    return d->token;
}

void SseClient::cancel()
{
    if (d->closed)
        return;
    // The flag is set and the callbacks dropped before the token is cancelled, so a read that
    // resumes because of it finds the client closed.
    d->closed = true;
    d->releaseCallbacks();
    d->token.cancel();
    d->forceClose();
}

bool SseClient::isOpened() const
{
    return d->opened;
}

bool SseClient::isClosed() const
{
    return d->closed;
}

} // namespace movra::shared
