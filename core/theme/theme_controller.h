#pragma once

#include "core/theme/app_skin.h"

namespace movra::core {

// The current skin: the one stored when the run started; it stays fixed for
// the rest of the run (there is no operation to change it).
class ThemeController
{
public:
    explicit ThemeController(AppSkin skin) : skin_(skin) {}

    AppSkin skin() const { return skin_; }

private:
    AppSkin skin_;
};

} // namespace movra::core
