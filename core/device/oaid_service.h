#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

#include <optional>

namespace movra::platform {
class Messenger;
}

namespace movra::core {

// The advertising identifier, asked of the platform over "movra/oaid". No
// platform of the desktop build answers, so the answer is none.
class OaidService
{
public:
    static constexpr const char *kChannel = "movra/oaid";
    static constexpr const char *kMethod = "getOaid";

    OaidService() = delete;

    // The messenger to ask; none (the default) reads as no answer. It must
    // outlive its use.
    static void setMessenger(platform::Messenger *messenger);

    // A non-empty answer; none for anything else and on any failure.
    static QCoro::Task<std::optional<QString>> getOaid();
};

} // namespace movra::core
