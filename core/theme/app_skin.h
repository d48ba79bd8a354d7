#pragma once

#include <QString>
#include <QStringView>

namespace movra::core {

// The skin the theme is built for; stored by name.
enum class AppSkin { light, dark };

// The skin of a stored name: "dark" exactly gives dark, anything else light.
AppSkin appSkinFromName(QStringView name);
QString appSkinName(AppSkin skin);

} // namespace movra::core
