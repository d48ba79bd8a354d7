#pragma once

// A time zone for the process (the TZ variable) while the guard lives; the
// previous one comes back after it.

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace movra::test {

class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char *zone) : previous_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (previous_.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", previous_);
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    QByteArray previous_;
};

} // namespace movra::test
