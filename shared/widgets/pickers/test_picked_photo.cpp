/*
 * Answers the absolute path of a photo named by an environment variable, after checking build,
 * file kind and size.
 */
#include "shared/widgets/pickers/test_picked_photo.h"

#include "shared/widgets/pickers/app_image_picker.h"

#include "core/config/app_config.h"

#include <QFileInfo>

namespace movra::shared {

std::optional<QString> testPickedPhoto()
{
    constexpr const char *variable = "MOVRA_TEST_PICKED_PHOTO";
    if (core::AppConfig::isProduction() || !qEnvironmentVariableIsSet(variable))
        return std::nullopt;
    const QFileInfo file(qEnvironmentVariable(variable));
    // A folder is refused like a missing file; a size of exactly kMaxBytes still passes.
    if (!file.isFile() || file.size() > AppImagePicker::kMaxBytes)
        return std::nullopt;
    return file.absoluteFilePath();
}

} // namespace movra::shared
