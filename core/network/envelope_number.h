#pragma once

#include "platform/json/json.h"

namespace movra::core::network_detail {

// Whether an envelope value is the number n: an integer, or a real of the
// same value (the server's JSON does not tell 2 from 2.0 apart).
inline bool envelopeNumberIs(const platform::Json &value, qint64 n)
{
    if (value.is_number_integer())
        return value.is_number_unsigned() ? n >= 0 && value.get<quint64>() == quint64(n) : value.get<qint64>() == n;
    if (value.is_number_float())
        return value.get<double>() == double(n);
    return false;
}

} // namespace movra::core::network_detail
