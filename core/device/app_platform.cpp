#include "core/device/app_platform.h"

namespace movra::core {

namespace {
// The store channel of the build; none on the desktop.
const char *const kBrand = "";
} // namespace

QString AppPlatform::appBrand(const QString &fallback)
{
    const QString brand = QString::fromUtf8(kBrand);
    return brand.isEmpty() ? fallback : brand;
}

QString AppPlatform::platformName()
{
    return QStringLiteral("windows");
}

} // namespace movra::core
