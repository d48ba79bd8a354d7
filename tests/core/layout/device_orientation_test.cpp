/*
 * Tests which screen orientations are requested for a window size and a landscape setting, and
 * when a request is sent at all. One function picks the list; applyDeviceOrientation() sends it
 * through the installed OrientationService and remembers the last list that succeeded. The
 * recording service stands in for the platform and can reject a set number of requests.
 */
#include "core/layout/device_orientation.h"

#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace movra::core;
using O = DeviceOrientation;

namespace {

class RecordingService final : public OrientationService
{
public:
    std::vector<DeviceOrientations> requests;
    int failuresLeft = 0;

    QCoro::Task<void> setPreferredOrientations(DeviceOrientations list) override
    {
        // Recorded before the possible failure, so rejected requests count too.
        requests.push_back(list);
        if (failuresLeft > 0) {
            --failuresLeft;
            throw std::runtime_error("rejected");
        }
        co_return;
    }
};

class DeviceOrientationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The remembered list lives outside the fixture; without a reset, an equal list from an
        // earlier test would suppress the first request here.
        resetDeviceOrientationState();
        OrientationService::setInstance(service);
    }
    void TearDown() override
    {
        OrientationService::setInstance(nullptr);
        resetDeviceOrientationState();
    }
    std::shared_ptr<RecordingService> service = std::make_shared<RecordingService>();
};

} // namespace

TEST(DeviceOrientationList, FollowsSizeAndSetting)
{
    // Without a size the setting alone decides. A 400 by 800 window stays upright even with the
    // setting on, while 1280 by 720 with it off allows all four directions.
    EXPECT_EQ(preferredDeviceOrientations(std::nullopt, true), (DeviceOrientations{O::landscapeLeft, O::landscapeRight}));
    EXPECT_EQ(preferredDeviceOrientations(std::nullopt, false), (DeviceOrientations{O::portraitUp}));
    EXPECT_EQ(preferredDeviceOrientations(QSizeF(400, 800), true), (DeviceOrientations{O::portraitUp}));
    EXPECT_EQ(preferredDeviceOrientations(QSizeF(1280, 720), true), (DeviceOrientations{O::landscapeLeft, O::landscapeRight}));
    EXPECT_EQ(preferredDeviceOrientations(QSizeF(1280, 720), false),
              (DeviceOrientations{O::portraitUp, O::portraitDown, O::landscapeLeft, O::landscapeRight}));
}

TEST_F(DeviceOrientationTest, SameListAfterSuccessIsNotRequestedAgain)
{
    movra::test::await(applyDeviceOrientation(true));
    movra::test::await(applyDeviceOrientation(true));
    ASSERT_EQ(service->requests.size(), 1u);
    EXPECT_EQ(service->requests[0], (DeviceOrientations{O::landscapeLeft, O::landscapeRight}));

    // The new size changes the list to portraitUp, so a second request goes out.
    movra::test::await(applyDeviceOrientation(true, QSizeF(400, 800)));
    EXPECT_EQ(service->requests.size(), 2u);
}

TEST_F(DeviceOrientationTest, RejectedRequestIsSwallowedAndTriedAgain)
{
    // The first request is rejected and its list is not remembered, so the same call sends it
    // again: 2 requests in all.
    service->failuresLeft = 1;
    EXPECT_NO_THROW(movra::test::await(applyDeviceOrientation(false)));
    EXPECT_NO_THROW(movra::test::await(applyDeviceOrientation(false)));
    EXPECT_EQ(service->requests.size(), 2u);
}
