/*
 * Forwards analytics events and error reports to the platform over a method channel. Both report
 * methods pack their arguments into one JSON object and pass it to a shared sender, which turns a
 * missing or failed platform answer into an exception. The messenger held by the single instance
 * is the only state: while it is null, a report completes without sending.
 */
#include "core/logger/umeng_service.h"

#include "platform/channels/messenger.h"
#include "platform/channels/method_channel.h"

#include <stdexcept>
#include <string>

namespace movra::core {

namespace {

QCoro::Task<void> send(platform::Messenger &messenger, std::string method, platform::Json arguments)
{
    const platform::MethodChannel channel(messenger, UmengService::kChannel);
    const platform::MethodResponse response = co_await channel.invoke(method, std::move(arguments));
    if (response.isNotImplemented())
        throw std::runtime_error(method + " is not implemented");
    if (response.isError())
        throw std::runtime_error(method + " failed: " + response.error().code + " " + response.error().message);
}

} // namespace

UmengService &UmengService::instance()
{
    static UmengService service;
    return service;
}

void UmengService::setInitialized(platform::Messenger *messenger)
{
    messenger_ = messenger;
}

QCoro::Task<void> UmengService::reportEvent(QString name, platform::Json properties)
{
    if (!messenger_)
        co_return;
    platform::Json arguments = {{"name", name.toStdString()}, {"properties", std::move(properties)}};
    co_await send(*messenger_, "onEvent", std::move(arguments));
}

QCoro::Task<void> UmengService::reportError(QString message, QString stackTrace)
{
    if (!messenger_)
        co_return;
    // The trace joins the message in one field: "boom" with trace "at f" is sent as "boom\nat f".
    if (!stackTrace.isEmpty())
        message += u'\n' + stackTrace;
    platform::Json arguments = {{"message", message.toStdString()}};
    co_await send(*messenger_, "reportError", std::move(arguments));
}

} // namespace movra::core
