#pragma once

// Delivers one picture or video from the camera or the pupil's files,
// behind one replaceable service (tests install a fake). Answers the file's
// path, or none when the pupil picked nothing; throws when the source
// cannot deliver.

#include "shared/widgets/pickers/media_source_sheets.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <optional>

namespace movra::shared {

class CameraStillSource;
class LocalFileChooser;

class MediaPickerService
{
public:
    virtual ~MediaPickerService();

    // Whether the source sheets offer the camera.
    virtual bool canCaptureImage() const = 0;
    virtual bool canCaptureVideo() const = 0;
    // A picture no wider than maxWidth, encoded as JPEG at `quality`.
    virtual QCoro::Task<std::optional<QString>> pickImage(MediaSource source, int maxWidth, int quality) = 0;
    // The picture's file as picked, not re-encoded (a camera still is a
    // temporary file of the caller's). Throws unless the service can.
    virtual QCoro::Task<std::optional<QString>> pickOriginalImage(MediaSource source);
    virtual QCoro::Task<std::optional<QString>> pickVideo(MediaSource source) = 0;

    // The desktop service unless replaced.
    static std::shared_ptr<MediaPickerService> instance();
    // Null: the desktop service again.
    static void setInstance(std::shared_ptr<MediaPickerService> service);
};

// Pictures and videos from the file dialog; stills from a camera that Qt
// Multimedia lists. No video capture: the video sheet offers no camera.
class DesktopMediaPickerService final : public MediaPickerService
{
public:
    // Null: the real camera and file dialog.
    DesktopMediaPickerService(std::shared_ptr<CameraStillSource> camera = nullptr,
                              std::shared_ptr<LocalFileChooser> files = nullptr);

    bool canCaptureImage() const override;
    bool canCaptureVideo() const override { return false; }
    QCoro::Task<std::optional<QString>> pickImage(MediaSource source, int maxWidth, int quality) override;
    QCoro::Task<std::optional<QString>> pickOriginalImage(MediaSource source) override;
    QCoro::Task<std::optional<QString>> pickVideo(MediaSource source) override;

private:
    std::shared_ptr<CameraStillSource> camera_;
    std::shared_ptr<LocalFileChooser> files_;
};

} // namespace movra::shared
