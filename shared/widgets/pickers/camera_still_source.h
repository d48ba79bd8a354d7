#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

#include <optional>

namespace movra::shared {

// Takes one still picture from a camera; none when the pupil cancelled.
class CameraStillSource
{
public:
    virtual ~CameraStillSource();
    virtual bool hasCamera() const = 0;
    // The picture's file; throws when the camera fails.
    virtual QCoro::Task<std::optional<QString>> captureStill() = 0;
};

// The cameras Qt Multimedia lists, through the small capture view
// CameraCaptureView.qml shown as a dialog.
class MultimediaCameraStillSource final : public CameraStillSource
{
public:
    bool hasCamera() const override;
    QCoro::Task<std::optional<QString>> captureStill() override;
};

} // namespace movra::shared
