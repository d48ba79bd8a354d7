/*
 * Checks the two attribution steps around login: asking which promotion source the device came
 * from, and reporting a registration. The device identifier comes from a fake platform channel and
 * the server answers from a fake repository, both of which record how they were used. The
 * promotion query needs consent and an identifier before it reaches the server, and its answer is
 * stored in the preferences. Errors from the server must not reach the caller in either step.
 */
#include "features/account/login/attribution_coordinator.h"

#include "core/device/oaid_service.h"
#include "core/storage/app_storage.h"
#include "platform/channels/local_messenger.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <stdexcept>

namespace movra::features::account {
namespace {

// Answers the two attribution calls; a set error is thrown instead.
class AdsRepository final : public AccountRepository
{
public:
    // There is no API client behind this fake, so tests should use just the two calls overridden
    // here.
    AdsRepository() : AccountRepository(nullptr) {}

    QCoro::Task<core::ResponseBase> registerAdsUser(QString oaId) override
    {
        // Recorded before a set error is thrown, so a failed call still shows up as an attempt.
        registered << oaId;
        if (error)
            std::rethrow_exception(error);
        co_return core::ResponseBase{.code = 200};
    }
    QCoro::Task<core::DataResponse<int>> getAdsVersion(QString oaId) override
    {
        asked << oaId;
        if (error)
            std::rethrow_exception(error);
        // The inner braces fill the envelope base, and versionType becomes the data.
        co_return core::DataResponse<int>{{.code = 200}, versionType};
    }

    QStringList registered;
    QStringList asked;
    int versionType = 3;
    std::exception_ptr error;
};

class AttributionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Each test gets a new preferences file in its own temporary directory, so consent or a
        // version type from one test cannot leak into the next.
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
    }
    void TearDown() override
    {
        // The service holds the messenger globally, while the messenger is a member of this
        // fixture; it must be detached before the fixture is destroyed.
        core::OaidService::setMessenger(nullptr);
        core::AppStorage::resetForTests();
    }

    // The platform answers "getOaid" with `oaid`.
    void answerOaid(const std::string &oaid)
    {
        messenger.setHandler(
            core::OaidService::kChannel,
            [this, oaid](const platform::MethodCall &, platform::MethodReply reply) {
                ++oaidAsked;
                reply.success(oaid);
            },
            this);
        core::OaidService::setMessenger(&messenger);
    }
    void agree() { core::AppStorage::setBool(QStringLiteral("privacy_agreed"), true); }
    std::optional<qint64> storedVersionType() { return core::AppStorage::getInt(QStringLiteral("versionType")); }

    QTemporaryDir dir;
    platform::LocalMessenger messenger;
    int oaidAsked = 0;
    std::shared_ptr<AdsRepository> repository = std::make_shared<AdsRepository>();
    // Declared after repository because its initializer uses it.
    AttributionCoordinator coordinator{repository};
};

TEST_F(AttributionTest, PromotionSourceIsAskedOnlyWithConsentAndAnIdentifier)
{
    answerOaid("oa-1");
    // An identifier is available here, so missing consent is the one thing that stops the query.
    movra::test::await(coordinator.resolvePromotionSource());
    EXPECT_EQ(oaidAsked, 0); // no device data before consent
    EXPECT_TRUE(repository->asked.isEmpty());

    agree();
    movra::test::await(coordinator.resolvePromotionSource());
    EXPECT_EQ(repository->asked, QStringList{QStringLiteral("oa-1")});
    // The 3 is the fake's default versionType, carried from the answer into the preferences.
    EXPECT_EQ(storedVersionType(), 3);
}

TEST_F(AttributionTest, OnTheDesktopThereIsNoIdentifierAndNothingIsStored)
{
    // Consent is given but no messenger is installed, so the missing identifier alone stops the
    // query.
    agree();
    movra::test::await(coordinator.resolvePromotionSource());
    EXPECT_TRUE(repository->asked.isEmpty());
    EXPECT_EQ(storedVersionType(), std::nullopt);

    // The registration report goes out with an empty identifier.
    movra::test::await(coordinator.reportRegister());
    EXPECT_EQ(repository->registered, QStringList{QString()});
}

TEST_F(AttributionTest, FailuresAreSwallowed)
{
    agree();
    answerOaid("oa-2");
    repository->error = std::make_exception_ptr(std::runtime_error("offline"));
    EXPECT_NO_THROW(movra::test::await(coordinator.resolvePromotionSource()));
    // With the query failed, no version type is written, not even a default.
    EXPECT_EQ(storedVersionType(), std::nullopt);
    EXPECT_NO_THROW(movra::test::await(coordinator.reportRegister()));
    // Exactly one attempt so far: the failed report is not repeated.
    EXPECT_EQ(repository->registered, QStringList{QStringLiteral("oa-2")});
    // The service beneath turns the exception into false, and returns true once the error is
    // cleared.
    EXPECT_FALSE(movra::test::await(AdsRegisterReportService(repository).reportRegistration(QStringLiteral("oa-2"))));
    repository->error = nullptr;
    EXPECT_TRUE(movra::test::await(AdsRegisterReportService(repository).reportRegistration(QStringLiteral("oa-2"))));
}

} // namespace
} // namespace movra::features::account
