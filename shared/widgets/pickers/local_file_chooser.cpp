/*
 * Opens the file dialog view with name filters and turns the URL it answers into a local path; no
 * answer gives none.
 */
#include "shared/widgets/pickers/local_file_chooser.h"

#include "shared/widgets/app_dialogs.h"

#include <QUrl>

namespace movra::shared {

LocalFileChooser::~LocalFileChooser() = default;

QStringList LocalFileChooser::imageFilters()
{
    return {QStringLiteral("图片 (*.jpg *.jpeg *.png *.webp *.bmp *.gif)")};
}

QStringList LocalFileChooser::videoFilters()
{
    return {QStringLiteral("视频 (*.mp4 *.mov *.m4v *.webm *.mkv *.avi)")};
}

QCoro::Task<std::optional<QString>> DialogFileChooser::chooseFile(QStringList nameFilters)
{
    DialogOptions options;
    options.barrierOpacity = 0;
    QVariantMap properties{{QStringLiteral("nameFilters"), nameFilters}};
    QUrl view(QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/qml/FileChooserDialog.qml"));
    const std::optional<QVariant> value = co_await AppDialogs::show(std::move(view), std::move(properties), options);
    if (!value)
        co_return std::nullopt;
    // toLocalFile() gives an empty string for a URL that is not a local file, so such an answer
    // ends like a cancel.
    const QString path = QUrl(value->toString()).toLocalFile();
    if (path.isEmpty())
        co_return std::nullopt;
    co_return path;
}

} // namespace movra::shared
