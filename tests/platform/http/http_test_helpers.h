#pragma once

#include "platform/http/http_client.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <QElapsedTimer>

namespace movra::test {

using platform::HttpError;
using platform::HttpResponse;
using platform::Json;

// Runs a task to its end, spinning the event loop; rethrows what it threw.
// (QCoro::waitFor never returns when the task throws.)
template<typename T>
T run(QCoro::Task<T> task)
{
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    auto wrapper = [&]() -> QCoro::Task<void> {
        try {
            result.emplace(co_await task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto running = wrapper();
    if (!runUntil([&] { return done; }, 20000))
        throw std::runtime_error("the task did not finish within 20 s");
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

// Runs a task that must fail with an HttpError and returns that error.
inline HttpError runFailing(QCoro::Task<HttpResponse> task)
{
    try {
        run(std::move(task));
    } catch (const HttpError &e) {
        return e;
    }
    ADD_FAILURE() << "the request did not fail";
    return HttpError(platform::HttpErrorKind::unknown, {}, "no failure");
}

// The echo route's answer.
inline Json echoOf(const HttpResponse &response)
{
    return Json::parse(response.body.toStdString());
}

inline QUrl qurl(const std::string &text)
{
    return QUrl(QString::fromStdString(text));
}

} // namespace movra::test
