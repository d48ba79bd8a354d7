/*
 * Turns a method call into a FileDialogRequest, hands it to the backend and turns the chosen paths
 * into the reply. The arguments in use are checked before a dialog opens: the helpers throw
 * std::invalid_argument, which handleMethodCall answers as "bad-args". open_ is set just before
 * the backend is called and cleared in its callback, so the plug-in relies on the backend calling
 * back for every request.
 */
#include "plugins/file_selector_plugin.h"

#include "plugins/quick_file_dialog_backend.h"

#include <stdexcept>

namespace movra::plugins {

using platform::Json;
using Mode = FileDialogRequest::Mode;

namespace {

// An absent key and an explicit null both give an empty string, which later code treats as "not
// set". A value of another type throws, so a caller's mistake is not taken for a missing option.
QString optionalText(const Json &args, const char *key)
{
    if (!args.is_object() || !args.contains(key) || args[key].is_null())
        return {};
    if (!args[key].is_string())
        throw std::invalid_argument(std::string("argument \"") + key + "\" must be text");
    return QString::fromStdString(args[key].get<std::string>());
}

// An extension as a filter pattern: letters and digits only, so that a
// label or extension cannot break the filter's syntax.
QString cleanExtension(const std::string &raw)
{
    QString extension = QString::fromStdString(raw).trimmed();
    // Leading stars and dots are dropped, so "*.png", ".png" and "png" all give "png". A lone "*"
    // becomes empty, which the caller skips, while "tar.gz" keeps its inner dot and is refused
    // below.
    while (extension.startsWith(u'*') || extension.startsWith(u'.'))
        extension.remove(0, 1);
    for (const QChar c : std::as_const(extension)) {
        if (!c.isLetterOrNumber())
            throw std::invalid_argument("bad file extension: " + raw);
    }
    return extension;
}

} // namespace

FileSelectorPlugin::FileSelectorPlugin(platform::Messenger &messenger, std::unique_ptr<FileDialogBackend> backend)
    : ChannelPlugin(messenger, kChannel), backend_(std::move(backend)), alive_(std::make_shared<bool>(true))
{
}

FileSelectorPlugin::~FileSelectorPlugin()
{
    *alive_ = false;
}

void FileSelectorPlugin::registerWith(platform::PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<FileSelectorPlugin>(
        registrar.messenger(), std::make_unique<QuickFileDialogBackend>(registrar.engine(), registrar.view())));
}

QStringList FileSelectorPlugin::nameFiltersFor(const Json &groups)
{
    QStringList filters;
    if (groups.is_null())
        return filters;
    if (!groups.is_array())
        throw std::invalid_argument("argument \"acceptedTypeGroups\" must be a list");
    for (const Json &group : groups) {
        if (!group.is_object())
            throw std::invalid_argument("every type group must be an object");
        QStringList patterns;
        if (group.contains("extensions")) {
            if (!group["extensions"].is_array())
                throw std::invalid_argument("\"extensions\" must be a list");
            for (const Json &extension : group["extensions"]) {
                if (!extension.is_string())
                    throw std::invalid_argument("every extension must be text");
                const QString clean = cleanExtension(extension.get<std::string>());
                if (!clean.isEmpty())
                    patterns << QStringLiteral("*.") + clean;
            }
        }
        // A group with no usable extension matches every file, so {"label": "All"} gives "All
        // (*)".
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        QString label = optionalText(group, "label");
        // Parentheses enclose the patterns in a Qt name filter, so the label must not bring its
        // own: "Images (web)" with png and jpg gives "Images web (*.png *.jpg)".
        label.remove(u'(').remove(u')');
        label = label.trimmed();
        // Without a label the patterns stand in for it, as in "*.png (*.png)".
        if (label.isEmpty())
            label = patterns.join(u' ');
        filters << label + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}

void FileSelectorPlugin::handleMethodCall(const platform::MethodCall &call, platform::MethodReply reply)
{
    FileDialogRequest request;
    if (call.method == "openFile")
        request.mode = Mode::OpenFile;
    else if (call.method == "openFiles")
        request.mode = Mode::OpenFiles;
    else if (call.method == "getSavePath")
        request.mode = Mode::SaveFile;
    else if (call.method == "getDirectoryPath")
        request.mode = Mode::Directory;
    else
        return reply.notImplemented();

    const Json &args = call.arguments;
    if (!args.is_null() && !args.is_object())
        return reply.error("bad-args", "the arguments must be an object");
    try {
        request.initialDirectory = optionalText(args, "initialDirectory");
        request.acceptLabel = optionalText(args, "confirmButtonText");
        if (request.mode == Mode::SaveFile) {
            request.suggestedName = optionalText(args, "suggestedName");
            if (request.suggestedName.contains(u'/') || request.suggestedName == QLatin1String("..")
                || request.suggestedName == QLatin1String("."))
                throw std::invalid_argument("\"suggestedName\" must be a plain file name");
        }
        // A folder dialog takes no name filters, so type groups sent with "getDirectoryPath" are
        // ignored, not checked.
        if (request.mode != Mode::Directory && args.is_object() && args.contains("acceptedTypeGroups"))
            request.nameFilters = nameFiltersFor(args["acceptedTypeGroups"]);
    } catch (const std::invalid_argument &e) {
        return reply.error("bad-args", e.what());
    }

    if (open_)
        return reply.error("already-open", "a file dialog is open already");
    // Set before open(), because a backend may answer before open() returns, as
    // QuickFileDialogBackend does when it cannot create its dialog. Set afterwards, the flag would
    // stay true and block later calls.
    open_ = true;
    const bool many = request.mode == Mode::OpenFiles;
    std::weak_ptr<bool> alive = alive_;
    // The weak pointer expires with the plug-in, so a late answer leaves open_ alone. The reply is
    // captured by value and is still sent.
    backend_->open(request, [this, alive, many, reply](std::optional<QStringList> paths) {
        if (auto living = alive.lock(); living && *living)
            open_ = false;
        if (!paths || paths->isEmpty())
            return reply.success(nullptr);
        if (!many)
            return reply.success(paths->first().toStdString());
        Json list = Json::array();
        for (const QString &path : std::as_const(*paths))
            list.push_back(path.toStdString());
        reply.success(std::move(list));
    });
}

} // namespace movra::plugins
