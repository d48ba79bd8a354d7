/*
 * Builds the path of a background picture from a family folder and a file name chosen by layout
 * mode.
 */
#include "core/sizing/page_bg_extension.h"

namespace movra::core {

QString PageBgExtension::pageBgAsset(QStringView family, WindowLayoutMode mode)
{
    // Portrait is the fallback for a mode not tested below. For example, plan-list on a phone
    // gives assets/image/bg/plan-list/bg-phone.png.
    QStringView file = u"/bg-portrait.png";
    if (mode == WindowLayoutMode::tabletLandscape)
        file = u"/bg-landscape.png";
    else if (mode == WindowLayoutMode::phone)
        file = u"/bg-phone.png";
    QString path = QStringLiteral("assets/image/bg/");
    path.append(family).append(file);
    return path;
}

QString PageBgExtension::pageBgAsset(QStringView family)
{
    return pageBgAsset(family, currentWindowLayout());
}

} // namespace movra::core
