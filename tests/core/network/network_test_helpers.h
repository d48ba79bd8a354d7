#pragma once

#include "core/network/api_credentials.h"
#include "tests/support/test_support.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <stdexcept>

namespace movra::test {

// Runs a task to its end, spinning the event loop; rethrows what it threw.
template <typename T>
T run(QCoro::Task<T> task, int timeoutMs = 20000)
{
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    std::exception_ptr error;
    bool done = false;
    auto wrapper = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                result.emplace(true);
            } else {
                result.emplace(co_await task);
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto running = wrapper();
    if (!runUntil([&] { return done; }, timeoutMs))
        throw std::runtime_error("the task did not finish in time");
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// Credentials in memory; clearCredentials counts its calls.
class FakeCredentials : public core::ApiCredentials
{
public:
    QString tokenValue;
    std::optional<QString> domainId;
    bool throwOnRead = false;
    int clears = 0;

    QString token() const override
    {
        if (throwOnRead)
            throw std::logic_error("store not initialised");
        return tokenValue;
    }
    std::optional<QString> domainIdOrNull() const override
    {
        if (throwOnRead)
            throw std::logic_error("store not initialised");
        return domainId;
    }
    QCoro::Task<void> clearCredentials() override
    {
        ++clears;
        tokenValue.clear();
        domainId.reset();
        co_return;
    }
};

} // namespace movra::test
