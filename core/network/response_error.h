#pragma once

#include "core/network/response_base.h"

#include <any>
#include <functional>
#include <stdexcept>

namespace movra::core {

// A rejected envelope: a failure code, or a data envelope without data. Its
// text (what()) is "[" + code + "] " + msg. A failing data or list envelope
// keeps its converted data when the data could be converted.
class ResponseError : public std::runtime_error
{
public:
    explicit ResponseError(ResponseBase envelope, std::any data = {});

    // Tries convert for the data to keep; a conversion that throws leaves the
    // error without data, so the server's message always comes through.
    static ResponseError keepingData(ResponseBase envelope, const std::function<std::any()> &convert);

    qint64 code() const { return m_envelope.code; }
    const QString &msg() const { return m_envelope.msg; }
    const ResponseBase &envelope() const { return m_envelope; }
    QString text() const;

    // The converted data: T of a DataResponse<T>, std::vector<T> of a
    // ListResponse<T>; null when there is none or it is of another type.
    template <class T>
    const T *data() const
    {
        return std::any_cast<T>(&m_data);
    }

private:
    ResponseBase m_envelope;
    std::any m_data;
};

} // namespace movra::core
