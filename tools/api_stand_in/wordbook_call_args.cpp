/*
 * Reads single values out of an AccountCall and builds the AccountAnswer that wordbook handlers
 * return. Numbers and texts are looked up in the JSON body first and then in the query, while id
 * lists come from the body alone. A value that is missing or of another type ends as the fallback
 * or as something empty.
 */
#include "tools/api_stand_in/wordbook_call_args.h"

#include <algorithm>
#include <cctype>

namespace movra::tools {

using platform::Json;

AccountAnswer wordbookData(Json data)
{
    return {200, "success", std::move(data)};
}

AccountAnswer wordbookFailure(int code, std::string msg)
{
    return {code, std::move(msg), nullptr};
}

qint64 wordbookArg(const AccountCall &call, const char *key, qint64 fallback)
{
    const auto it = call.body.find(key);
    // A number sent as text in the body, such as "7", is passed over here and the query is tried
    // next.
    if (it != call.body.end() && it->is_number())
        return it->get<qint64>();
    const auto query = call.query.find(key);
    if (query != call.query.end()) {
        try {
            // stoll throws on text without a leading number and on overflow, and both end at the
            // fallback; "12abc" still gives 12.
            return std::stoll(query->second);
        } catch (const std::exception &) {
        }
    }
    return fallback;
}

std::string wordbookText(const AccountCall &call, const char *key)
{
    const auto it = call.body.find(key);
    if (it != call.body.end() && it->is_string())
        return it->get<std::string>();
    const auto query = call.query.find(key);
    return query != call.query.end() ? query->second : std::string();
}

std::vector<qint64> wordbookIds(const AccountCall &call, const char *key)
{
    std::vector<qint64> ids;
    const auto it = call.body.find(key);
    if (it != call.body.end() && it->is_array()) {
        for (const Json &id : *it) {
            if (id.is_number())
                ids.push_back(id.get<qint64>());
        }
    }
    return ids;
}

void addUniqueWordId(std::vector<qint64> &ids, qint64 id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

std::string lowerWordText(std::string text)
{
    // tolower is only defined for values in the unsigned char range, so a negative char must be
    // cast first.
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> typedWordList(const std::string &text)
{
    std::vector<std::string> words;
    std::string current;
    // The added blank closes the last word. In "cat, dog" the empty piece between comma and blank
    // is dropped.
    for (const char c : text + " ") {
        if (c == ' ' || c == ',' || c == '\n' || c == '\t' || c == '\r') {
            if (!current.empty())
                words.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    return words;
}

bool wordbookPathEndsWith(const std::string &text, const char *tail)
{
    const std::string end(tail);
    // The size test must come first, since the subtraction would wrap for a text shorter than the
    // tail.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace movra::tools
