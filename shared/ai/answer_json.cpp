/*
 * Turns an answer into a JSON object, on a worker for raw bytes and in place for values in memory.
 */
#include "shared/ai/answer_json.h"

#include "platform/async/async.h"
#include "shared/ai/service_errors.h"

namespace movra::shared {

using platform::Json;

Json decodeObjectValue(const Json &value)
{
    Json decoded = value;
    if (decoded.is_string()) {
        // Parsing without exceptions marks bad text as discarded. One level of text is unwrapped:
        // the string "{}" becomes an object, but a string inside a string fails the object check
        // below.
        decoded = Json::parse(decoded.get<std::string>(), nullptr, false);
        if (decoded.is_discarded())
            throw FormatError(QStringLiteral("the answer is not JSON"));
    }
    if (!decoded.is_object())
        throw FormatError(QStringLiteral("the answer is not a JSON object"));
    return decoded;
}

QCoro::Task<Json> decodeAnswerObject(QByteArray body)
{
    auto work = [bytes = std::move(body)]() -> Json {
        Json value = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
        if (value.is_discarded())
            throw FormatError(QStringLiteral("the answer is not JSON"));
        return decodeObjectValue(value);
    };
    co_return co_await platform::runOnWorker(std::move(work));
}

} // namespace movra::shared
