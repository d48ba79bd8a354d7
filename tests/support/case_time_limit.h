#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace movra::test {

// Ends the program when one test case runs past its limit, naming the
// case. The cases of a suite share one process, so a stuck case must not
// use up the suite's time and leave unsaid which case it was.
class CaseTimeLimit : public ::testing::EmptyTestEventListener
{
public:
    explicit CaseTimeLimit(std::chrono::seconds limit);
    ~CaseTimeLimit() override;

    void OnTestStart(const ::testing::TestInfo &info) override;
    void OnTestEnd(const ::testing::TestInfo &info) override;

    // The limit in MOVRA_TEST_CASE_TIMEOUT (seconds); zero when unset.
    static std::chrono::seconds fromEnvironment();

private:
    void watch();

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string current_;
    std::chrono::steady_clock::time_point deadline_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread watcher_;
};

} // namespace movra::test
