/*
 * Asks the platform for the advertising identifier through a process-wide messenger and reduces
 * each outcome to a non-empty text or none. Nothing is cached here, so each call asks again.
 */
#include "core/device/oaid_service.h"

#include "platform/channels/messenger.h"
#include "platform/channels/method_channel.h"

namespace movra::core {

namespace {

platform::Messenger *&oaidMessenger()
{
    static platform::Messenger *value = nullptr;
    return value;
}

} // namespace

void OaidService::setMessenger(platform::Messenger *value)
{
    oaidMessenger() = value;
}

QCoro::Task<std::optional<QString>> OaidService::getOaid()
{
    try {
        platform::Messenger *target = oaidMessenger();
        if (!target)
            co_return std::nullopt;
        const platform::MethodChannel channel(*target, kChannel);
        const platform::MethodResponse response = co_await channel.invoke(kMethod);
        // The type is checked first because get<std::string>() throws for other JSON values, such
        // as a null answer.
        if (!response.isSuccess() || !response.value().is_string())
            co_return std::nullopt;
        const QString oaid = QString::fromStdString(response.value().get<std::string>());
        if (oaid.isEmpty())
            co_return std::nullopt;
        co_return oaid;
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace movra::core
