#pragma once

#include "plugins/channel_plugin.h"
#include "plugins/file_dialog_backend.h"

#include <memory>

namespace movra::plugins {

// The system's file dialogs.
//   "openFile" {acceptedTypeGroups?, initialDirectory?, confirmButtonText?} → path or null
//   "openFiles" {the same} → [path, ...] or null
//   "getSavePath" {acceptedTypeGroups?, initialDirectory?, suggestedName?, confirmButtonText?} → path or null
//   "getDirectoryPath" {initialDirectory?, confirmButtonText?} → path or null
// acceptedTypeGroups: [{"label": text, "extensions": ["png", ...]}, ...].
// null means the user cancelled. One dialog at a time: a call while one is
// open answers "already-open".
class FileSelectorPlugin final : public ChannelPlugin
{
public:
    static constexpr const char *kName = "file_selector";
    static constexpr const char *kChannel = "movra/file_selector";

    FileSelectorPlugin(platform::Messenger &messenger, std::unique_ptr<FileDialogBackend> backend);
    ~FileSelectorPlugin() override;

    static void registerWith(platform::PluginRegistrar &registrar);

    // Qt name filters from acceptedTypeGroups; empty for "any file".
    // Throws std::invalid_argument for a malformed group list.
    static QStringList nameFiltersFor(const platform::Json &groups);

protected:
    void handleMethodCall(const platform::MethodCall &call, platform::MethodReply reply) override;

private:
    std::unique_ptr<FileDialogBackend> backend_;
    std::shared_ptr<bool> alive_;
    bool open_ = false;
};

} // namespace movra::plugins
