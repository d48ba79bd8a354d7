#pragma once

#include "platform/json/json.h"

#include <qcoro/qcorotask.h>

#include <QByteArray>

namespace movra::shared {

// The JSON object of an answer body, decoded on a worker. A body that holds
// a JSON text is decoded once more (an answer delivered as JSON text).
// Throws FormatError when the body is not JSON or not an object.
QCoro::Task<platform::Json> decodeAnswerObject(QByteArray body);

// The same, synchronously, for values already in memory.
platform::Json decodeObjectValue(const platform::Json &value);

} // namespace movra::shared
