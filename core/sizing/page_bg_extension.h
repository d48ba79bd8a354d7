#pragma once

#include "core/layout/window_layout.h"

#include <QString>
#include <QStringView>

namespace movra::core {

// The background picture of a page family for a layout mode:
// "assets/image/bg/<family>/bg-phone.png", "bg-portrait.png" or
// "bg-landscape.png". The pictures are resources under the same path
// ("qrc:/" + the asset path).
class PageBgExtension
{
public:
    static QString pageBgAsset(QStringView family, WindowLayoutMode mode);
    // For the current layout mode.
    static QString pageBgAsset(QStringView family);

    static QString studyDetailBgAsset() { return pageBgAsset(u"study-detail"); }
    static QString otherBgAsset() { return pageBgAsset(u"other"); }
    static QString aiReadBgAsset() { return pageBgAsset(u"ai-read"); }
    static QString studyPlanBgAsset() { return pageBgAsset(u"plan-index"); }
    // The folder is spelt "read-detal" in the asset tree.
    static QString readDetailBgAsset() { return pageBgAsset(u"read-detal"); }
    static QString studyListBgAsset() { return pageBgAsset(u"study-list"); }
    static QString planListBgAsset() { return pageBgAsset(u"plan-list"); }
    static QString changeBookBgAsset() { return pageBgAsset(u"change-book"); }
    static QString unitSelectBgAsset() { return pageBgAsset(u"unit-select"); }
};

} // namespace movra::core
