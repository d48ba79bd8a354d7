#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace movra::platform {
class Messenger;
}

namespace movra::core {

// Hands an address to the operating system (default browser or mail
// program) through the URL launcher plug-in ("movra/url_launcher").
// UI thread only.
class ExternalUrlLauncher
{
public:
    static constexpr const char *kChannel = "movra/url_launcher";
    static constexpr const char *kLaunchMethod = "launch";

    ExternalUrlLauncher() = delete;

    // True when the system took the address; false when it refused it or
    // the address is not one the launcher opens (only http, https and
    // mailto are). Throws std::invalid_argument for a text that is no
    // address, std::runtime_error when the launcher fails or is missing.
    static QCoro::Task<bool> open(QString address);

    // The messenger of the engine host; must outlive its use. None makes
    // every open fail as "launcher missing".
    static void setMessenger(platform::Messenger *messenger);
};

} // namespace movra::core
