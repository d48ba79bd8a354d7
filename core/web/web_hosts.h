#pragma once

#include <QString>

namespace movra::core {

// Web hosts of this build (build settings).
class WebHosts
{
public:
    WebHosts() = delete;

    // The maker's web host of the agreement pages, "https://<host>" without
    // a trailing slash.
    static QString maker();
};

} // namespace movra::core
