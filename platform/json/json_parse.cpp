#include "platform/json/json_parse.h"

#include <string>
#include <utility>
#include <vector>

namespace movra::platform {

namespace {

// Builds the value from the parser's events. The values of every open array
// and object wait in one list, the keys of every open object in another; a
// container, sized at once, takes its own from the lists' ends when it
// closes. The lists are reused for the whole text, so that only the values
// themselves allocate.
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

    bool start_object(std::size_t) { return open(); }
    bool key(Json::string_t &value)
    {
        keys_.push_back(std::move(value));
        return true;
    }
    bool end_object()
    {
        const Open done = close();
        Json object = Json::object();
        auto &members = object.get_ref<Json::object_t &>();
        members.reserve(values_.size() - done.firstValue);
        for (std::size_t i = done.firstValue, k = done.firstKey; i < values_.size(); ++i, ++k) {
            // A repeated key keeps its first place and takes the last value,
            // as Json::parse does.
            members[std::move(keys_[k])] = std::move(values_[i]);
        }
        keys_.resize(done.firstKey);
        values_.resize(done.firstValue);
        return add(std::move(object));
    }
    bool start_array(std::size_t) { return open(); }
    bool end_array()
    {
        const Open done = close();
        Json array = Json::array();
        auto &items = array.get_ref<Json::array_t &>();
        items.reserve(values_.size() - done.firstValue);
        for (std::size_t i = done.firstValue; i < values_.size(); ++i)
            items.push_back(std::move(values_[i]));
        values_.resize(done.firstValue);
        return add(std::move(array));
    }

    template<class Exception>
    bool parse_error(std::size_t, const std::string &, const Exception &error)
    {
        throw error;
    }

private:
    // Where an open container's own values and keys start.
    struct Open
    {
        std::size_t firstValue = 0;
        std::size_t firstKey = 0;
    };

    bool open()
    {
        open_.push_back(Open{.firstValue = values_.size(), .firstKey = keys_.size()});
        return true;
    }
    Open close()
    {
        const Open done = open_.back();
        open_.pop_back();
        return done;
    }
    bool add(Json value)
    {
        if (open_.empty())
            root_ = std::move(value);
        else
            values_.push_back(std::move(value));
        return true;
    }

    Json root_;
    std::vector<Open> open_;
    std::vector<Json> values_;
    std::vector<std::string> keys_;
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
