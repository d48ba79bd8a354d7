#pragma once

// A storage host on 127.0.0.1 for the upload tests: POST /upload records the
// form parts in order and answers with the status set by answerStatus();
// POST /stall reads the form and then never answers until the server stops.

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace movra::test {

class OssTestServer
{
public:
    struct Part
    {
        std::string name, filename, content;
    };

    OssTestServer();
    ~OssTestServer();

    std::string url(const std::string &path) const;
    void answerStatus(int status) { status_ = status; }
    int hits() const { return hits_.load(); }
    std::vector<Part> parts() const;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> hits_{0};
    std::atomic<int> status_{200};
    mutable std::mutex mutex_;
    std::condition_variable stopped_cv_;
    bool stopped_ = false;
    std::vector<Part> parts_;
};

} // namespace movra::test
