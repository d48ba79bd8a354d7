#include "tests/platform/http/loopback_server.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace movra::test {

namespace {

// Port and address go in network byte order. Port 0 asks the kernel to choose a free port at bind
// time.
sockaddr_in loopback(int port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

// Binds to port 0 and reads the kernel's choice back with getsockname, since bind itself does not
// report it. The caller owns the returned descriptor; on failure it is closed here before the
// throw.
int boundSocket(int &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    sockaddr_in addr = loopback(0);
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    port = ntohs(addr.sin_port);
    return fd;
}

nlohmann::json echo(const httplib::Request &req, const nlohmann::json &parts)
{
    nlohmann::json headers = nlohmann::json::object();
    for (const auto &[name, value] : req.headers) {
        std::string lower = name;
        for (auto &c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Headers form a multimap, so for a repeated name the value met last is the one reported.
        headers[lower] = value;
    }
    return {{"method", req.method}, {"target", req.target}, {"headers", headers},
            {"body", req.body}, {"parts", parts}};
}

} // namespace

LoopbackServer::LoopbackServer()
{
    auto echoHandler = [this](const httplib::Request &req, httplib::Response &res,
                              const httplib::ContentReader &reader) {
        ++hits_;
        nlohmann::json parts = nlohmann::json::array();
        // The request is const and a content reader hands the body over in pieces, so the body is
        // gathered in a copy that echo() can then read.
        httplib::Request copy = req;
        if (req.is_multipart_form_data()) {
            reader(
                [&](const httplib::MultipartFormData &part) {
                    // The empty content string must exist from the start, because the data
                    // callback below appends to it.
                    parts.push_back({{"name", part.name}, {"filename", part.filename},
                                     {"contentType", part.content_type}, {"content", ""}});
                    return true;
                },
                [&](const char *data, size_t size) {
                    // A part's data may come in several pieces. Each belongs to the part announced
                    // last, so back() is the right entry.
                    parts.back()["content"] = parts.back()["content"].get<std::string>()
                                              + std::string(data, size);
                    return true;
                });
        } else {
            reader([&](const char *data, size_t size) {
                copy.body.append(data, size);
                return true;
            });
        }
        res.set_content(echo(copy, parts).dump(), "application/json");
    };
    auto plainEcho = [this](const httplib::Request &req, httplib::Response &res) {
        ++hits_;
        res.set_content(echo(req, nlohmann::json::array()).dump(), "application/json");
    };
    for (const char *path : {"/echo", "/api/echo"}) {
        server_.Get(path, plainEcho);
        server_.Delete(path, plainEcho);
        server_.Post(path, echoHandler);
        server_.Put(path, echoHandler);
        server_.Patch(path, echoHandler);
    }
    server_.Get(R"(/status/(\d+))", [this](const httplib::Request &req, httplib::Response &res) {
        ++hits_;
        res.status = std::stoi(req.matches[1]);
        res.set_content("body of " + std::string(req.matches[1]), "text/plain");
    });
    server_.Get("/redirect", [this](const httplib::Request &, httplib::Response &res) {
        // A client that follows the redirect counts two hits, one here and one at /echo.
        ++hits_;
        res.set_redirect("/echo");
    });
    server_.Get("/chunks", [this](const httplib::Request &req, httplib::Response &res) {
        ++hits_;
        const int n = std::stoi(req.get_param_value("n"));
        res.set_chunked_content_provider("text/event-stream", [this, n](size_t, httplib::DataSink &sink) {
            for (int i = 0; i < n; ++i) {
                // A turn that does not come within 5 s returns false, which ends the response
                // without the closing chunk, so the client sees a broken transfer and not a short
                // but complete one.
                if (!waitForChunkTurn(i, std::chrono::seconds(5)))
                    return false;
                const std::string chunk = "c" + std::to_string(i);
                if (!sink.write(chunk.data(), chunk.size()))
                    return false;
            }
            sink.done();
            return true;
        });
    });
    server_.Get("/stall", [this](const httplib::Request &, httplib::Response &res) {
        ++hits_;
        // Not text/*: the server would gzip it and hold the first chunk back.
        res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink &sink) {
            sink.write("first", 5);
            // The result is ignored: released or timed out, the response is then completed
            // normally.
            waitReleased(std::chrono::seconds(5));
            sink.done();
            return true;
        });
    });
    server_.Get("/hang", [this](const httplib::Request &, httplib::Response &res) {
        ++hits_;
        waitReleased(std::chrono::seconds(5));
        res.set_content("late", "text/plain");
    });

    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("cannot bind the loopback server");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The port is bound already, but the loop starts on the other thread. Waiting here means that
    // stop() in the destructor meets a running server.
    while (!server_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer()
{
    // Waiting handlers are released first; otherwise stopping and joining could be held up until
    // their 5 s limits run out.
    release();
    server_.stop();
    thread_.join();
}

std::string LoopbackServer::url(const std::string &path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::release()
{
    {
        // Changing the flag under the mutex keeps a waiter from missing the notification between
        // its check and its sleep. The flag is never reset, so later waits return at once.
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    released_cv_.notify_all();
}

void LoopbackServer::sendNextChunk()
{
    {
        std::lock_guard lock(mutex_);
        ++chunksAllowed_;
    }
    released_cv_.notify_all();
}

bool LoopbackServer::waitForChunkTurn(int index, std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex_);
    // The counter only grows, so turns granted before the wait are not lost: index 2 passes once
    // the count is 3. All requests to this server share it.
    return released_cv_.wait_for(lock, limit, [&] { return released_ || chunksAllowed_ > index; });
}

bool LoopbackServer::waitReleased(std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex_);
    return released_cv_.wait_for(lock, limit, [this] { return released_; });
}

SilentListener::SilentListener()
{
    fd_ = boundSocket(port_);
    // A throwing constructor gets no destructor call, so the descriptor has to be closed here.
    if (::listen(fd_, 16) != 0) {
        ::close(fd_);
        throw std::runtime_error("listen");
    }
}

SilentListener::~SilentListener()
{
    ::close(fd_);
}

int closedPort()
{
    int port = 0;
    ::close(boundSocket(port));
    return port;
}

} // namespace movra::test
