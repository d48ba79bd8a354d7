#include "platform/json/json_parse.h"

#include <string>
#include <utility>
#include <vector>

namespace movra::platform {

namespace {

// Builds the value from the parser's events. Open arrays and objects wait on
// a stack; an object's members are kept in a list of movable pairs and moved
// into the object, sized at once, when it closes.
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
        open_.push_back(Open{.isObject = true});
        return true;
    }
    bool key(Json::string_t &value)
    {
        open_.back().key = std::move(value);
        return true;
    }
    bool end_object()
    {
        Open done = std::move(open_.back());
        open_.pop_back();
        Json object = Json::object();
        auto &members = object.get_ref<Json::object_t &>();
        members.reserve(done.members.size());
        for (auto &[name, value] : done.members) {
            // A repeated key keeps its first place and takes the last value,
            // as Json::parse does.
            members[std::move(name)] = std::move(value);
        }
        return add(std::move(object));
    }
    bool start_array(std::size_t)
    {
        open_.push_back(Open{.isObject = false, .array = Json::array()});
        return true;
    }
    bool end_array()
    {
        Json array = std::move(open_.back().array);
        open_.pop_back();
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
        Json array;
        std::vector<std::pair<std::string, Json>> members;
        std::string key;
    };

    bool add(Json value)
    {
        if (open_.empty()) {
            root_ = std::move(value);
        } else if (Open &top = open_.back(); top.isObject) {
            top.members.emplace_back(std::move(top.key), std::move(value));
        } else {
            top.array.get_ref<Json::array_t &>().push_back(std::move(value));
        }
        return true;
    }

    Json root_;
    std::vector<Open> open_;
};

} // namespace

Json parseJson(std::string_view text)
{
    JsonParseDomBuilder builder;
    static_cast<void>(Json::sax_parse(text.begin(), text.end(), &builder));
    return builder.take();
}

} // namespace movra::platform
