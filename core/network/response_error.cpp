#include "core/network/response_error.h"

namespace movra::core {

namespace {

QString describe(const ResponseBase &envelope)
{
    return QLatin1Char('[') + QString::number(envelope.code) + QLatin1String("] ") + envelope.msg;
}

} // namespace

ResponseError::ResponseError(ResponseBase envelope, std::any data)
    : std::runtime_error(describe(envelope).toStdString())
    , m_envelope(std::move(envelope))
    , m_data(std::move(data))
{
}

ResponseError ResponseError::keepingData(ResponseBase envelope, const std::function<std::any()> &convert)
{
    std::any data;
    try {
        data = convert();
    } catch (const std::exception &) {
        // The failure code is the news; data that does not convert is dropped.
    }
    return ResponseError(std::move(envelope), std::move(data));
}

QString ResponseError::text() const
{
    return describe(m_envelope);
}

} // namespace movra::core
