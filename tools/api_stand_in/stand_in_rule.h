#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace movra::tools {

// How the stand-in answers one path (or every path, "*") for tests. Read
// from the JSON of the control endpoint or the --rule option:
//   {"path": "bookV2/getAllConfigData",   required; "*" matches every path
//    "delayMs": 2000,                     wait before answering
//    "hold": "details",                   wait until the script releases this
//                                         hold (POST /__stand_in/release), then
//                                         the delay; see StandInServer
//    "status": 500,                       answer this HTTP status instead
//    "code": 444, "msg": "登录已失效",      answer this envelope code (no data);
//                                         "msg" may be left out or null
//    "encrypt": true, "zip": 1,           encrypt the payload; zip 1, 0 or null
//                                         (null: the "zip" key is left out)
//    "data": {...},                       answer this payload instead of the file's;
//                                         on a static file, this JSON as the body
//    "times": 1,                          apply to this many requests, then drop
//    "headers": {"Cache-Control": "max-age=600", "Age": "100"}}
//                                         response headers of a static file; an
//                                         empty value leaves that header out
//                                         ("Content-Type": "" sends no type)
// Rules for the outside services ("outside/...") match their exact path only;
// there "delayMs" stalls the answer (the pause between chunks of a stream),
// "status" answers that HTTP status, and "code" on "outside/nls" refuses the
// token with that recognition status, after which the token stays refused.
struct StandInRule
{
    std::string path;
    int delayMs = 0;
    // Empty: no hold.
    std::string hold;
    std::optional<int> status;
    std::optional<int> code;
    // The "msg" of a code answer: absent, null, or a text.
    std::optional<nlohmann::ordered_json> msg;
    bool encrypt = false;
    std::optional<int> zip = 1;
    std::optional<int> times;
    std::optional<nlohmann::ordered_json> data;
    std::vector<std::pair<std::string, std::string>> headers;

    // Throws std::invalid_argument for a rule without path or with a value
    // of the wrong type.
    static StandInRule fromJson(const nlohmann::ordered_json &json);
};

} // namespace movra::tools
