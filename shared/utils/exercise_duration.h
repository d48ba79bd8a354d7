#pragma once

#include <QString>

namespace movra::shared {

// "mm:ss" under an hour, "hh:mm:ss" from then on (hours padded to at least
// two digits: 100 hours are "100:00:00"); negative counts as 0.
QString formatExerciseDuration(qint64 seconds);

} // namespace movra::shared
