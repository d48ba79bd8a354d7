#pragma once

// Develop builds only: the photo file named by the environment's
// MOVRA_TEST_PICKED_PHOTO stands in for the picker, so that scripts driving
// the real program pick a picture they made. None in product builds, when
// unset, or when the file is missing or over AppImagePicker::kMaxBytes.

#include <QString>

#include <optional>

namespace movra::shared {

std::optional<QString> testPickedPhoto();

} // namespace movra::shared
