#pragma once

#include "core/network/api_credentials.h"
#include "tests/support/await_task.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <stdexcept>

namespace movra::test {

// Runs a task to its end, spinning the event loop; rethrows what it threw.
template <typename T>
T run(QCoro::Task<T> task, int timeoutMs = 20000)
{
    return await(std::move(task), timeoutMs);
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
