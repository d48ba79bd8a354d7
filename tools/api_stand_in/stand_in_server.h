#pragma once

// The local stand-in of the API server, for development and tests: it
// listens on 127.0.0.1 only, checks the "sign" header of every API
// request (403 with an envelope when it does not match), and answers each
// path that has a JSON file under its data folder (but for data/wordbook) with the envelope
// {code: 200, msg, data}, where data is the file's content. Rules (see
// StandInRule) make a path slow, fail, answer another envelope code such
// as 444, or send its payload encrypted. In the sample files "{{baseUrl}}"
// stands for the stand-in's own address and each "{{freshToken}}" for a new
// recognition token.
//
// The account paths (user/getVerificationCode, user/phoneLogin,
// childUser/getAllUserInfoList, childUser/changeChildUser, user/deleteUser)
// answer from the server's account state instead: two test phone numbers,
// 13800000001 (a family of three accounts) and 13800000002 (one account),
// both with the SMS code 123456; see account_stand_in.h. A token of a
// deleted account answers 444 on every path.
//
// The wordbook paths answer from the sample catalogue, units and words under
// data/wordbook with a wordbook state per token; see wordbook_stand_in.h.
//
// The outside services that token answers point at (no signature):
//   POST /outside/evaluate   evaluation upload: "audio" file and "text" description;
//     a rule's "data" is the evaluation it scores (e.g. {"score": "85.5",
//     "textScoreList": [...]}, or {} for none), which the upload answers as
//     "result" and voiceEvaluationResultText then answers instead of its file
//   POST /outside/nls        recognition: WAV body, X-NLS-Token of an issued token
//   POST /outside/responses  streamed answer (SSE) for a bearer token, in chunks
//   POST /outside/oss        object-storage form upload; a "file" that decodes
//     as a picture is kept (the newest 32) under its "key", anything else
//     takes that key's picture away
//   GET  /outside/files/<key> that picture, typed by what it decodes as
//     (404 for anything else)
//   POST /outside/vision/chat/completions  a photo's chat completion (OCR)
//   POST /outside/app        the scene AI application and translation model
//                            (a bearer token of the scene's token paths)
//
// Static audio and pictures (no signature), the files of the two folders:
//   GET /static/audio/<file>   audio/mpeg with a strong ETag of the content
//   GET /static/image/<file>   the same, typed by extension (png, jpg, webp)
//   GET /static/pdf/<file>     the same for the sample PDF (application/pdf)
//   GET /static/video/<file>   the same for the sample videos (mp4); every
//     static file also answers byte ranges (206, for seeking players)
//     ("If-None-Match" of that ETag answers 304); a rule for the exact path
//     sets headers (Cache-Control, Age, Expires, ETag), a status such as
//     202, or a delay. Every request is logged with its status.
//
// Control endpoints (no signature; loopback only like everything else):
//   POST   /__stand_in/rules      body: a rule, or a list of rules
//   DELETE /__stand_in/rules      drops every rule
//   POST   /__stand_in/release    body {"hold": "name"}: lets the requests held
//                                 by rules with that "hold" go on, and the later
//                                 ones through, until a rule sets it again; a
//                                 held request goes on anyway when the server
//                                 stops or after two minutes
//   GET    /__stand_in/holds      the requests waiting at each hold, {"name": n}
//   GET    /__stand_in/requests   the requests received so far, the last 500
//                                 of each path; "?path=p" (repeatable) keeps
//                                 the calls to those paths only
//   DELETE /__stand_in/requests   forgets them
//   DELETE /__stand_in/accounts   back to the test accounts, codes, tokens and wordbook states forgotten
//   POST   /__stand_in/saved-words body {"token": t, "count": n, "mastered": m}:
//                                 n sample words collected and recorded wrong
//                                 for the token's account alone, the first m
//                                 mastered; answers {"saved": n}

#include "tools/api_stand_in/account_stand_in.h"
#include "tools/api_stand_in/stand_in_rule.h"
#include "tools/api_stand_in/wordbook_stand_in.h"

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace movra::tools {

struct StandInOptions
{
    // 0: a free port.
    int port = 0;
    // Holds <api path>.json files, e.g. bookV2/getAllConfigData.json.
    std::string dataDir;
    // Empty: the build's signing constant.
    QByteArray signConstant;
    std::vector<StandInRule> rules;
    // Hold the files of /static/audio/, /static/image/, /static/video/ and
    // /static/pdf/; empty: none served.
    std::string audioDir;
    std::string imageDir;
    std::string videoDir;
    std::string pdfDir;
    // Holds the files of /app/static/ (the static host's pictures); empty:
    // none served.
    std::string appStaticDir;
};

// One request as the stand-in saw it.
struct ReceivedCall
{
    std::string method;
    std::string path; // without the leading "/"
    std::map<std::string, std::string> headers; // lower-case names
    std::string body;
    // The text fields of a multipart form, sorted by name.
    std::vector<std::pair<std::string, std::string>> formFields;
    bool signOk = false; // always false for the outside services
    // 499: a stream the client left before its end.
    int status = 0;
    // The URL's query, decoded, in the order it was sent.
    std::vector<std::pair<std::string, std::string>> query;
};

class StandInServer
{
public:
    explicit StandInServer(StandInOptions options);
    ~StandInServer();
    StandInServer(const StandInServer &) = delete;
    StandInServer &operator=(const StandInServer &) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own; returns the port.
    // Throws std::runtime_error when the port cannot be bound or the data
    // folder cannot be read.
    int start();
    // Ends waiting delays and stops serving.
    void stop();
    int port() const { return port_; }
    // "http://127.0.0.1:<port>/"
    std::string baseUrl() const;

    // A rule for the same path replaces the earlier one.
    void setRule(StandInRule rule);
    void clearRules();
    // Lets the requests waiting at `hold` go on, and later ones through,
    // until a rule names that hold again.
    void release(const std::string &hold);
    // The requests waiting at each hold now.
    std::map<std::string, int> waitingAtHolds() const;
    // The requests answered so far, oldest first (the oldest of a path dropped
    // after a few hundred of it).
    std::vector<ReceivedCall> calls() const;
    void clearCalls();
    // API requests that arrived, answered or not (a delayed one counts at once).
    int arrivals() const { return arrivals_.load(); }

    // The API paths the data folder answers, sorted.
    std::vector<std::string> paths() const;
    // How often the token reported that daily task (304 listened text).
    int completedTasks(const std::string &token, qint64 taskId) const { return wordbook_.completedTasks(token, taskId); }
    // The test accounts again, as a new server has them.
    void resetAccounts()
    {
        accounts_.reset();
        wordbook_.reset();
    }

private:
    void handle(const httplib::Request &request, httplib::Response &response);
    void control(const httplib::Request &request, httplib::Response &response);
    void outside(const httplib::Request &request, httplib::Response &response, const std::string &path);
    void staticFile(const httplib::Request &request, httplib::Response &response, const std::string &path,
                    const char *prefix, const std::string &folder);
    struct StoredUpload
    {
        std::string bytes;
        std::string type;
    };
    // None takes the key's picture away.
    void keepUpload(const std::string &key, std::optional<StoredUpload> upload);
    std::optional<StoredUpload> upload(const std::string &key) const;
    void recognize(const httplib::Request &request, httplib::Response &response, const std::optional<StandInRule> &rule);
    void stream(const httplib::Request &request, httplib::Response &response, const std::optional<StandInRule> &rule);
    // The rule that applies to `path` (exact path before "*" when wildcard), counted.
    std::optional<StandInRule> takeRule(const std::string &path, bool wildcard = true);
    ReceivedCall callOf(const httplib::Request &request, const std::string &path, bool signOk, int status) const;
    void record(const httplib::Request &request, const std::string &path, bool signOk, int status);
    void keep(ReceivedCall call);
    // The sample text with its placeholders filled in.
    std::string fillIn(std::string text);
    bool waitStopped(int delayMs);
    // The rule's hold, then its delay; true when the server stops meanwhile.
    bool waitForRule(const StandInRule &rule);
    void indexData();

    StandInOptions options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    // API path -> file; only these files are ever read.
    std::map<std::string, std::string> files_;

    mutable std::mutex mutex_;
    std::condition_variable stopped_cv_;
    bool stopping_ = false;
    std::map<std::string, StandInRule> rules_;
    std::set<std::string> releasedHolds_;
    std::map<std::string, int> waitingAtHolds_;
    std::vector<ReceivedCall> calls_;
    int tokensIssued_ = 0;
    std::set<std::string> liveTokens_;
    // The scene AI application's sessions and their turns.
    std::map<std::string, int> applicationSessions_;
    // The storage form's pictures by key, oldest first.
    std::vector<std::pair<std::string, StoredUpload>> uploads_;
    AccountStandIn accounts_;
    WordbookStandIn wordbook_;
    std::atomic<int> arrivals_{0};
};

} // namespace movra::tools
