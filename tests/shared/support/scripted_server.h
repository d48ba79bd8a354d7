#pragma once

// A cpp-httplib server on 127.0.0.1, on a thread of its own, whose routes
// each test writes. Handlers run on the server's threads: guard what they
// share with the test.

#include <httplib.h>

#include <QString>

#include <atomic>
#include <chrono>
#include <map>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace movra::test {

class ScriptedServer
{
public:
    explicit ScriptedServer(const std::function<void(httplib::Server &)> &routes)
    {
        routes(server_);
        // One request per connection, so that stopping never waits on an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Bound already, so connections queue; wait for the loop anyway.
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedServer()
    {
        server_.stop();
        thread_.join();
    }
    ScriptedServer(const ScriptedServer &) = delete;
    ScriptedServer &operator=(const ScriptedServer &) = delete;

    int port() const { return port_; }
    QString url(const std::string &path) const
    {
        return QString::fromStdString("http://127.0.0.1:" + std::to_string(port_) + path);
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// What a handler saw, kept for the test thread.
struct SeenRequest
{
    std::string path;
    std::string query;
    std::map<std::string, std::string> headers; // lower-case names
    std::string body;
    std::map<std::string, httplib::MultipartFormData> files;
};

class RequestLog
{
public:
    void add(const httplib::Request &req)
    {
        SeenRequest seen;
        seen.path = req.path;
        const auto q = req.target.find('?');
        seen.query = q == std::string::npos ? std::string() : req.target.substr(q + 1);
        for (const auto &[name, value] : req.headers) {
            std::string lower = name;
            for (auto &c : lower)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            seen.headers[lower] = value;
        }
        seen.body = req.body;
        for (const auto &[name, file] : req.files)
            seen.files[name] = file;
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(seen));
    }
    std::vector<SeenRequest> all() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<SeenRequest> at(const std::string &path) const
    {
        std::vector<SeenRequest> out;
        for (const auto &r : all())
            if (r.path == path)
                out.push_back(r);
        return out;
    }

private:
    mutable std::mutex mutex_;
    std::vector<SeenRequest> requests_;
};

} // namespace movra::test
