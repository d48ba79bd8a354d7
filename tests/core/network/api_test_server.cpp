/*
 * Serves the signed test API on a loopback port from its own thread. Each request is checked by
 * recomputing its signature from what arrived; a mismatch ends in 403, and a match gets the
 * scripted body for its path or an echo. Tests script, hold and release paths from their thread
 * while handlers read the same maps, so both sides take the mutex, and the hit counter is atomic.
 */
#include "tests/core/network/api_test_server.h"

#include "core/network/request_signature.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace movra::test {

using core::RequestSignature;
using nlohmann::ordered_json;

namespace {

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

ApiTestServer::ApiTestServer()
{
    auto handler = [this](const httplib::Request &req, httplib::Response &res) { handle(req, res); };
    server_.Get(R"(/api/(.*))", handler);
    server_.Post(R"(/api/(.*))", handler);
    // Binding here, before the thread starts, fixes the port early, so a failure can be thrown
    // from the constructor and baseUrl() is valid as soon as it returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("cannot bind the test server");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits until the server is listening, so that neither a first request nor an early stop() can
    // come before it.
    while (!server_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ApiTestServer::~ApiTestServer()
{
    // Handlers still on hold are let go first; otherwise shutting down could wait for their
    // 5-second limit.
    release();
    server_.stop();
    thread_.join();
}

std::string ApiTestServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(port_) + "/api/";
}

void ApiTestServer::reply(const std::string &path, std::string body)
{
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(body);
}

void ApiTestServer::hold(const std::string &path)
{
    std::lock_guard lock(mutex_);
    held_[path] = true;
    // One flag serves all held paths, so a new hold also applies again to paths released earlier.
    released_ = false;
}

void ApiTestServer::release()
{
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    released_cv_.notify_all();
}

void ApiTestServer::handle(const httplib::Request &req, httplib::Response &res)
{
    // Counted before the signature check and the hold, so a test can tell that a request has
    // arrived while it is still unanswered.
    ++hits_;
    const std::string path = req.matches[1];
    const bool multipart = req.is_multipart_form_data();

    RequestSignature::ReceivedRequest received;
    ordered_json body;
    if (req.method != "GET" && !multipart) {
        // Parses without exceptions; a body that is empty, malformed or not an object is treated
        // as an empty object.
        body = ordered_json::parse(req.body, nullptr, false);
        received.bodyMap = body.is_object() ? body : ordered_json::object();
    }
    std::optional<QString> domainId;
    // The domain id is taken from the query first, then the form, then the header. An empty form
    // field still counts as found and stops the search.
    for (const auto &[key, value] : req.params) {
        received.query.emplace_back(qs(key), qs(value));
        if (key == "domainId" && !domainId)
            domainId = qs(value);
    }
    if (!domainId && req.has_file("domainId"))
        domainId = qs(req.get_file_value("domainId").content);
    if (!domainId && req.has_header("domainId"))
        domainId = qs(req.get_header_value("domainId"));
    received.domainId = domainId;
    received.phoneType = qs(req.get_header_value("phoneType"));
    received.version = qs(req.get_header_value("version"));
    received.timeStamp = qs(req.get_header_value("timeStamp"));
    received.token = qs(req.get_header_value("token"));
    const QByteArray expected = RequestSignature::compute(RequestSignature::serverSignData(received));
    if (expected.toStdString() != req.get_header_value("sign")) {
        res.status = 403;
        res.set_content(R"({"code":403,"msg":"签名错误"})", "application/json");
        return;
    }

    std::string scripted;
    bool held = false;
    {
        std::unique_lock lock(mutex_);
        if (const auto it = replies_.find(path); it != replies_.end())
            scripted = it->second;
        // The scripted body was copied before this wait, so a later reply() does not change a held
        // answer. Waiting gives up the mutex, which lets release() get in.
        held = held_[path];
        if (held)
            released_cv_.wait_for(lock, std::chrono::seconds(5), [this] { return released_; });
    }
    if (!scripted.empty()) {
        res.set_content(scripted, "application/json");
        return;
    }
    ordered_json fields = ordered_json::object();
    for (const auto &[name, file] : req.files)
        fields[name] = file.content;
    // For GET and multipart requests body is null, since no body map was read; form parts appear
    // under fields.
    const ordered_json echo = {
        {"code", 200},
        {"msg", "ok"},
        {"data",
         {{"method", req.method},
          {"body", received.bodyMap ? *received.bodyMap : ordered_json()},
          {"fields", fields},
          {"token", req.get_header_value("token")},
          {"domainId", req.get_header_value("domainId")}}},
    };
    res.set_content(echo.dump(), "application/json");
}

// Binding to port 0 makes the system choose a free port, getsockname() reads it back, and closing
// the socket leaves it with no listener.
int closedLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0)
        throw std::runtime_error("cannot find a free port");
    ::close(fd);
    return ntohs(addr.sin_port);
}

} // namespace movra::test
