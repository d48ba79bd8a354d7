#pragma once

// Servers on 127.0.0.1 for the HTTP client tests, each on a port of its own.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace movra::test {

// cpp-httplib on a thread of its own. Routes:
//   any method /echo, /api/echo  -> JSON: method, target (raw request
//                                   target), headers (lower-case names),
//                                   body, parts (multipart, in order)
//   GET /status/<code>           -> that status, body "body of <code>"
//   GET /redirect                -> 302 to /echo
//   GET /chunks?n=               -> n chunks "c0".."c<n-1>"; chunk i goes out
//                                   once sendNextChunk() was called i+1 times
//                                   on this server (or after 5 s)
//   GET /stall                   -> one chunk "first", then nothing until released
//   GET /hang                    -> headers only after release (or 5 s)
class LoopbackServer
{
public:
    LoopbackServer();
    ~LoopbackServer();

    int port() const { return port_; }
    std::string url(const std::string &path) const;
    int hits() const { return hits_.load(); }
    // Ends every stalled handler.
    void release();
    // Lets the chunk route send one more chunk.
    void sendNextChunk();

private:
    bool waitReleased(std::chrono::milliseconds limit);
    bool waitForChunkTurn(int index, std::chrono::milliseconds limit);

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> hits_{0};
    std::mutex mutex_;
    std::condition_variable released_cv_;
    bool released_ = false;
    int chunksAllowed_ = 0;
};

// A listening socket that never accepts: the kernel completes the TCP
// handshake and buffers what the client writes, but nothing ever answers.
class SilentListener
{
public:
    SilentListener();
    ~SilentListener();
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A port on 127.0.0.1 that nothing listens on (bound, then closed).
int closedPort();

} // namespace movra::test
