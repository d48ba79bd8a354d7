/*
 * Provides the picker shared by its callers and its desktop form, which takes stills from a camera
 * source and other files from a file chooser. pickImage() builds on pickOriginalImage() and
 * re-encodes the result; pickVideo() only chooses a file. Failures travel as exceptions, a
 * cancelled choice as none.
 */
#include "shared/widgets/pickers/media_picker_service.h"

#include "shared/widgets/pickers/camera_still_source.h"
#include "shared/widgets/pickers/local_file_chooser.h"
#include "shared/widgets/pickers/picked_image_encoder.h"

#include <QFile>

#include <stdexcept>

namespace movra::shared {

namespace {

std::shared_ptr<MediaPickerService> &installedMediaPicker()
{
    static std::shared_ptr<MediaPickerService> service;
    return service;
}

} // namespace

MediaPickerService::~MediaPickerService() = default;

std::shared_ptr<MediaPickerService> MediaPickerService::instance()
{
    auto &service = installedMediaPicker();
    // Made on first use, and again after setInstance() was given null.
    if (!service)
        service = std::make_shared<DesktopMediaPickerService>();
    return service;
}

void MediaPickerService::setInstance(std::shared_ptr<MediaPickerService> service)
{
    installedMediaPicker() = std::move(service);
}

// A null argument selects the default source, so neither member starts out null.
DesktopMediaPickerService::DesktopMediaPickerService(std::shared_ptr<CameraStillSource> camera,
                                                     std::shared_ptr<LocalFileChooser> files)
    : camera_(camera ? std::move(camera) : std::make_shared<MultimediaCameraStillSource>())
    , files_(files ? std::move(files) : std::make_shared<DialogFileChooser>())
{
}

bool DesktopMediaPickerService::canCaptureImage() const
{
    return camera_->hasCamera();
}

QCoro::Task<std::optional<QString>> MediaPickerService::pickOriginalImage(MediaSource)
{
    // The co_return below is never reached but makes this a coroutine, so the exception is kept in
    // the task and thrown where it is awaited.
    throw std::runtime_error("This picker cannot hand over a picture as picked");
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> DesktopMediaPickerService::pickOriginalImage(MediaSource source)
{
    // Local copies keep both objects alive while the coroutine is suspended, even if this service
    // is destroyed meanwhile.
    const std::shared_ptr<CameraStillSource> camera = camera_;
    const std::shared_ptr<LocalFileChooser> files = files_;
    if (source == MediaSource::camera) {
        if (!camera->hasCamera())
            throw std::runtime_error("No camera is available");
        co_return co_await camera->captureStill();
    }
    co_return co_await files->chooseFile(LocalFileChooser::imageFilters());
}

QCoro::Task<std::optional<QString>> DesktopMediaPickerService::pickImage(MediaSource source, int maxWidth,
                                                                        int quality)
{
    auto picking = pickOriginalImage(source);
    const std::optional<QString> original = co_await std::move(picking);
    if (!original)
        co_return std::nullopt;
    // A file from the library belongs to the user and is left in place.
    if (source != MediaSource::camera)
        co_return co_await PickedImageEncoder::encode(*original, maxWidth, quality);
    // The raw still is ours: only the re-encoded copy stays.
    std::exception_ptr failure;
    // The failure is held back so that the raw still is removed whether encoding worked or not,
    // and only then rethrown.
    QString encoded;
    try {
        encoded = co_await PickedImageEncoder::encode(*original, maxWidth, quality);
    } catch (...) {
        failure = std::current_exception();
    }
    QFile::remove(*original);
    if (failure)
        std::rethrow_exception(failure);
    co_return encoded;
}

QCoro::Task<std::optional<QString>> DesktopMediaPickerService::pickVideo(MediaSource source)
{
    if (source == MediaSource::camera)
        throw std::runtime_error("Video capture is not available");
    const std::shared_ptr<LocalFileChooser> files = files_;
    co_return co_await files->chooseFile(LocalFileChooser::videoFilters());
}

} // namespace movra::shared
