#pragma once

// A small signed API on 127.0.0.1 for the client tests. Every request below
// /api/ must carry a valid "sign" (the build's constant); otherwise it gets
// 403 with an envelope. A valid request gets the scripted reply of its path,
// or an echo envelope of what the server saw.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace movra::test {

class ApiTestServer
{
public:
    ApiTestServer();
    ~ApiTestServer();

    std::string baseUrl() const; // "http://127.0.0.1:<port>/api/"
    int hits() const { return hits_.load(); }

    // The body answered (status 200, application/json) for /api/<path>.
    void reply(const std::string &path, std::string body);
    // /api/<path> waits until release() (or 5 s) before it answers.
    void hold(const std::string &path);
    void release();

private:
    void handle(const httplib::Request &req, httplib::Response &res);

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> hits_{0};
    std::mutex mutex_;
    std::condition_variable released_cv_;
    bool released_ = false;
    std::map<std::string, std::string> replies_;
    std::map<std::string, bool> held_;
};

// A port on 127.0.0.1 that nothing listens on.
int closedLoopbackPort();

} // namespace movra::test
