/*
 * Serves two channel calls with what a desktop offers: text goes to the clipboard, and files are
 * shown by opening a folder in the file manager. handleMethodCall picks a branch by method name,
 * checks the arguments before any effect, and hands other names to notImplemented. The plug-in
 * keeps no state between calls.
 */
#include "plugins/share_plugin.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace movra::plugins {

using platform::Json;

SharePlugin::SharePlugin(platform::Messenger &messenger) : ChannelPlugin(messenger, kChannel) {}

void SharePlugin::registerWith(platform::PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<SharePlugin>(registrar.messenger()));
}

void SharePlugin::handleMethodCall(const platform::MethodCall &call, platform::MethodReply reply)
{
    if (call.method == "shareText") {
        std::string text;
        if (!requireString(call, "text", text, reply))
            return;
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        return reply.success("copied");
    }
    if (call.method == "shareFiles") {
        const Json &args = call.arguments;
        if (!args.is_object() || !args.contains("paths") || !args["paths"].is_array() || args["paths"].empty())
            return reply.error("bad-args", "argument \"paths\" must be a list of files");
        QString firstFolder;
        // The loop checks the whole list before anything opens, so one bad entry, even the last,
        // fails the call with no folder shown.
        for (const Json &path : args["paths"]) {
            if (!path.is_string())
                return reply.error("bad-args", "every path must be text");
            const QFileInfo file(QString::fromStdString(path.get<std::string>()));
            // A relative path would depend on the process's working directory, and isFile() is
            // false for a folder.
            if (!file.isAbsolute() || !file.isFile())
                return reply.error("file-not-found", "not an existing file: " + path.get<std::string>());
            // With /a/x.txt and /b/y.txt only /a is opened.
            if (firstFolder.isEmpty())
                firstFolder = file.absolutePath();
        }
        // A folder, never the file itself: opening a file could run it.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(firstFolder).absolutePath())))
            return reply.error("share-failed", "the file manager could not be opened");
        return reply.success("opened");
    }
    reply.notImplemented();
}

} // namespace movra::plugins
