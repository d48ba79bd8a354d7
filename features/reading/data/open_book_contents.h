#pragma once

// Opens a reading book's contents page ("/wordbook/lecture-text") through
// its route record: a textbook course as "学课文", an outside-reading book
// under outsideName, else its own name. A book without a positive autoId
// only toasts "教材信息异常，请重新选择". The push is not awaited.

#include "features/reading/data/models/reading_catalogue_beans.h"

#include <QString>

#include <optional>

namespace movra::platform {
class Router;
}

namespace movra::features::reading {

void openBookContents(platform::Router &router, const TextbookEnglishBean &book, bool isOutsideReading,
                      const std::optional<QString> &outsideName = std::nullopt,
                      const std::optional<QString> &pathRouter = std::nullopt);

} // namespace movra::features::reading
