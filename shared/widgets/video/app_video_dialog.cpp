#include "shared/widgets/video/app_video_dialog.h"

#include "shared/widgets/app_dialogs.h"

#include <QUrl>

namespace movra::shared {

QCoro::Task<void> AppVideoDialog::show(QString videoUrl)
{
    DialogOptions options;
    // The view draws its own barrier and closes on a tap outside its column.
    options.barrierOpacity = 0;
    const QUrl view(QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/video/qml/AppVideoDialogView.qml"));
    QVariantMap properties;
    properties.insert(QStringLiteral("videoUrl"), videoUrl);
    co_await AppDialogs::show(view, properties, options);
}

void AppVideoDialog::open(const QString &videoUrl)
{
    show(videoUrl);
}

} // namespace movra::shared

#include "moc_app_video_dialog.cpp"
