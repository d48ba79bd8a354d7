/*
 * Builds a dialog from a short piece of QML for each request, sets its properties and turns its
 * signals into one call of `done`. The window is the dialog's parent and the dialog is the
 * relay's, so the stored callback goes when the dialog does. dialog_ tracks the latest dialog.
 */
#include "plugins/quick_file_dialog_backend.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>

#include <functional>
#include <utility>

namespace movra::plugins {

namespace {

// Takes both a folder dialog's single URL and a file dialog's list. URLs that are not local files
// are dropped, so the result can be empty even after the user accepted.
QStringList localPaths(const QVariant &value)
{
    QList<QUrl> urls;
    if (value.metaType() == QMetaType::fromType<QUrl>())
        urls << value.toUrl();
    else
        urls = qvariant_cast<QList<QUrl>>(value);
    QStringList paths;
    for (const QUrl &url : std::as_const(urls)) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

// Turns the dialog's accepted() and rejected() into one answer.
class DialogRelay final : public QObject
{
    Q_OBJECT
public:
    DialogRelay(QObject *dialog, std::function<void(bool)> answer) : QObject(dialog), answer_(std::move(answer)) {}

public slots:
    void onAccepted() { finish(true); }
    void onRejected() { finish(false); }

private:
    void finish(bool accepted)
    {
        // The callback is moved out before it runs, so a second signal finds nothing to call.
        if (auto answer = std::exchange(answer_, nullptr))
            answer(accepted);
    }

    std::function<void(bool)> answer_;
};

} // namespace

QuickFileDialogBackend::QuickFileDialogBackend(QQmlEngine &engine, QQuickWindow &parent)
    : engine_(engine), parent_(parent)
{
}

QuickFileDialogBackend::~QuickFileDialogBackend()
{
    // The relay's callback uses this backend, so the dialog must not outlive it. If the window has
    // already deleted the dialog, the QPointer is null and nothing happens.
    delete dialog_.data();
}

void QuickFileDialogBackend::open(const FileDialogRequest &request, Done done)
{
    using Mode = FileDialogRequest::Mode;
    const bool folder = request.mode == Mode::Directory;
    QQmlComponent component(&engine_);
    component.setData(folder ? "import QtQuick.Dialogs\nFolderDialog {}\n" : "import QtQuick.Dialogs\nFileDialog {}\n",
                      QUrl(QStringLiteral("qrc:/movra/plugins/file_dialog.qml")));
    QObject *dialog = component.create();
    if (!dialog) {
        qWarning("File dialog unavailable: %s", qPrintable(component.errorString()));
        // The caller sees the same result as for a cancelled dialog.
        done(std::nullopt);
        return;
    }
    dialog->setParent(&parent_);
    dialog->setProperty("parentWindow", QVariant::fromValue(static_cast<QWindow *>(&parent_)));
    if (!request.initialDirectory.isEmpty())
        dialog->setProperty("currentFolder", QUrl::fromLocalFile(request.initialDirectory));
    if (!request.acceptLabel.isEmpty())
        dialog->setProperty("acceptLabel", request.acceptLabel);
    if (!folder) {
        // FileDialog.OpenFile, OpenFiles and SaveFile are 0, 1 and 2.
        dialog->setProperty("fileMode", request.mode == Mode::OpenFiles ? 1 : request.mode == Mode::SaveFile ? 2 : 0);
        if (!request.nameFilters.isEmpty())
            dialog->setProperty("nameFilters", request.nameFilters);
        if (request.mode == Mode::SaveFile && !request.suggestedName.isEmpty()) {
            // With "/tmp" and "a.txt" the preselected file is "/tmp/a.txt"; without a directory
            // the name is passed alone.
            const QString base = request.initialDirectory.isEmpty() ? QString() : request.initialDirectory + u'/';
            dialog->setProperty("selectedFile", QUrl::fromLocalFile(base + request.suggestedName));
        }
    }

    dialog_ = dialog;
    auto *relay = new DialogRelay(dialog, [this, dialog, folder, done = std::move(done)](bool accepted) mutable {
        std::optional<QStringList> paths;
        if (accepted) {
            paths = localPaths(dialog->property(folder ? "selectedFolder" : "selectedFiles"));
            if (paths->isEmpty())
                paths = std::nullopt;
        }
        // Another open() may have replaced dialog_ meanwhile, so it is cleared only while it still
        // points to this dialog.
        if (dialog_ == dialog)
            dialog_ = nullptr;
        // This runs inside the dialog's own signal, so deletion has to wait for the event loop.
        dialog->deleteLater();
        done(std::move(paths));
    });
    // The dialog's type exists only in QML, hence the connections by signal name. They are made
    // before "open" so that no answer is missed.
    QObject::connect(dialog, SIGNAL(accepted()), relay, SLOT(onAccepted()));
    QObject::connect(dialog, SIGNAL(rejected()), relay, SLOT(onRejected()));
    QMetaObject::invokeMethod(dialog, "open");
}

} // namespace movra::plugins

#include "quick_file_dialog_backend.moc"
