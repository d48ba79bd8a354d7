/*
 * Checks package information from its load to the update parameters built on it, plus the desktop
 * platform answers. The package service keeps its loader and result statically, so a test first
 * installs the loader it needs, then awaits initialize(), then reads. The device service depends
 * on that order: asked for update parameters before a load, it fails with AppPackageInfoNotReady.
 */
#include "core/device/app_device_info_service.h"
#include "core/device/app_package_info_service.h"
#include "core/device/app_platform.h"
#include "platform/async/async.h"

#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::core {
namespace {

class PackageInfoTest : public ::testing::Test
{
protected:
    // An empty loader also drops the loaded result, so what one test loads does not reach the
    // next.
    void TearDown() override { AppPackageInfoService::setLoader({}); }
};

TEST_F(PackageInfoTest, NothingIsReadyBeforeTheLoad)
{
    AppPackageInfoService::setLoader({});
    EXPECT_FALSE(AppPackageInfoService::isLoaded());
    EXPECT_EQ(AppPackageInfoService::versionName(), "");
    EXPECT_EQ(AppPackageInfoService::appName(), "");
    try {
        AppPackageInfoService::requiredInfo();
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error &error) {
        EXPECT_STREQ(error.what(), "App package information is not ready");
    }
    EXPECT_THROW(test::await(AppDeviceInfoService::judgeAppUpdateParams()), AppPackageInfoNotReady);
}

TEST_F(PackageInfoTest, TheBuildInformationFeedsTheVersionCheck)
{
    AppPackageInfoService::setLoader({});
    test::await(AppPackageInfoService::initialize());
    const AppPackageInfo info = AppPackageInfoService::requiredInfo();
    EXPECT_EQ(info, (AppPackageInfo{"Movra", "movra", EXPECTED_VERSION, EXPECTED_BUILD_NUMBER}));
    const JudgeAppUpdateParams params = test::await(AppDeviceInfoService::judgeAppUpdateParams());
    // Comparing the dumped text also pins that brand is present as null and not left out.
    EXPECT_EQ(params.toJson().dump(),
              platform::Json({{"appVersionName", info.version.toStdString()},
                              {"appVersionCode", info.buildNumber.toStdString()},
                              {"phoneType", 3},
                              {"brand", nullptr}})
                  .dump());
}

TEST_F(PackageInfoTest, ConcurrentCallsShareOneLoadAndAFailedLoadIsTriedAgain)
{
    // Static, so the captureless loader can reach them; set again below because statics keep their
    // values when the test is repeated in one process.
    static int loads;
    static bool fail;
    loads = 0;
    fail = true;
    AppPackageInfoService::setLoader([]() -> QCoro::Task<AppPackageInfo> {
        ++loads;
        co_await platform::sleep(platform::Millis(5));
        if (fail)
            throw std::runtime_error("no package information");
        co_return AppPackageInfo{"Movra", "movra", "1.2.3", "42"};
    });

    // Both calls are made before either is awaited, while the loader still sleeps its 5 ms. They
    // share that one load, so both receive its error and the count stays 1.
    auto first = AppPackageInfoService::initialize();
    auto second = AppPackageInfoService::initialize();
    EXPECT_THROW(test::await(std::move(first)), std::runtime_error);
    EXPECT_THROW(test::await(std::move(second)), std::runtime_error);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(AppPackageInfoService::isLoaded());

    // The failure is not kept as a result: the next call runs the loader again, which makes 2
    // loads.
    fail = false;
    test::await(AppPackageInfoService::initialize());
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(AppPackageInfoService::versionName(), "1.2.3");
    test::await(AppPackageInfoService::initialize()); // loaded: no new load
    EXPECT_EQ(loads, 2);
}

TEST(AppPlatformTest, DesktopWithoutBrand)
{
    EXPECT_TRUE(AppPlatform::isDesktop());
    EXPECT_EQ(AppPlatform::appBrand(), "other");
    EXPECT_EQ(AppPlatform::appBrand(QStringLiteral("vov")), "vov");
}

} // namespace
} // namespace movra::core
