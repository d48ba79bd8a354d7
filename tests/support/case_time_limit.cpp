/*
 * Watches the running test case from a second thread and ends the process when the case overruns.
 * The test listener calls set the case name, deadline and running flag under one mutex, then wake
 * the watcher, which sleeps until the deadline or the next change. The destructor raises the stop
 * flag and joins the thread.
 */
#include "tests/support/case_time_limit.h"

#include <cstdio>
#include <cstdlib>

namespace movra::test {

// The thread starts in the initializer list, so watcher_ must stay the last member: watch() uses
// the others at once.
CaseTimeLimit::CaseTimeLimit(std::chrono::seconds limit) : limit_(limit), watcher_([this] { watch(); }) {}

CaseTimeLimit::~CaseTimeLimit()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    watcher_.join();
}

std::chrono::seconds CaseTimeLimit::fromEnvironment()
{
    const char *value = std::getenv("MOVRA_TEST_CASE_TIMEOUT");
    if (!value)
        return std::chrono::seconds(0);
    char *end = nullptr;
    const long seconds = std::strtol(value, &end, 10);
    return std::chrono::seconds(end != value && *end == '\0' && seconds > 0 ? seconds : 0);
}

void CaseTimeLimit::OnTestStart(const ::testing::TestInfo &info)
{
    {
        std::lock_guard lock(mutex_);
        current_ = std::string(info.test_suite_name()) + "." + info.name();
        deadline_ = std::chrono::steady_clock::now() + limit_;
        running_ = true;
    }
    changed_.notify_all();
}

void CaseTimeLimit::OnTestEnd(const ::testing::TestInfo &)
{
    {
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    changed_.notify_all();
}

void CaseTimeLimit::watch()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!running_) {
            changed_.wait(lock);
            continue;
        }
        // The wait releases the lock, so another case may begin meanwhile; comparing with this
        // copy stops an old deadline from ending a new case.
        const auto deadline = deadline_;
        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout && running_ && deadline_ == deadline
            && !stopping_) {
            std::fflush(stdout);
            std::fprintf(stderr, "[  TIMEOUT ] %s did not end within %lld s\n", current_.c_str(),
                         static_cast<long long>(limit_.count()));
            std::fflush(stderr);
            std::_Exit(124);
        }
    }
}

} // namespace movra::test
