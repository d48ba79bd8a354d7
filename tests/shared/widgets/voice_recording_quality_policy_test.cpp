/*
 * Runs the recording quality policy on hand-made artifacts, and checks the name and the message of
 * each issue. The first table sets values on both sides of each limit and pins which rule wins
 * when two apply; a recording that passes gives nullopt.
 */
#include "shared/widgets/app_audio_recorder/voice_recording_quality_policy.h"

#include "vanto_audio/src/recording/recorded_artifact.h"

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

using Issue = VoiceRecordingQualityIssue;
using platform::Millis;

TEST(VoiceRecordingQualityPolicy, RulesInOrder)
{
    struct Case
    {
        const char *name;
        const char *path;
        Millis duration;
        // The measured peak decides alone when present: -55.1 is refused although `peak` is -10.0.
        // Without it, `peak` is judged, and a missing `peak` counts as silence only from two
        // readings on.
        std::optional<double> measuredPeak;
        std::optional<double> peak;
        int readings;
        std::optional<Issue> expected;
    };
    // The limits themselves pass: 300 ms, 300'000 ms and -55.0 dBFS are accepted, while 299 ms,
    // 300'001 ms and -55.1 dBFS are not. Length is judged before sound, so 100 ms at -90.0 is
    // tooShort.
    const Case cases[] = {
        {"299 ms", "a.mp3", Millis(299), -10.0, -10.0, 5, Issue::tooShort},
        {"300 ms", "a.mp3", Millis(300), -10.0, -10.0, 5, std::nullopt},
        {"300 s", "a.mp3", Millis(300'000), -10.0, -10.0, 5, std::nullopt},
        // A duration in whole milliseconds: 300.001 s is the next one up.
        {"300.001 s", "a.mp3", Millis(300'001), -10.0, -10.0, 5, Issue::tooLong},
        {"too short before silent", "a.mp3", Millis(100), -90.0, std::nullopt, 5, Issue::tooShort},
        {"measured -55.0 dBFS", "a.wav", Millis(1000), -55.0, std::nullopt, 0, std::nullopt},
        {"measured -55.1 dBFS", "a.wav", Millis(1000), -55.1, -10.0, 5, Issue::noInput},
        {"measured peak wins over readings", "a.wav", Millis(1000), -20.0, std::nullopt, 5, std::nullopt},
        {"one reading, no peak", "a.mp3", Millis(1000), std::nullopt, std::nullopt, 1, std::nullopt},
        {"two readings, no peak", "a.mp3", Millis(1000), std::nullopt, std::nullopt, 2, Issue::noInput},
        {"two readings, peak -55.0", "a.wav", Millis(1000), std::nullopt, -55.0, 2, std::nullopt},
        {"two readings, peak -55.1", "a.wav", Millis(1000), std::nullopt, -55.1, 2, Issue::noInput},
        {"other formats are not judged", "a.m4a", Millis(1000), std::nullopt, std::nullopt, 9, std::nullopt},
    };
    const VoiceRecordingQualityPolicy policy;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh artifact per case, so no value carries over from the row before.
        vanto_audio::RecordedArtifact artifact;
        artifact.path = QString::fromLatin1(c.path);
        artifact.duration = c.duration;
        artifact.measuredPeakDbfs = c.measuredPeak;
        artifact.peakDbfs = c.peak;
        artifact.amplitudeSampleCount = c.readings;
        EXPECT_EQ(policy.validate(artifact), c.expected);
    }
}

TEST(VoiceRecordingQualityPolicy, NamesAndMessages)
{
    const struct
    {
        Issue issue;
        const char *name;
        const char *message;
    } cases[] = {
        {Issue::tooShort, "tooShort", "录音时间太短，请重新录制"},
        {Issue::tooLong, "tooLong", "录音时间太长，请重新录制"},
        {Issue::noInput, "noInput", "未检测到声音，请靠近麦克风重试"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(voiceRecordingQualityIssueName(c.issue), QString::fromLatin1(c.name));
        // The messages hold Chinese text and need fromUtf8; the names are plain ASCII, for which
        // fromLatin1 is enough.
        EXPECT_EQ(voiceRecordingQualityMessage(c.issue), QString::fromUtf8(c.message));
    }
}

} // namespace
} // namespace movra::shared
