/*
 * Builds the three kinds of answer through static functions, each filling only the fields of its
 * kind. The rest keep their defaults, so two answers of the same kind and content compare equal.
 */
#include "platform/channels/method_response.h"

#include <stdexcept>

namespace movra::platform {

MethodResponse MethodResponse::success(Json value)
{
    MethodResponse response;
    response.kind_ = Kind::Success;
    response.value_ = std::move(value);
    return response;
}

MethodResponse MethodResponse::failure(std::string code, std::string message, Json details)
{
    MethodResponse response;
    response.kind_ = Kind::Error;
    response.error_ = {std::move(code), std::move(message), std::move(details)};
    return response;
}

MethodResponse MethodResponse::notImplemented()
{
    // A default-constructed response already has this kind.
    return MethodResponse();
}

const MethodError &MethodResponse::error() const
{
    // Unlike value(), which gives null for other kinds, this throws, so check isError() first.
    if (kind_ != Kind::Error)
        throw std::logic_error("MethodResponse::error() on a response that is not an error");
    return error_;
}

} // namespace movra::platform
