#include "tests/shared/upload/oss_test_server.h"

#include <chrono>

namespace movra::test {

OssTestServer::OssTestServer()
{
    auto readParts = [this](const httplib::Request &req, const httplib::ContentReader &reader) {
        // Collected locally and swapped in under the lock at the end, so parts() never sees a
        // half-read form. A body that is not multipart leaves an empty list.
        std::vector<Part> parts;
        if (req.is_multipart_form_data()) {
            reader(
                [&](const httplib::MultipartFormData &part) {
                    parts.push_back({part.name, part.filename, {}});
                    return true;
                },
                [&](const char *data, size_t size) {
                    // Content may come in several chunks. The header callback runs before them, so
                    // back() is the part they belong to.
                    parts.back().content.append(data, size);
                    return true;
                });
        }
        std::lock_guard lock(mutex_);
        parts_ = std::move(parts);
    };
    // readParts is captured by value because the local variable is gone once the constructor
    // returns.
    server_.Post("/upload", [this, readParts](const httplib::Request &req, httplib::Response &res,
                                              const httplib::ContentReader &reader) {
        ++hits_;
        readParts(req, reader);
        res.status = status_.load();
        // A 204 response must not carry a body.
        if (res.status != 204)
            res.set_content("<PostResponse/>", "application/xml");
    });
    server_.Post("/stall", [this, readParts](const httplib::Request &req, httplib::Response &res,
                                             const httplib::ContentReader &reader) {
        ++hits_;
        readParts(req, reader);
        std::unique_lock lock(mutex_);
        // Waiting releases the mutex, so parts() and the destructor can still take it.
        stopped_cv_.wait_for(lock, std::chrono::seconds(10), [this] { return stopped_; });
        res.status = 200;
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The flag is set and the waiters are woken before stop(). Otherwise a handler in "/stall" could
// hold up the join until its ten seconds ran out.
OssTestServer::~OssTestServer()
{
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopped_cv_.notify_all();
    server_.stop();
    thread_.join();
}

std::string OssTestServer::url(const std::string &path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<OssTestServer::Part> OssTestServer::parts() const
{
    std::lock_guard lock(mutex_);
    return parts_;
}

} // namespace movra::test
