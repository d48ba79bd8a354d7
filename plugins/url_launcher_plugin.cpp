/*
 * Decides whether an address may go to the system and, for "launch", hands it over. Both calls run
 * the same check through isLaunchable, so "canLaunch" and "launch" agree on which addresses are
 * refused.
 */
#include "plugins/url_launcher_plugin.h"

#include <QDesktopServices>

namespace movra::plugins {

UrlLauncherPlugin::UrlLauncherPlugin(platform::Messenger &messenger) : ChannelPlugin(messenger, kChannel) {}

void UrlLauncherPlugin::registerWith(platform::PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<UrlLauncherPlugin>(registrar.messenger()));
}

bool UrlLauncherPlugin::isLaunchable(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    // The recipient is the path of a mailto address, so "mailto:?subject=Hi" is refused.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return false;
}

void UrlLauncherPlugin::handleMethodCall(const platform::MethodCall &call, platform::MethodReply reply)
{
    if (call.method != "canLaunch" && call.method != "launch")
        return reply.notImplemented();
    std::string text;
    if (!requireString(call, "url", text, reply))
        return;
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    // A refused address is an ordinary false, not a channel error.
    if (!isLaunchable(url))
        return reply.success(false);
    if (call.method == "canLaunch")
        return reply.success(true);
    reply.success(QDesktopServices::openUrl(url));
}

} // namespace movra::plugins
