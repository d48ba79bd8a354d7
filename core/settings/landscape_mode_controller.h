#pragma once

#include "platform/state/notifier.h"
#include "platform/state/notifier_provider.h"

#include <QSizeF>
#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace movra::core {

// The forced-landscape preference could not be stored.
class LandscapeSaveError : public std::runtime_error
{
public:
    LandscapeSaveError() : std::runtime_error("横屏设置保存失败") {}
};

// The forced-landscape setting. set() stores a changed value (throwing
// LandscapeSaveError when the store refuses it) and then applies the
// orientation, also when the value did not change.
class LandscapeModeController : public platform::Notifier<bool>
{
public:
    bool build(platform::Ref &ref) override;
    QCoro::Task<void> set(bool value, std::optional<QSizeF> availableSize);
};

inline const platform::NotifierProvider<LandscapeModeController> landscapeModeControllerProvider{
    {.name = "landscapeModeControllerProvider"}};

} // namespace movra::core
