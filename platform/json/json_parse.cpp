#include "platform/json/json_parse.h"

#include <string>
#include <utility>
#include <vector>

namespace movra::platform {

namespace {

// Builds the value from the parser's events. The values of every open array
// and object wait in one list, each after its key (empty in an array); a
// container, sized at once, takes its values from the list's end when it
// closes. The list is reused for the whole text, so no value but the final
// containers allocates.
class JsonParseDomBuilder
{
public:
    Json take() { return std::move(root_); }

    bool null() { return add(Json(nullptr)); }
    bool boolean(bool value) { return add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t &) { return add(Json(value)); }
    bool string(Json::string_t &value) { return add(Json(std::move(value))); }
    bool binary(Json::binary_t &value) { return add(Json::binary(std::move(value))); }

    bool start_object(std::size_t)
    {
        open_.push_back(Open{.isObject = true, .first = pending_.size()});
        return true;
    }
    bool key(Json::string_t &value)
    {
        // The value follows: add fills it in.
        pending_.emplace_back(std::move(value), Json());
        return true;
    }
    bool end_object()
    {
        const std::size_t first = open_.back().first;
        open_.pop_back();
        Json object = Json::object();
        auto &members = object.get_ref<Json::object_t &>();
        members.reserve(pending_.size() - first);
        for (auto it = pending_.begin() + std::ptrdiff_t(first); it != pending_.end(); ++it) {
            // A repeated key keeps its first place and takes the last value,
            // as Json::parse does.
            members[std::move(it->first)] = std::move(it->second);
        }
        pending_.resize(first);
        return add(std::move(object));
    }
    bool start_array(std::size_t)
    {
        open_.push_back(Open{.isObject = false, .first = pending_.size()});
        return true;
    }
    bool end_array()
    {
        const std::size_t first = open_.back().first;
        open_.pop_back();
        Json array = Json::array();
        auto &items = array.get_ref<Json::array_t &>();
        items.reserve(pending_.size() - first);
        for (auto it = pending_.begin() + std::ptrdiff_t(first); it != pending_.end(); ++it)
            items.push_back(std::move(it->second));
        pending_.resize(first);
        return add(std::move(array));
    }

    template<class Exception>
    bool parse_error(std::size_t, const std::string &, const Exception &error)
    {
        throw error;
    }

private:
    struct Open
    {
        bool isObject = false;
        std::size_t first = 0; // where its values start in pending_
    };

    bool add(Json value)
    {
        if (open_.empty())
            root_ = std::move(value);
        else if (open_.back().isObject)
            pending_.back().second = std::move(value);
        else
            pending_.emplace_back(std::string(), std::move(value));
        return true;
    }

    Json root_;
    std::vector<Open> open_;
    std::vector<std::pair<std::string, Json>> pending_;
};

} // namespace

Json parseJson(std::string_view text)
{
    JsonParseDomBuilder builder;
    static_cast<void>(Json::sax_parse(text.begin(), text.end(), &builder));
    return builder.take();
}

std::optional<Json> tryParseJson(std::string_view text)
{
    try {
        return parseJson(text);
    } catch (const Json::exception &) {
        return std::nullopt;
    }
}

} // namespace movra::platform
