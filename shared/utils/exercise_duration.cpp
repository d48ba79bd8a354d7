/*
 * Splits a number of seconds into padded parts: 3725 gives 1 hour, 2 minutes and 5 seconds, so
 * "01:02:05", while 125 gives "02:05".
 */
#include "shared/utils/exercise_duration.h"

namespace movra::shared {

QString formatExerciseDuration(qint64 seconds)
{
    if (seconds < 0)
        seconds = 0;
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds % 3600) / 60;
    const qint64 rest = seconds % 60;
    auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    if (hours == 0)
        return two(minutes) + u':' + two(rest);
    return two(hours) + u':' + two(minutes) + u':' + two(rest);
}

} // namespace movra::shared
