#pragma once

#include "platform/http/http_client.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <QElapsedTimer>

namespace movra::test {

using platform::HttpError;
using platform::HttpResponse;
using platform::Json;

// Runs a task to its end, spinning the event loop; rethrows what it threw.
template<typename T>
T run(QCoro::Task<T> task)
{
    return await(std::move(task), 20000);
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
