#pragma once

#include "platform/async/clock.h"

#include <QString>

namespace movra::handwriting {

// The recognition settings: the host's language tag and how long after the
// last pen lift a drawing is recognised.
struct HandwritingOptions
{
    QString languageTag = QStringLiteral("en-US");
    platform::Millis debounce{800};
    bool operator==(const HandwritingOptions &) const = default;
};

} // namespace movra::handwriting
