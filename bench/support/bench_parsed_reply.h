#pragma once

// What the repository benchmarks share: an interceptor that answers every
// request with fixed bytes decoded by the API client's decoder (parsed on a
// worker), and the clocks of the UI thread's share.

#include "core/network/signed_response_decoder.h"
#include "platform/http/http_client.h"
#include "platform/json/json.h"

#include <ctime>
#include <string>

namespace movra::bench {

class ParsedReply : public platform::HttpInterceptor
{
public:
    // `bytes` must outlive the interceptor.
    explicit ParsedReply(const std::string &bytes) : bytes_(&bytes) {}

    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        // The body as the transport hands it over, without a copy.
        response.body = QByteArray::fromRawData(bytes_->data(), qsizetype(bytes_->size()));
        co_await core::SignedResponseDecoder::extract(response);
        co_return response;
    }

private:
    const std::string *bytes_;
};

inline double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

inline double wallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace movra::bench
