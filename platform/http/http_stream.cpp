/*
 * Turns the chunks a transfer has buffered into awaitable reads. Both reads loop in the same
 * order: take what is buffered, then report a failure, then the end, and otherwise wait for the
 * next change.
 */
#include "platform/http/http_stream.h"

#include "platform/http/http_error.h"
#include "platform/http/http_response.h"
#include "platform/http/http_transfer.h"

namespace movra::platform {

struct HttpStream::State
{
    std::shared_ptr<detail::HttpTransfer> transfer;
    HttpRequest request;
    std::shared_ptr<void> keepAlive; // the client state the reply belongs to

    // Needs a transfer that has failed, as the optional is dereferenced unchecked. The partial
    // response carries status and headers but no body.
    HttpError failure() const
    {
        const auto &f = *transfer->failure();
        HttpResponse partial;
        partial.request = request;
        partial.url = transfer->url();
        partial.statusCode = transfer->statusCode();
        partial.reasonPhrase = transfer->reasonPhrase();
        partial.headers = transfer->headers();
        return HttpError(f.kind, request, f.message, std::move(partial), f.networkError);
    }
};

HttpStream::HttpStream(std::shared_ptr<detail::HttpTransfer> transfer, HttpRequest request,
                       std::shared_ptr<void> keepAlive)
    : d(std::make_shared<State>(State{std::move(transfer), std::move(request), std::move(keepAlive)}))
{
}

HttpStream::~HttpStream()
{
    // A read still waiting is woken by this and ends without an error: next gives nothing, readAll
    // the bytes it had so far.
    close();
}

QCoro::Task<std::optional<QByteArray>> HttpStream::next()
{
    auto state = d; // keeps the transfer alive while we wait
    for (;;) {
        auto &transfer = *state->transfer;
        // Tested before the failure, so chunks that arrived ahead of an error are still delivered.
        if (transfer.hasChunk())
            co_return transfer.takeChunk();
        if (transfer.failure())
            throw state->failure();
        if (transfer.isOver())
            co_return std::nullopt;
        co_await transfer.changed();
    }
}

QCoro::Task<QByteArray> HttpStream::readAll()
{
    auto state = d;
    QByteArray all;
    for (;;) {
        auto &transfer = *state->transfer;
        // Drained before the end is tested, so the last chunks are included; after a failure the
        // bytes gathered here are lost with the exception.
        all.append(transfer.takeAll());
        if (transfer.failure())
            throw state->failure();
        if (transfer.isOver())
            co_return all;
        co_await transfer.changed();
    }
}

void HttpStream::close()
{
    if (d && d->transfer)
        d->transfer->close();
}

bool HttpStream::isAtEnd() const
{
    return !d->transfer->hasChunk() && d->transfer->isOver();
}

} // namespace movra::platform
