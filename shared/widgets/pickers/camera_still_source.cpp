/*
 * Takes a still by opening a capture dialog and reading its answer. The target path goes in as a
 * property and the saved path, or an error, comes back in a map.
 */
#include "shared/widgets/pickers/camera_still_source.h"

#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/pickers/picked_image_encoder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QCameraDevice>
#include <QMediaDevices>

#include <stdexcept>

namespace movra::shared {

CameraStillSource::~CameraStillSource() = default;

bool MultimediaCameraStillSource::hasCamera() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

QCoro::Task<std::optional<QString>> MultimediaCameraStillSource::captureStill()
{
    const QString dir = PickedImageEncoder::folder();
    if (!QDir().mkpath(dir))
        throw std::runtime_error("Cannot make the folder of picked pictures");
    // Set on each capture, so a folder that already existed is also narrowed to its owner.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The time in milliseconds keeps the names of successive captures apart.
    const QString target =
        QDir(dir).filePath(QStringLiteral("capture_%1.jpg").arg(QDateTime::currentMSecsSinceEpoch()));
    DialogOptions options;
    options.barrierDismissible = false;
    QVariantMap properties{{QStringLiteral("targetFile"), target}};
    QUrl view(QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/qml/CameraCaptureView.qml"));
    const std::optional<QVariant> value = co_await AppDialogs::show(std::move(view), std::move(properties), options);
    // No value and an empty path both mean no picture, while an error entry becomes an exception
    // whose text comes from the view.
    if (!value)
        co_return std::nullopt;
    const QVariantMap answer = value->toMap();
    if (answer.contains(QStringLiteral("error")))
        throw std::runtime_error(answer.value(QStringLiteral("error")).toString().toStdString());
    const QString saved = answer.value(QStringLiteral("path")).toString();
    if (saved.isEmpty())
        co_return std::nullopt;
    co_return saved;
}

} // namespace movra::shared
