#pragma once

// The privacy consent flag: the preference "privacy_agreed" (boolean;
// missing means not agreed). Needs AppStorage initialised.

#include <QString>
#include <qcoro/qcorotask.h>

namespace movra::app {

class PrivacyConsent
{
public:
    static constexpr const char *kKey = "privacy_agreed";

    PrivacyConsent() = delete;

    // True only for a stored true (a value of another type counts as not
    // agreed).
    static bool agreed();
    // Stores true; answers what the preferences store answered.
    static QCoro::Task<bool> setAgreed();
};

} // namespace movra::app
