#pragma once

#include "plugins/file_dialog_backend.h"

#include <QPointer>

class QQmlEngine;
class QQuickWindow;

namespace movra::plugins {

// The dialogs of QtQuick.Dialogs: the desktop's own dialog where the
// platform theme offers one, else Qt's dialog drawn in the view.
class QuickFileDialogBackend final : public FileDialogBackend
{
public:
    QuickFileDialogBackend(QQmlEngine &engine, QQuickWindow &parent);
    ~QuickFileDialogBackend() override;

    void open(const FileDialogRequest &request, Done done) override;

    // The dialog now open, if any.
    QObject *currentDialog() const { return dialog_; }

private:
    QQmlEngine &engine_;
    QQuickWindow &parent_;
    QPointer<QObject> dialog_;
};

} // namespace movra::plugins
