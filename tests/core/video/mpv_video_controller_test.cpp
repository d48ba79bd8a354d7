/*
 * Checks the two static rules that limit what libmpv may open, without creating a player. The
 * first turns an address into the form handed to the player or refuses it; the second derives the
 * player options from that already converted address. The order matters: whether plain http is
 * allowed for nested streams depends on the scheme left after conversion, not on the one
 * originally given.
 */
#include "core/video/mpv_video_controller.h"

#include <gtest/gtest.h>

#include <optional>

namespace movra::core::test {
namespace {

TEST(MpvVideoAddress, OnlyMediaAddressesAndOwnAssetsReachThePlayer)
{
    struct Case
    {
        const char *address;
        bool loopbackAllowed;
        // No value means the address must be refused.
        std::optional<const char *> played;
    };
    const Case cases[] = {
        {"https://cdn.example.com/v/lesson.mp4", false, "https://cdn.example.com/v/lesson.mp4"},
        {"http://cdn.example.com/v/lesson.mp4", false, "https://cdn.example.com/v/lesson.mp4"},
        {" https://cdn.example.com/a.mp4 ", false, "https://cdn.example.com/a.mp4"},
        {"http://127.0.0.1:8080/static/video/a.mp4", true, "http://127.0.0.1:8080/static/video/a.mp4"},
        {"qrc:/assets/video/intro.mp4", false, "qrc://assets/video/intro.mp4"},
        {"qrc:/assets/../secret.mp4", false, std::nullopt},
        {"file:///etc/passwd", false, std::nullopt},
        {"/home/pupil/video.mp4", false, std::nullopt},
        {"rtmp://cdn.example.com/live", false, std::nullopt},
        {"edl://https://cdn.example.com/a.mp4", false, std::nullopt},
        {"lavf://file:///etc/passwd", false, std::nullopt},
        {"https://user:pw@cdn.example.com/a.mp4", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        const std::optional<QByteArray> played =
            MpvVideoController::playableAddress(QString::fromUtf8(c.address), c.loopbackAllowed);
        // Has to stop the test on a mismatch, since the expected value is dereferenced below
        // whenever an address was returned.
        ASSERT_EQ(played.has_value(), c.played.has_value());
        if (played) {
            EXPECT_EQ(played->toStdString(), *c.played);
        }
    }
    const std::optional<QByteArray> loopback =
        MpvVideoController::playableAddress(QStringLiteral("http://127.0.0.1:8080/a.mp4"), false);
    // Either outcome is accepted, a refusal or a rewritten address; only an address that still
    // starts with http: fails.
    EXPECT_TRUE(!loopback || !loopback->startsWith("http:")) << "plain http only where loopback is allowed";
}

TEST(MpvVideoOptions, StreamsUnderneathAreLimitedToTheSameProtocols)
{
    // Returns a marker for a missing option, so a failure shows whether the option was absent or
    // had a wrong value.
    const auto valueOf = [](const auto &options, const char *name) -> std::string {
        for (const auto &[key, value] : options)
            if (key == name)
                return value.toStdString();
        return "(unset)";
    };
    const auto product = MpvVideoController::optionsFor("https://cdn.example.com/v/lesson.mp4");
    // Keeps mpv from following references to other files named inside a media file, which the
    // address rule would never see.
    EXPECT_EQ(valueOf(product, "access-references"), "no");
    EXPECT_EQ(valueOf(product, "vo"), "libmpv");
    // Makes mpv hold the file open at its end instead of unloading it.
    EXPECT_EQ(valueOf(product, "keep-open"), "yes");
    // Plain http underneath only while a loopback http address plays, as
    // the address rule allows it: never for a host outside, also in
    // develop builds.
    const struct
    {
        const char *address;
        bool loopbackAllowed;
        const char *protocols;
    } cases[] = {
        {"https://cdn.example.com/v/lesson.mp4", false, "protocol_whitelist=[https,tls,tcp]"},
        {"https://cdn.example.com/v/lesson.mp4", true, "protocol_whitelist=[https,tls,tcp]"},
        {"http://cdn.example.com/v/lesson.mp4", true, "protocol_whitelist=[https,tls,tcp]"},
        {"http://127.0.0.1:8080/static/video/a.mp4", true, "protocol_whitelist=[https,tls,tcp,http]"},
        {"https://127.0.0.1:8443/static/video/a.mp4", true, "protocol_whitelist=[https,tls,tcp]"},
        {"qrc:/assets/video/intro.mp4", true, "protocol_whitelist=[https,tls,tcp]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        const std::optional<QByteArray> playable =
            MpvVideoController::playableAddress(QString::fromUtf8(c.address), c.loopbackAllowed);
        ASSERT_TRUE(playable);
        EXPECT_EQ(valueOf(MpvVideoController::optionsFor(*playable), "stream-lavf-o"), c.protocols);
    }
}

} // namespace
} // namespace movra::core::test
