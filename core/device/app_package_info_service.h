#pragma once

// The package information, loaded once per process (by start-up) and then
// kept. UI thread only.

#include "core/device/app_package_info.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <stdexcept>

namespace movra::core {

// requiredInfo() or judgeAppUpdateParams() before the information is loaded.
class AppPackageInfoNotReady : public std::logic_error
{
public:
    AppPackageInfoNotReady();
};

class AppPackageInfoService
{
public:
    using Loader = std::function<QCoro::Task<AppPackageInfo>()>;

    AppPackageInfoService() = delete;

    // Completes at once when the information is loaded; otherwise joins the
    // load in flight or starts one. A failed load reaches every caller and
    // is tried again by the next call.
    static QCoro::Task<void> initialize();
    static bool isLoaded();

    // Throws AppPackageInfoNotReady when nothing is loaded.
    static AppPackageInfo requiredInfo();
    // Empty texts when nothing is loaded.
    static QString appName();
    static QString versionName();
    static QString buildNumber();

    // The build's own information: "Movra", "movra", the project version
    // and the build number of the build settings.
    static AppPackageInfo buildInfo();

    // Replaces where the information comes from (tests); an empty loader
    // restores buildInfo(). Also forgets what was loaded.
    static void setLoader(Loader loader);
};

} // namespace movra::core
