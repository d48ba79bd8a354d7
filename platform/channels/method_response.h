#pragma once

// The answer to one method call on a named channel: a value, an error, or
// "not implemented" (no handler on the channel, or the handler does not know
// the method). Callers treat "not implemented" as "not available here".

#include "platform/json/json.h"

#include <string>

namespace movra::platform {

// One call: the method's name and its arguments (null when there are none).
struct MethodCall
{
    std::string method;
    Json arguments;
};

struct MethodError
{
    std::string code;
    std::string message;
    Json details;

    bool operator==(const MethodError &) const = default;
};

class MethodResponse
{
public:
    enum class Kind { Success, Error, NotImplemented };

    static MethodResponse success(Json value = nullptr);
    static MethodResponse failure(std::string code, std::string message = {}, Json details = nullptr);
    static MethodResponse notImplemented();

    Kind kind() const { return kind_; }
    bool isSuccess() const { return kind_ == Kind::Success; }
    bool isError() const { return kind_ == Kind::Error; }
    bool isNotImplemented() const { return kind_ == Kind::NotImplemented; }

    // The value of a success; null for the other kinds.
    const Json &value() const { return value_; }
    // The error of a failure; throws std::logic_error for the other kinds.
    const MethodError &error() const;

    bool operator==(const MethodResponse &) const = default;

private:
    MethodResponse() = default;

    Kind kind_ = Kind::NotImplemented;
    Json value_;
    MethodError error_;
};

} // namespace movra::platform
