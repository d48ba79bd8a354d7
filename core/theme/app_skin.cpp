/*
 * Maps a skin to its stored name and back, with light as the fallback.
 */
#include "core/theme/app_skin.h"

namespace movra::core {

AppSkin appSkinFromName(QStringView name)
{
    return name == u"dark" ? AppSkin::dark : AppSkin::light;
}

QString appSkinName(AppSkin skin)
{
    return skin == AppSkin::dark ? QStringLiteral("dark") : QStringLiteral("light");
}

} // namespace movra::core
