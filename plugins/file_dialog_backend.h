#pragma once

// Shows the system's file and folder dialogs for the file selector plug-in.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace movra::plugins {

struct FileDialogRequest
{
    enum class Mode { OpenFile, OpenFiles, SaveFile, Directory };

    Mode mode = Mode::OpenFile;
    QString initialDirectory;
    QString suggestedName;
    QString acceptLabel;
    // Qt name filters, e.g. "Pictures (*.png *.jpg)".
    QStringList nameFilters;

    bool operator==(const FileDialogRequest &) const = default;
};

class FileDialogBackend
{
public:
    using Done = std::function<void(std::optional<QStringList> chosenPaths)>;

    virtual ~FileDialogBackend();

    // Shows one dialog; `done` gets the chosen local paths, or none when the
    // user cancelled. Called once, on the UI thread.
    virtual void open(const FileDialogRequest &request, Done done) = 0;
};

} // namespace movra::plugins
