#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>

#include <optional>

namespace movra::shared {

// Lets the pupil choose one local file; none when cancelled.
class LocalFileChooser
{
public:
    virtual ~LocalFileChooser();
    // Qt name filters, e.g. "图片 (*.png *.jpg)".
    virtual QCoro::Task<std::optional<QString>> chooseFile(QStringList nameFilters) = 0;

    static QStringList imageFilters();
    static QStringList videoFilters();
};

// The file dialog of QtQuick.Dialogs (FileChooserDialog.qml), opened as a
// dialog over the pages.
class DialogFileChooser final : public LocalFileChooser
{
public:
    QCoro::Task<std::optional<QString>> chooseFile(QStringList nameFilters) override;
};

} // namespace movra::shared
