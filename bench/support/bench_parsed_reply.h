#pragma once

// What the repository benchmarks share: an interceptor that answers every
// request with fixed bytes parsed on a worker (as the API client's decoder
// does), and the clocks of the UI thread's share.

#include "platform/async/async.h"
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
        auto parse = [bytes = bytes_] { return platform::Json::parse(*bytes); };
        response.data = co_await platform::runOnWorker(std::move(parse));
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
