/*
 * Builds one StandInRule from a JSON object and refuses bad input at the first mismatch by
 * throwing std::invalid_argument, with a message that names the key. Types are checked while the
 * fields are copied and ranges at the end, so a caller gets either a complete rule or an
 * exception. Keys that are not read here are ignored.
 */
#include "tools/api_stand_in/stand_in_rule.h"

#include <stdexcept>

namespace movra::tools {

namespace {

// A missing key and a null both give nullopt. A caller that has to tell them apart checks for the
// key first, as fromJson does for "zip".
std::optional<int> optionalInt(const nlohmann::ordered_json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    if (!it->is_number_integer())
        throw std::invalid_argument(std::string("rule: \"") + key + "\" must be an integer");
    return it->get<int>();
}

} // namespace

StandInRule StandInRule::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw std::invalid_argument("rule: a JSON object is expected");
    const auto path = json.find("path");
    if (path == json.end() || !path->is_string() || path->get<std::string>().empty())
        throw std::invalid_argument("rule: \"path\" must be a non-empty text");

    StandInRule rule;
    rule.path = path->get<std::string>();
    // The server looks rules up by the request path without its slash, so "/a/b" has to become
    // "a/b" to match.
    if (rule.path.front() == '/')
        rule.path.erase(0, 1);
    rule.delayMs = optionalInt(json, "delayMs").value_or(0);
    if (const auto hold = json.find("hold"); hold != json.end() && !hold->is_null()) {
        if (!hold->is_string() || hold->get<std::string>().empty())
            throw std::invalid_argument("rule: \"hold\" must be a non-empty text");
        rule.hold = hold->get<std::string>();
    }
    rule.status = optionalInt(json, "status");
    rule.code = optionalInt(json, "code");
    if (const auto msg = json.find("msg"); msg != json.end()) {
        if (!msg->is_null() && !msg->is_string())
            throw std::invalid_argument("rule: \"msg\" must be a text or null");
        // A null is stored as a JSON null, which stays distinct from a msg that was left out.
        rule.msg = *msg;
    }
    if (const auto encrypt = json.find("encrypt"); encrypt != json.end()) {
        if (!encrypt->is_boolean())
            throw std::invalid_argument("rule: \"encrypt\" must be true or false");
        rule.encrypt = encrypt->get<bool>();
    }
    // Without the key the default of 1 stays; an explicit null clears it.
    if (json.contains("zip"))
        rule.zip = optionalInt(json, "zip");
    rule.times = optionalInt(json, "times");
    if (const auto data = json.find("data"); data != json.end() && !data->is_null())
        rule.data = *data;
    if (const auto headers = json.find("headers"); headers != json.end() && !headers->is_null()) {
        if (!headers->is_object())
            throw std::invalid_argument("rule: \"headers\" must be an object of texts");
        for (const auto &[name, value] : headers->items()) {
            if (!value.is_string())
                throw std::invalid_argument("rule: \"headers\" must be an object of texts");
            rule.headers.emplace_back(name, value.get<std::string>());
        }
    }
    // A delay of 0 passes. A "times" of 0 may not: takeRule() decrements before it compares with
    // 0, so the count would go to -1 and the rule would not expire.
    if (rule.delayMs < 0 || (rule.times && *rule.times <= 0))
        throw std::invalid_argument("rule: \"delayMs\" and \"times\" must be positive");
    if (rule.status && (*rule.status < 100 || *rule.status > 599))
        throw std::invalid_argument("rule: \"status\" must be an HTTP status");
    return rule;
}

} // namespace movra::tools
