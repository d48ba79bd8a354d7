/*
 * Runs a loopback HTTP server that answers API calls from JSON samples, scripted rules and small
 * built-in services, and logs what it received. start() indexes the samples, binds the port and
 * listens on its own thread; the path prefix then sends a request to control(), outside(),
 * staticFile() or the signed API part of handle(). A matching rule can hold, delay or replace the
 * usual answer. Handlers run on several threads, so rules, holds, calls, tokens and uploads are
 * shared under mutex_. stop() wakes waiting requests before it joins the thread.
 */
#include "tools/api_stand_in/stand_in_server.h"

#include "core/network/request_signature.h"
#include "tools/api_stand_in/scene_stand_in.h"
#include "tools/api_stand_in/signature_check.h"
#include "tools/api_stand_in/stand_in_envelope.h"

#include <httplib.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QUrlQuery>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace movra::tools {

namespace {

using platform::Json;
namespace fs = std::filesystem;

constexpr const char *kControlPrefix = "/__stand_in/";
// Kept per path, so that a flood of picture requests drops no API call.
constexpr std::size_t kKeptCallsPerPath = 500;
// A held request goes on after this even if no script releases it.
constexpr std::chrono::minutes kHoldLimit{2};
constexpr const char *kOutsidePrefix = "outside/";
// The storage's files, after kOutsidePrefix.
constexpr const char *kStoredFilesPrefix = "files/";
constexpr const char *kStaticAudioPrefix = "static/audio/";
constexpr const char *kStaticImagePrefix = "static/image/";
constexpr const char *kStaticVideoPrefix = "static/video/";
constexpr const char *kStaticPdfPrefix = "static/pdf/";
constexpr const char *kAppStaticPrefix = "app/static/";
constexpr const char *kAppStaticPkPrefix = "app/static/pk/";
// Pictures the storage form keeps, the newest; an older one goes first.
constexpr std::size_t kKeptUploads = 32;
// Waited after each event of the stream unless a rule's delayMs replaces it. Eight pieces and two
// closing events make ten pauses, about 400 ms in all.
constexpr int kStreamPauseMs = 40;
// The streamed answer, one delta event per piece.
const std::vector<std::string> kStreamPieces{"Good", " morning", ",", " Lily", "!", " Shall", " we", " read?"};

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: it would be found at each position and the loop would
// not end.
void replaceAll(std::string &text, const std::string &from, const std::string &to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// dump() without an indent writes one line and escapes line breaks inside texts, so the blank line
// added here is what ends the event.
std::string sseEvent(const Json &event)
{
    return "data: " + event.dump() + "\n\n";
}

Json completedResponse(const std::string &text)
{
    return {{"id", "resp-stand-in"},
            {"object", "response"},
            {"status", "completed"},
            {"output",
             {{{"type", "message"},
               {"role", "assistant"},
               {"content", {{{"type", "output_text"}, {"text", text}}}}}}}};
}

void reply(httplib::Response &response, int status, const Json &body)
{
    response.status = status;
    response.set_content(body.dump(), "application/json;charset=UTF-8");
}

// The cast matters for bytes above 127: where char is signed they are negative, and std::tolower
// is undefined for such values.
std::string lower(std::string text)
{
    for (char &c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The "result" of a scripted evaluation that came back in the "text" of a
// voiceEvaluationResultText request (see the "evaluate" service), if any.
std::optional<Json> scriptedEvaluationResult(const std::string &body)
{
    // Parsing without exceptions gives a discarded value for broken text, which is not an object
    // and so ends in nullopt like any other unsuitable body.
    const Json request = Json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("text") || !request["text"].is_string())
        return std::nullopt;
    // The text is itself JSON inside a JSON string, hence the second parse: {"text": "{\"result\":
    // {\"overall\": 90}}"} yields {"overall": 90}.
    const Json upload = Json::parse(request["text"].get<std::string>(), nullptr, false);
    if (!upload.is_object() || !upload.contains("result"))
        return std::nullopt;
    return upload["result"];
}

Json callJson(const ReceivedCall &call)
{
    Json headers = Json::object();
    for (const auto &[name, value] : call.headers)
        headers[name] = value;
    // Form fields and query values become lists of name and value, not objects, so that repeated
    // names and their order survive. The headers can be an object because callOf() already merged
    // them under lower-case names.
    const auto namedValues = [](const std::vector<std::pair<std::string, std::string>> &pairs) {
        Json list = Json::array();
        for (const auto &[name, value] : pairs)
            list.push_back({{"name", name}, {"value", value}});
        return list;
    };
    return {{"method", call.method},
            {"path", call.path},
            {"headers", headers},
            {"body", call.body},
            {"formFields", namedValues(call.formFields)},
            {"signOk", call.signOk},
            {"status", call.status},
            {"query", namedValues(call.query)}};
}

// By the file's extension; the audio folder holds MP3 only.
std::string staticContentType(const std::string &name)
{
    static const std::pair<const char *, const char *> types[] = {{".png", "image/png"},
                                                                  {".jpg", "image/jpeg"},
                                                                  {".jpeg", "image/jpeg"},
                                                                  {".webp", "image/webp"},
                                                                  {".mp4", "video/mp4"},
                                                                  {".pdf", "application/pdf"}};
    // Lowered first, so "A.PNG" is an image/png as well.
    const std::string lowered = lower(name);
    for (const auto &[extension, type] : types) {
        if (lowered.ends_with(extension))
            return type;
    }
    return "audio/mpeg";
}

// Plain names, in sub-folders too ("pdf-demo/a.png"): no empty part, none
// starting with a dot, no backslash.
bool plainFileName(const std::string &name)
{
    bool plain = !name.empty() && name.find('\\') == std::string::npos;
    // Checks one part between slashes per round. "a//b" and "/a" have an empty part, and ".."
    // starts with a dot, so all three fail. The loop runs up to and including name.size() so that
    // "a/" is seen to end in an empty part.
    for (std::size_t start = 0; plain && start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        plain = end > start && name[start] != '.';
        start = end + 1;
    }
    return plain;
}

// The content type of `bytes` when they decode as a picture, else none.
std::optional<std::string> pictureTypeOf(const std::string &bytes)
{
    QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    // A recognised format is not enough, the picture must also decode. A PNG then gives
    // "image/png", the format name appended to "image/".
    if (format.isEmpty() || reader.read().isNull())
        return std::nullopt;
    return "image/" + format.toStdString();
}

} // namespace

StandInServer::StandInServer(StandInOptions options) : options_(std::move(options))
{
    // An empty constant in the options means the one of this build. It is what handle() passes to
    // the signature check.
    if (options_.signConstant.isEmpty())
        options_.signConstant = core::RequestSignature::buildConstant();
    // Keyed by path, so the later of two rules for the same path wins.
    for (auto &rule : options_.rules)
        rules_[rule.path] = rule;
    wordbook_.setMediaDirs(options_.audioDir, options_.videoDir, options_.imageDir);
}

StandInServer::~StandInServer()
{
    // The handlers use this object's members, and destroying a thread that was not joined would
    // terminate the program, so the server has to be down before the members go.
    stop();
}

// Maps request paths to sample files: "bookV2/getAllConfigData.json" below the data folder answers
// "bookV2/getAllConfigData". It runs before the listening thread starts, which is why handlers can
// read files_ without taking mutex_.
void StandInServer::indexData()
{
    const fs::path root(options_.dataDir);
    std::error_code error;
    if (!fs::is_directory(root, error))
        throw std::runtime_error("the data folder does not exist: " + options_.dataDir);
    // The loop also ends when stepping on fails, so the error is looked at again after it.
    // Otherwise a half-read folder would pass for a complete index.
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        // data/wordbook holds the wordbook stand-in's samples, no answers.
        if (it->is_directory() && fs::relative(it->path(), root) == "wordbook") {
            // Keeps the next increment from going into the folder; `continue` alone would skip
            // just the folder's own entry. The comparison is with the path relative to the root,
            // so a "wordbook" folder deeper down is indexed as usual.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() != ".json")
            continue;
        fs::path relative = fs::relative(it->path(), root);
        // Takes off ".json"; generic_string() then writes forward slashes on any platform, as
        // request paths have them.
        relative.replace_extension();
        files_[relative.generic_string()] = it->path().string();
    }
    if (error)
        throw std::runtime_error("cannot read the data folder: " + error.message());
}

int StandInServer::start()
{
    // A second call while the server runs changes nothing and returns the port in use.
    if (server_)
        return port_;
    indexData();
    server_ = std::make_unique<httplib::Server>();
    // Idle connections close soon, so that stop() does not wait long for them.
    server_->set_keep_alive_timeout(1);
    // An answer goes out in several writes (head, body); without this the
    // later ones wait for the client's delayed acknowledgement, about 40 ms.
    server_->set_tcp_nodelay(true);
    // httplib's default, SO_REUSEPORT, lets a second stand-in bind a port in
    // use without an error and share its connections.
    server_->set_socket_options([](socket_t socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    // One handler serves the five registered methods and any path; the choice of endpoint is made
    // by prefix here and in handle(), not by httplib's routes.
    auto handler = [this](const httplib::Request &request, httplib::Response &response) {
        if (request.path.rfind(kControlPrefix, 0) == 0)
            control(request, response);
        else
            handle(request, response);
    };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
    server_->Patch(".*", handler);
    // An exception that leaves a handler becomes a 500 envelope, so the client still gets JSON it
    // can read.
    server_->set_exception_handler([](const httplib::Request &, httplib::Response &response, std::exception_ptr) {
        reply(response, 500, StandInEnvelope::failure(500, Json("stand-in error")));
    });

    // bind_to_port() returns a bool but bind_to_any_port() returns the port, so a failed fixed
    // port is mapped to -1 for the one check below. A port of 0 or less in the options asks for
    // any free one.
    port_ = options_.port > 0 ? (server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1)
                              : server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        // Without the reset the next start() would take the server for running and return the
        // failed port.
        server_.reset();
        throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(options_.port));
    }
    {
        // After a stop() the flag is still set. It has to be cleared before requests come in, or
        // the first delay would end at once as if the server were shutting down.
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // httplib's stop() has no effect before the server runs. Waiting here means that a stop()
    // right after start() reaches it, instead of joining a thread that keeps listening.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

// The order counts. Requests in a hold or delay must be woken first, because the listening thread
// ends after its workers do, and join() would otherwise wait for a hold of up to two minutes.
// Calling it when the server is not running does nothing.
void StandInServer::stop()
{
    if (!server_)
        return;
    {
        // Changed under the lock so that a waiter that has just tested the flag and is about to
        // sleep cannot miss the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_cv_.notify_all();
    server_->stop();
    if (thread_.joinable())
        thread_.join();
    server_.reset();
}

// Ends in a slash, so paths are appended without one. With a free port chosen by the system the
// address is known after start().
std::string StandInServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void StandInServer::setRule(StandInRule rule)
{
    std::lock_guard lock(mutex_);
    // A release is remembered by name, so a new rule that reuses the name has to forget it or its
    // requests would pass straight through. Setting a rule also replaces the path's earlier one,
    // along with its remaining count.
    if (!rule.hold.empty())
        releasedHolds_.erase(rule.hold);
    const std::string path = rule.path;
    rules_[path] = std::move(rule);
}

// The name is kept even when nobody waits yet, so a release that comes before the request lets
// that request through. Later requests pass too, until setRule() arms the hold again.
void StandInServer::release(const std::string &hold)
{
    {
        std::lock_guard lock(mutex_);
        releasedHolds_.insert(hold);
    }
    // Holds and delays share this condition variable. Waking them all lets each waiter test its
    // own condition, and those not concerned go back to sleep.
    stopped_cv_.notify_all();
}

// A hold with nobody waiting is absent rather than 0, since waitForRule() removes a count that
// reaches zero. A script can poll this to learn that its request has arrived at the hold.
std::map<std::string, int> StandInServer::waitingAtHolds() const
{
    std::lock_guard lock(mutex_);
    return waitingAtHolds_;
}

// Requests that already took a rule work on their own copy, so those waiting at a hold stay there
// until it is released or its limit passes.
void StandInServer::clearRules()
{
    std::lock_guard lock(mutex_);
    rules_.clear();
}

// Returns a copy, so the caller can go through it while new calls are being recorded.
std::vector<ReceivedCall> StandInServer::calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

void StandInServer::clearCalls()
{
    std::lock_guard lock(mutex_);
    calls_.clear();
}

std::vector<std::string> StandInServer::paths() const
{
    std::vector<std::string> result;
    for (const auto &entry : files_)
        result.push_back(entry.first);
    return result;
}

// An exact path wins over "*", which is tried when `wildcard` is set. Each call uses up one of the
// rule's "times", so a request must take its rule once and pass it on.
std::optional<StandInRule> StandInServer::takeRule(const std::string &path, bool wildcard)
{
    std::lock_guard lock(mutex_);
    auto it = rules_.find(path);
    if (it == rules_.end() && wildcard)
        it = rules_.find("*");
    if (it == rules_.end())
        return std::nullopt;
    StandInRule rule = it->second;
    // With "times" at 2 the first request leaves 1 and the second reaches 0 and removes the rule,
    // yet both get a copy. Finding and counting under one lock keeps two requests from sharing the
    // last use. A "*" rule has one count for the paths it serves together.
    if (it->second.times && --*it->second.times == 0)
        rules_.erase(it);
    return rule;
}

ReceivedCall StandInServer::callOf(const httplib::Request &request, const std::string &path, bool signOk,
                                   int status) const
{
    ReceivedCall call{request.method, path, {}, request.body, {}, signOk, status};
    // Names are lowered so that tests can look them up in one spelling; of repeated headers the
    // last one stays.
    for (const auto &[name, value] : request.headers)
        call.headers[lower(name)] = value;
    // httplib puts all parts of a multipart form into `files`. A part without a file name is a
    // plain field and is kept, while the contents of uploaded files are not copied here.
    for (const auto &[name, part] : request.files) {
        if (part.filename.empty())
            call.formFields.emplace_back(name, part.content);
    }
    // From the target: httplib's params also hold a form body's fields.
    if (const auto mark = request.target.find('?'); mark != std::string::npos) {
        // FullyDecoded turns "%20" into a space, but QUrlQuery leaves a "+" as it is.
        const QUrlQuery query(QString::fromStdString(request.target.substr(mark + 1)));
        for (const auto &[name, value] : query.queryItems(QUrl::FullyDecoded))
            call.query.emplace_back(name.toStdString(), value.toStdString());
    }
    return call;
}

// Called before the handler returns, so a script that has its answer finds the call in the list.
// Outside and static requests pass false for signOk because their signature is not checked.
void StandInServer::record(const httplib::Request &request, const std::string &path, bool signOk, int status)
{
    keep(callOf(request, path, signOk, status));
}

std::string StandInServer::fillIn(std::string text)
{
    replaceAll(text, "{{baseUrl}}", baseUrl());
    const std::string tokenMark = "{{freshToken}}";
    for (std::size_t at = text.find(tokenMark); at != std::string::npos; at = text.find(tokenMark, at)) {
        std::string token;
        {
            std::lock_guard lock(mutex_);
            token = "stand-in-token-" + std::to_string(++tokensIssued_);
            liveTokens_.insert(token);
        }
        text.replace(at, tokenMark.size(), token);
    }
    return text;
}

// At the limit the oldest call to the same path makes room: call 501 to one path drops that path's
// first, and the calls to other paths stay.
void StandInServer::keep(ReceivedCall call)
{
    std::lock_guard lock(mutex_);
    const auto samePath = [&](const ReceivedCall &kept) { return kept.path == call.path; };
    if (static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), samePath)) >= kKeptCallsPerPath)
        calls_.erase(std::find_if(calls_.begin(), calls_.end(), samePath));
    calls_.push_back(std::move(call));
}

// Returns true when the server is stopping and false once the full delay has passed. The condition
// is needed because release() notifies the same variable and must not cut a delay short.
bool StandInServer::waitStopped(int delayMs)
{
    std::unique_lock lock(mutex_);
    return stopped_cv_.wait_for(lock, std::chrono::milliseconds(delayMs), [this] { return stopping_; });
}

// Waits at the hold first, then for the delay. True means that the server is stopping and the
// caller should return without an answer.
bool StandInServer::waitForRule(const StandInRule &rule)
{
    if (!rule.hold.empty()) {
        std::unique_lock lock(mutex_);
        ++waitingAtHolds_[rule.hold];
        // Running into the limit counts as a release: the result of the wait is ignored and just
        // the stopping flag is looked at. The lock ends with this block because waitStopped()
        // takes mutex_ itself.
        stopped_cv_.wait_for(lock, kHoldLimit, [&] { return stopping_ || releasedHolds_.contains(rule.hold); });
        const bool stopping = stopping_;
        if (--waitingAtHolds_[rule.hold] == 0)
            waitingAtHolds_.erase(rule.hold);
        if (stopping)
            return true;
    }
    return rule.delayMs > 0 && waitStopped(rule.delayMs);
}

// Tests the unsigned prefixes first. What remains is an API call, which must pass the signature
// check and then the token check before a rule or a sample can answer it.
void StandInServer::handle(const httplib::Request &request, httplib::Response &response)
{
    // Drops the leading slash, which makes the path comparable with the prefixes, the rule paths
    // and the keys of files_.
    const std::string path = request.path.substr(1);
    if (path.rfind(kOutsidePrefix, 0) == 0) {
        outside(request, response, path);
        return;
    }
    if (path.rfind(kStaticAudioPrefix, 0) == 0) {
        staticFile(request, response, path, kStaticAudioPrefix, options_.audioDir);
        return;
    }
    if (path.rfind(kStaticImagePrefix, 0) == 0) {
        staticFile(request, response, path, kStaticImagePrefix, options_.imageDir);
        return;
    }
    if (path.rfind(kStaticVideoPrefix, 0) == 0) {
        staticFile(request, response, path, kStaticVideoPrefix, options_.videoDir);
        return;
    }
    if (path.rfind(kStaticPdfPrefix, 0) == 0) {
        staticFile(request, response, path, kStaticPdfPrefix, options_.pdfDir);
        return;
    }
    if (path.rfind(kAppStaticPkPrefix, 0) == 0) {
        // An empty folder option must stay empty, since staticFile() takes that as having no
        // files. Appending "pk" to it would name a relative folder instead.
        staticFile(request, response, path, kAppStaticPkPrefix,
                   options_.appStaticDir.empty() ? std::string() : (fs::path(options_.appStaticDir) / "pk").string());
        return;
    }
    if (path.rfind(kAppStaticPrefix, 0) == 0) {
        staticFile(request, response, path, kAppStaticPrefix, options_.appStaticDir);
        return;
    }
    // Counted on arrival, before any wait, whereas the call is recorded when its answer is
    // decided. A request at a hold is therefore counted but not yet listed.
    ++arrivals_;
    SignatureCheck::Result check;
    try {
        check = SignatureCheck::verify(request, options_.signConstant);
    } catch (const std::exception &error) {
        // A request that the check cannot even read is refused like one with a wrong signature,
        // with the exception's text as the reason.
        check = {false, error.what()};
    }
    if (!check.ok) {
        std::cerr << "stand-in: refused " << request.method << " /" << path << ": " << check.reason << "\n";
        record(request, path, false, 403);
        reply(response, 403, StandInEnvelope::failure(403, Json("签名校验失败")));
        return;
    }
    const std::string token = request.get_header_value("token");
    // Tested before takeRule(), so a request with a revoked token does not use up a rule's
    // "times". The answer is HTTP 200 with the failure in the envelope's code.
    if (accounts_.isRevoked(token)) {
        record(request, path, true, 200);
        reply(response, 200, StandInEnvelope::failure(444, Json("登录已失效")));
        return;
    }

    const std::optional<StandInRule> rule = takeRule(path);
    if (rule && waitForRule(*rule))
        return; // shutting down
    // A status goes before a code, and both go before the rule's data. The HTTP status is repeated
    // as the envelope's code.
    if (rule && rule->status) {
        record(request, path, true, *rule->status);
        reply(response, *rule->status, StandInEnvelope::failure(*rule->status, Json("stand-in failure")));
        return;
    }
    if (rule && rule->code) {
        record(request, path, true, 200);
        reply(response, 200, StandInEnvelope::failure(*rule->code, rule->msg));
        return;
    }

    // This answer is raw audio, not an envelope, so it has to leave before a payload is built. A
    // rule's wait, status and code have already been applied by now.
    if (path == "abilityEnglish/sentenceVoice" || path == "ability/sentenceVoice") {
        std::ifstream in(fs::path(options_.audioDir) / SceneStandIn::kSentenceVoiceFile, std::ios::binary);
        std::stringstream bytes;
        if (in)
            bytes << in.rdbuf();
        // Reading through rdbuf() does not change the state of `in`, so it still tells here
        // whether the file could be opened.
        record(request, path, true, in ? 200 : 404);
        if (!in) {
            reply(response, 404, StandInEnvelope::failure(404, Json("音频不存在")));
            return;
        }
        response.set_content(bytes.str(), "audio/mpeg");
        return;
    }

    std::string text;
    std::optional<Json> scripted;
    if (rule && rule->data) {
        text = rule->data->dump();
    } else if (path == "abilityEncryption/voiceEvaluationResultText"
               && (scripted = scriptedEvaluationResult(request.body))) {
        text = scripted->dump();
    } else if (AccountStandIn::handles(path) || WordbookStandIn::handles(path)) {
        AccountCall call{path, {}, Json::object(), token, accounts_.domainIdOfToken(token)};
        for (const auto &[key, value] : request.params)
            call.query.emplace(key, value);
        if (request.method != "GET" && !request.body.empty())
            call.body = Json::parse(request.body, nullptr, false); // an object: the sign check read it
        const AccountAnswer answer = AccountStandIn::handles(path) ? accounts_.answer(call)
                                                                   : wordbook_.answer(options_.dataDir, call);
        if (answer.code != 200) {
            record(request, path, true, 200);
            reply(response, 200, StandInEnvelope::failure(answer.code, Json(answer.msg)));
            return;
        }
        text = answer.data.dump();
    } else {
        const auto file = files_.find(path);
        if (file == files_.end()) {
            record(request, path, true, 404);
            reply(response, 404, StandInEnvelope::failure(404, Json("接口不存在")));
            return;
        }
        // The file is read again for each request, so an edited sample takes effect at once. A new
        // file needs a restart, because the index is built in start().
        std::ifstream in(file->second, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        text = content.str();
    }
    // Marks are filled in before parsing because they stand in the text. For voiceEvaluationParams
    // the form's "sentence" then becomes refText, with missing levels created on the way; any rule
    // that applies, even one with just a delay, switches that off. The "evaluate" service reads
    // refText back.
    Json payload = Json::parse(fillIn(std::move(text)), nullptr, false);
    // A sentence's evaluation parameters carry its text to the upload.
    if (!rule && path == "abilityEncryption/voiceEvaluationParams" && request.has_file("sentence")
        && payload.is_object() && payload.contains("params") && payload["params"].is_object())
        payload["params"]["start"]["param"]["request"]["refText"] = request.get_file_value("sentence").content;
    // Broken JSON in a sample ends here with a 500. The refText step above leaves such a payload
    // alone, as it is not an object.
    if (payload.is_discarded()) {
        record(request, path, true, 500);
        reply(response, 500, StandInEnvelope::failure(500, Json("样例数据无效")));
        return;
    }
    record(request, path, true, 200);
    reply(response, 200,
          rule && rule->encrypt ? StandInEnvelope::encrypted(payload, rule->zip) : StandInEnvelope::success(payload));
}

// Plays the services outside the API. They answer with their own JSON or XML instead of the
// envelope, no signature is checked, and "*" rules do not reach them. The path behind the prefix
// picks the service: "outside/nls" is "nls".
void StandInServer::outside(const httplib::Request &request, httplib::Response &response, const std::string &path)
{
    ++arrivals_;
    const std::string service = path.substr(std::char_traits<char>::length(kOutsidePrefix));
    const std::optional<StandInRule> rule = takeRule(path, false);
    // Goes ahead of waitForRule() because stream() uses delayMs as the pause between events;
    // waiting here as well would delay the start too.
    if (service == "responses") {
        stream(request, response, rule);
        return;
    }
    if (rule && waitForRule(*rule))
        return; // shutting down
    if (rule && rule->status) {
        record(request, path, false, *rule->status);
        reply(response, *rule->status, {{"error", "stand-in failure"}});
        return;
    }

    if (service == "nls") {
        recognize(request, response, rule);
    } else if (service == "app") {
        std::pair<int, Json> answer;
        {
            // The sessions are shared by requests on different threads, so the lock is held for
            // the whole call that receives them.
            std::lock_guard lock(mutex_);
            answer = SceneStandIn::application(request.get_header_value("Authorization"), request.body,
                                               applicationSessions_);
        }
        record(request, path, false, answer.first);
        reply(response, answer.first, answer.second);
    } else if (service == "vision/chat/completions") {
        const VisionAnswer answer =
            answerVision(request.get_header_value("Authorization"), request.body, rule ? rule->data : std::nullopt,
                         wordbook_.wordNames(options_.dataDir));
        record(request, path, false, answer.status);
        reply(response, answer.status, answer.body);
    } else if (service == "evaluate") {
        const Json description = Json::parse(request.get_file_value("text").content, nullptr, false);
        // contains() is false for anything but an object, so the chain stops before a missing
        // level is indexed, which would be undefined on a const value.
        const bool described = description.is_object() && description.contains("start")
                               && description["start"].contains("param")
                               && description["start"]["param"].contains("audio");
        if (!request.has_file("audio") || request.get_file_value("audio").content.empty() || !described) {
            record(request, path, false, 400);
            reply(response, 400, {{"error", "audio and its description are required"}});
            return;
        }
        record(request, path, false, 200);
        // The score is fixed, while the size and the audio description come from the upload, so
        // that a test can compare them with what it sent.
        Json result{{"overall", 86},
                    {"audioBytes", request.get_file_value("audio").content.size()},
                    {"audio", description["start"]["param"]["audio"]}};
        const Json &param = description["start"]["param"];
        // A rule's data goes in unchanged as "result". When the client sends this answer on to
        // voiceEvaluationResultText, scriptedEvaluationResult() finds it there. Without a rule the
        // result is made from refText, and without a text refText the key is left out.
        if (rule && rule->data)
            result["result"] = *rule->data;
        else if (param.contains("request") && param["request"].is_object() && param["request"].contains("refText")
                 && param["request"]["refText"].is_string())
            result["result"] = TextbookTextStandIn::sentenceEvaluation(
                param["request"]["refText"].get<std::string>(), request.get_file_value("audio").content.size(),
                param["audio"]);
        response.set_content(result.dump(), "text/plain;charset=UTF-8");
    } else if (service == "oss") {
        // get_file_value() gives an empty value for a missing field, so missing and empty fields
        // are refused alike, and the answer names the first one found.
        for (const char *field : {"key", "policy", "ossAccessKeyId", "signature"}) {
            if (request.get_file_value(field).content.empty()) {
                record(request, path, false, 400);
                response.status = 400;
                response.set_content(std::string("<Error><Code>InvalidArgument</Code><Message>") + field
                                         + " is required</Message></Error>",
                                     "application/xml");
                return;
            }
        }
        // A file name is what tells an uploaded file from a plain form field called "file".
        if (!request.has_file("file") || request.get_file_value("file").filename.empty()) {
            record(request, path, false, 400);
            response.status = 400;
            response.set_content("<Error><Code>InvalidArgument</Code><Message>file is required</Message></Error>",
                                 "application/xml");
            return;
        }
        // Served under "files/<key>" only when it is a picture; anything
        // else takes the key's older picture away.
        const std::string key = request.get_file_value("key").content;
        // get_file_value() returns by value; binding the reference to a member of that temporary
        // keeps it alive to the end of the block.
        const std::string &bytes = request.get_file_value("file").content;
        const std::optional<std::string> type = plainFileName(key) ? pictureTypeOf(bytes) : std::nullopt;
        keepUpload(key, type ? std::optional<StoredUpload>(StoredUpload{bytes, *type}) : std::nullopt);
        // The upload succeeds even when nothing was kept; a later GET of its "files/" path then
        // gets a 404.
        record(request, path, false, 200);
        reply(response, 200, {{"Status", "OK"}});
    } else if (service.rfind(kStoredFilesPrefix, 0) == 0 && request.method == "GET") {
        // What follows "files/" is the form's key, slashes included: "files/a/b.png" looks for
        // "a/b.png".
        const std::optional<StoredUpload> stored = upload(service.substr(std::char_traits<char>::length(kStoredFilesPrefix)));
        if (!stored) {
            record(request, path, false, 404);
            reply(response, 404, {{"error", "no such file"}});
            return;
        }
        record(request, path, false, 200);
        response.set_content(stored->bytes, stored->type);
    } else {
        record(request, path, false, 404);
        reply(response, 404, {{"error", "unknown outside service"}});
    }
}

// Passing no upload just removes the key.
void StandInServer::keepUpload(const std::string &key, std::optional<StoredUpload> upload)
{
    std::lock_guard lock(mutex_);
    // The old entry goes before the size is tested, so sending a key again moves it to the newest
    // end and pushes no other picture out. With 32 kept, a new key drops the first, which is the
    // oldest.
    std::erase_if(uploads_, [&](const auto &kept) { return kept.first == key; });
    if (!upload)
        return;
    if (uploads_.size() >= kKeptUploads)
        uploads_.erase(uploads_.begin());
    uploads_.emplace_back(key, std::move(*upload));
}

// Returns a copy made under the lock, so the bytes stay valid if another request replaces or drops
// the upload meanwhile.
std::optional<StandInServer::StoredUpload> StandInServer::upload(const std::string &key) const
{
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(uploads_.begin(), uploads_.end(), [&](const auto &kept) { return kept.first == key; });
    return found == uploads_.end() ? std::nullopt : std::optional<StoredUpload>(found->second);
}

// Serves one file from `folder`, with the rule able to change its headers, status, type or body.
// `prefix` must be the start of `path`, as its length is cut off to get the name.
void StandInServer::staticFile(const httplib::Request &request, httplib::Response &response,
                               const std::string &path, const char *prefix, const std::string &folder)
{
    ++arrivals_;
    const std::string name = path.substr(std::char_traits<char>::length(prefix));
    std::string content;
    if (plainFileName(name) && !folder.empty()) {
        std::ifstream in(fs::path(folder) / name, std::ios::binary);
        if (in) {
            std::stringstream bytes;
            bytes << in.rdbuf();
            content = bytes.str();
        }
    }
    // A refused name, a folder that is not set, a missing file and an empty file all end here. It
    // comes before takeRule(), so a 404 uses up no "times", and a rule's data can replace an
    // existing file but not create one.
    if (content.empty()) {
        record(request, path, false, 404);
        reply(response, 404, {{"error", "no such file"}});
        return;
    }
    const std::optional<StandInRule> rule = takeRule(path, false);
    if (rule && waitForRule(*rule))
        return; // shutting down
    // Byte ranges ("Range: bytes=...") are answered 206 by the server.
    std::vector<std::pair<std::string, std::string>> headers{
        {"ETag", "\"" + std::to_string(std::hash<std::string>{}(content)) + "\""}, {"Accept-Ranges", "bytes"}};
    // A rule's header takes the place of the default with the same name in any case: "etag": "x"
    // leaves one tag, and "ETag": "" leaves none.
    if (rule) {
        for (const auto &[name, value] : rule->headers) {
            std::erase_if(headers, [&](const auto &field) { return lower(field.first) == lower(name); });
            if (!value.empty())
                headers.emplace_back(name, value);
        }
    }
    std::string etag;
    for (const auto &[name, value] : headers) {
        if (lower(name) == "etag")
            etag = value;
        // The type is still open at this point. set_header() adds a field rather than replacing
        // one, so setting it here and again below would send it twice.
        if (lower(name) != "content-type")
            response.set_header(name, value);
    }
    int status = rule && rule->status ? *rule->status : 200;
    // "data" answers that JSON in place of the file (a media address that
    // answers something else); a rule's "Content-Type" header wins, and an
    // empty one leaves the type out.
    std::optional<std::string> type = staticContentType(name);
    if (rule && rule->data) {
        content = rule->data->dump();
        type = "application/json";
    }
    // Runs after the data step so that a "Content-Type" from the rule also wins over
    // application/json.
    if (rule) {
        for (const auto &[field, value] : rule->headers) {
            if (lower(field) == "content-type")
                type = value.empty() ? std::nullopt : std::optional<std::string>(value);
        }
    }
    const std::string sent = request.get_header_value("If-None-Match");
    // The header is compared as a whole with the tag that is sent, including one set by a rule. A
    // rule's own status or data keeps the full answer, and a rule that removed the tag leaves
    // nothing to match.
    if (status == 200 && !sent.empty() && sent == etag && !(rule && rule->data))
        status = 304;
    record(request, path, false, status);
    std::cerr << "stand-in: " << request.method << " /" << path << " " << status << "\n";
    response.status = status;
    // The headers set above, the tag among them, still go out; the body does not.
    if (status == 304)
        return;
    // Assigned directly because set_content() would also set a type, and the rule may want none.
    response.body = std::move(content);
    if (type)
        response.set_header("Content-Type", *type);
    else
        response.headers.erase("Content-Type");
}

// Accepts a token that fillIn() has issued and that was not refused since. The text of a
// successful answer is fixed, whatever audio was sent.
void StandInServer::recognize(const httplib::Request &request, httplib::Response &response,
                              const std::optional<StandInRule> &rule)
{
    const std::string path = request.path.substr(1);
    const std::string token = request.get_header_value("X-NLS-Token");
    bool live = false;
    {
        std::lock_guard lock(mutex_);
        // Looked up and erased under one lock. A rule's code removes the token for good, so it is
        // refused even after the rule has expired, until the client fetches a new one.
        live = liveTokens_.contains(token);
        // A refused token stays refused, so that only a fresh one gets through.
        if (live && rule && rule->code)
            liveTokens_.erase(token);
    }
    // A token that was not live gets the default status; with a rule the answer carries the rule's
    // code.
    if (!live || (rule && rule->code)) {
        record(request, path, false, 403);
        reply(response, 403,
              {{"task_id", ""}, {"result", ""}, {"status", rule && rule->code ? *rule->code : 40000001},
               {"message", "Gateway:ACCESS_DENIED:The token is invalid!"}});
        return;
    }
    // get_param_value() returns an empty text for a missing parameter, so both cases are refused
    // here.
    if (request.get_param_value("appkey").empty() || request.body.empty()) {
        record(request, path, false, 400);
        reply(response, 400, {{"task_id", ""}, {"result", ""}, {"status", 40000000}, {"message", "bad request"}});
        return;
    }
    record(request, path, false, 200);
    reply(response, 200,
          {{"task_id", "stand-in-task"}, {"result", "good morning"}, {"status", 20000000}, {"message", "SUCCESS"}});
}

// Answers a text request as one JSON object or as an event stream. Bad requests are turned down
// before the stream starts, since the status cannot change once events are going out.
void StandInServer::stream(const httplib::Request &request, httplib::Response &response,
                           const std::optional<StandInRule> &rule)
{
    const std::string path = request.path.substr(1);
    const std::string authorization = request.get_header_value("Authorization");
    // "Bearer " has seven characters, so a header of exactly that size carries no token.
    if (authorization.rfind("Bearer ", 0) != 0 || authorization.size() == 7) {
        record(request, path, false, 401);
        reply(response, 401, {{"error", {{"code", "AuthenticationError"}, {"message", "bearer token missing"}}}});
        return;
    }
    if (rule && rule->status) {
        record(request, path, false, *rule->status);
        reply(response, *rule->status, {{"error", {{"code", "StandInFailure"}, {"message", "stand-in failure"}}}});
        return;
    }
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("input")) {
        record(request, path, false, 400);
        reply(response, 400, {{"error", {{"code", "InvalidParameter"}, {"message", "input is required"}}}});
        return;
    }
    // The pieces join to "Good morning, Lily! Shall we read?", so the complete text matches what
    // the delta events add up to.
    std::string whole;
    for (const std::string &piece : kStreamPieces)
        whole += piece;
    // Without "stream": true the complete text goes out at once.
    if (body.value("stream", false) == false) {
        record(request, path, false, 200);
        reply(response, 200, completedResponse(whole));
        return;
    }

    const int pauseMs = rule && rule->delayMs > 0 ? rule->delayMs : kStreamPauseMs;
    // The provider runs after this function has returned, so it may not refer to the request or to
    // locals. The call is built now, shared with the provider and recorded at the end, when it is
    // known whether the client stayed.
    auto call = std::make_shared<ReceivedCall>(callOf(request, path, false, 200));
    response.set_chunked_content_provider(
        "text/event-stream", [this, call, pauseMs, whole](std::size_t, httplib::DataSink &sink) {
            std::vector<std::string> events;
            for (const std::string &piece : kStreamPieces)
                events.push_back(sseEvent({{"type", "response.output_text.delta"}, {"delta", piece}}));
            events.push_back(sseEvent({{"type", "response.completed"}, {"response", completedResponse(whole)}}));
            events.push_back("data: [DONE]\n\n");
            // One run of the provider sends the entire stream. Of the ten events, index 8 is the
            // completion and 9 the closing mark: a write that fails at 8 or earlier records 499,
            // one that fails at 9 keeps 200.
            for (std::size_t i = 0; i < events.size(); ++i) {
                const std::string &event = events[i];
                if (!sink.is_writable() || !sink.write(event.data(), event.size())) {
                    // Leaving after the completion event is no early leave.
                    if (i + 1 < events.size())
                        call->status = 499;
                    keep(*call);
                    return false;
                }
                // True means shutdown: the stream breaks off and the call is not recorded.
                if (waitStopped(pauseMs))
                    return false;
            }
            keep(*call);
            // httplib calls the provider again until done() is called, so without this the events
            // would be sent from the start once more.
            sink.done();
            return true;
        });
}

// Serves the test scripts. These requests need no signature, take no rules, and are neither
// counted nor recorded, so they do not disturb what a test observes.
void StandInServer::control(const httplib::Request &request, httplib::Response &response)
{
    const std::string what = request.path.substr(std::char_traits<char>::length(kControlPrefix));
    if (what == "rules" && request.method == "POST") {
        try {
            // Parsed with exceptions, unlike the bodies below, so that a syntax error reaches the
            // script as text in the same way as an error from fromJson().
            const Json body = Json::parse(request.body);
            if (body.is_array()) {
                // Rules are set one at a time. If the third of three is invalid the answer is 400,
                // but the first two are in force.
                for (const Json &item : body)
                    setRule(StandInRule::fromJson(item));
            } else {
                setRule(StandInRule::fromJson(body));
            }
        } catch (const std::exception &error) {
            reply(response, 400, {{"error", error.what()}});
            return;
        }
        reply(response, 200, {{"ok", true}});
    } else if (what == "release" && request.method == "POST") {
        const Json body = Json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("hold") || !body["hold"].is_string()) {
            reply(response, 400, {{"error", "release: {\"hold\": name} is expected"}});
            return;
        }
        release(body["hold"].get<std::string>());
        reply(response, 200, {{"ok", true}});
    } else if (what == "holds" && request.method == "GET") {
        Json holds = Json::object();
        // One request waiting at "details" gives {"details": 1}.
        for (const auto &[name, waiting] : waitingAtHolds())
            holds[name] = waiting;
        reply(response, 200, holds);
    } else if (what == "rules" && request.method == "DELETE") {
        clearRules();
        reply(response, 200, {{"ok", true}});
    } else if (what == "requests" && request.method == "GET") {
        // "?path=a&path=b" keeps the calls to those paths only.
        std::vector<std::string> wanted;
        for (auto [at, end] = request.params.equal_range("path"); at != end; ++at)
            wanted.push_back(at->second);
        Json list = Json::array();
        // Works on the copy from calls(), so the lock is not held while the JSON is built.
        for (const ReceivedCall &call : calls()) {
            if (wanted.empty() || std::find(wanted.begin(), wanted.end(), call.path) != wanted.end())
                list.push_back(callJson(call));
        }
        reply(response, 200, list);
    } else if (what == "requests" && request.method == "DELETE") {
        clearCalls();
        reply(response, 200, {{"ok", true}});
    } else if (what == "saved-words" && request.method == "POST") {
        // {"token": t, "count": n, "mastered": m}: n words collected and
        // wrong for the token's account, the first m of them mastered.
        const Json body = Json::parse(request.body, nullptr, false);
        // A missing count becomes null and fails the test, as do a negative number and a fraction;
        // 0 passes.
        if (!body.is_object() || !body.contains("token") || !body["token"].is_string()
            || !body.value("count", Json()).is_number_unsigned()) {
            reply(response, 400, {{"error", "saved-words: {\"token\": text, \"count\": n} is expected"}});
            return;
        }
        const std::string token = body["token"].get<std::string>();
        const std::string domainId = accounts_.domainIdOfToken(token);
        const Json mastered = body.value("mastered", Json(0));
        // A token without a domain id gets a key of its own, "token:abc" for "abc", so that words
        // can be seeded for it as well. A "mastered" that is not a whole number of 0 or more
        // counts as 0.
        const std::size_t saved =
            wordbook_.seedSavedWords(options_.dataDir, domainId.empty() ? "token:" + token : domainId,
                                     body["count"].get<std::size_t>(),
                                     mastered.is_number_unsigned() ? mastered.get<std::size_t>() : 0);
        reply(response, 200, {{"saved", saved}});
    } else if (what == "accounts" && request.method == "DELETE") {
        resetAccounts();
        reply(response, 200, {{"ok", true}});
    } else {
        reply(response, 404, {{"error", "unknown control endpoint"}});
    }
}

} // namespace movra::tools
