/*
 * Checks ExternalUrlLauncher::open through a local messenger that plays the platform side of its
 * channel. answerWith installs a handler that records method and address and replies with a fixed
 * response, and the tests compare that with what open returns or throws. Three outcomes are kept
 * apart: the plug-in's own yes or no, false without a call for a refused scheme, and an exception
 * when the address is malformed or the plug-in cannot be reached or fails.
 */
#include "core/web/external_url_launcher.h"

#include "platform/channels/local_messenger.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::core {
namespace {

class ExternalUrlLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override { ExternalUrlLauncher::setMessenger(&messenger_); }
    // The setter received the address of a member, so it is cleared before the fixture and its
    // messenger are destroyed.
    void TearDown() override { ExternalUrlLauncher::setMessenger(nullptr); }

    // The launcher plug-in answers with `answer`, recording the addresses.
    void answerWith(platform::MethodResponse answer)
    {
        // A second call replaces the answer while calls_ keeps growing, which is why the first
        // test finds two entries after two answers.
        messenger_.setHandler(
            ExternalUrlLauncher::kChannel,
            [this, answer](const platform::MethodCall &call, platform::MethodReply reply) {
                calls_.push_back(call.method + " " + call.arguments.value("url", std::string()));
                reply.send(answer);
            },
            this);
    }

    platform::LocalMessenger messenger_;
    std::vector<std::string> calls_;
};

TEST_F(ExternalUrlLauncherTest, HandsAllowedAddressesToThePlugInAndReturnsItsAnswer)
{
    answerWith(platform::MethodResponse::success(true));
    EXPECT_TRUE(test::await(ExternalUrlLauncher::open(QStringLiteral("https://example.com/a?b=1"))));
    answerWith(platform::MethodResponse::success(false));
    EXPECT_FALSE(test::await(ExternalUrlLauncher::open(QStringLiteral("mailto:help@example.com"))));
    EXPECT_EQ(calls_, (std::vector<std::string>{"launch https://example.com/a?b=1", "launch mailto:help@example.com"}));
}

TEST_F(ExternalUrlLauncherTest, RefusesOtherSchemesWithoutAskingThePlatform)
{
    answerWith(platform::MethodResponse::success(true));
    EXPECT_FALSE(test::await(ExternalUrlLauncher::open(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(test::await(ExternalUrlLauncher::open(QStringLiteral("movra-custom://run"))));
    EXPECT_TRUE(calls_.empty());
}

TEST_F(ExternalUrlLauncherTest, FailuresReachTheCaller)
{
    // The address check comes before the channel: no handler is installed here either, yet this is
    // invalid_argument, while the well-formed address below gets as far as the missing plug-in and
    // gives runtime_error.
    EXPECT_THROW(test::await(ExternalUrlLauncher::open(QStringLiteral("not an address"))), std::invalid_argument);
    // No plug-in on the channel.
    EXPECT_THROW(test::await(ExternalUrlLauncher::open(QStringLiteral("https://example.com"))), std::runtime_error);
    answerWith(platform::MethodResponse::failure("launch-failed", "no browser"));
    EXPECT_THROW(test::await(ExternalUrlLauncher::open(QStringLiteral("https://example.com"))), std::runtime_error);
    ExternalUrlLauncher::setMessenger(nullptr);
    EXPECT_THROW(test::await(ExternalUrlLauncher::open(QStringLiteral("https://example.com"))), std::runtime_error);
}

} // namespace
} // namespace movra::core
