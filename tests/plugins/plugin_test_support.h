/*
 * Gives plug-in tests a blocking way to use a method channel: callChannel sends the call and runs
 * until the answer arrives, and errorCode reduces that answer to a string to compare.
 */
#pragma once

#include "platform/channels/local_messenger.h"
#include "platform/channels/method_channel.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace movra::plugins::test {

// Calls a method on a plug-in's channel and waits for the answer.
inline platform::MethodResponse callChannel(platform::Messenger &messenger, const std::string &channel,
                                            std::string method, platform::Json arguments = nullptr)
{
    std::optional<platform::MethodResponse> response;
    platform::MethodChannel(messenger, channel).invoke(std::move(method), std::move(arguments),
                                                       [&](platform::MethodResponse r) { response = std::move(r); });
    // EXPECT and not ASSERT, which can't be used in a function that returns a value; without an
    // answer the made-up "test" failure below is returned.
    EXPECT_TRUE(movra::test::runUntil([&] { return response.has_value(); })) << "no answer on " << channel;
    return response.value_or(platform::MethodResponse::failure("test", "no answer"));
}

// Gives an empty string for an answer that is no error.
inline std::string errorCode(const platform::MethodResponse &response)
{
    return response.isError() ? response.error().code : std::string();
}

} // namespace movra::plugins::test
