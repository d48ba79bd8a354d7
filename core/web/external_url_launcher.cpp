/*
 * Sends an address to the platform's launcher over a method channel. The policy is asked before
 * the messenger is looked at, so a refused address answers false even when no launcher is set.
 */
#include "core/web/external_url_launcher.h"

#include "core/web/web_url_policy.h"
#include "platform/channels/method_channel.h"

#include <QUrl>

#include <stdexcept>

namespace movra::core {

namespace {

platform::Messenger *launcherMessenger = nullptr;

} // namespace

void ExternalUrlLauncher::setMessenger(platform::Messenger *messenger)
{
    launcherMessenger = messenger;
}

QCoro::Task<bool> ExternalUrlLauncher::open(QString address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // A text such as "page.html" parses as a valid relative address, so the scheme is tested too.
    if (!url.isValid() || url.scheme().isEmpty())
        throw std::invalid_argument("not an address: " + address.toStdString());
    if (!WebUrlPolicy::allowsLauncher(url))
        co_return false;
    if (!launcherMessenger)
        throw std::runtime_error("the URL launcher is not available");

    platform::MethodChannel channel(*launcherMessenger, kChannel);
    // Full encoding sends spaces and non-ASCII characters in percent-encoded form.
    platform::Json arguments = {{"url", url.toString(QUrl::FullyEncoded).toStdString()}};
    const platform::MethodResponse response = co_await channel.invoke(kLaunchMethod, std::move(arguments));
    if (response.isNotImplemented())
        throw std::runtime_error("the URL launcher is not available");
    if (response.isError())
        throw std::runtime_error("the URL launcher failed: " + response.error().code + " " +
                                 response.error().message);
    // An answer that is not a boolean, such as null, counts as false.
    co_return response.value().is_boolean() && response.value().get<bool>();
}

} // namespace movra::core
