/*
 * Tests how the true sample rate of a recording is found when its header may be wrong, and how the
 * header is then rewritten. estimate() derives a rate from data size and duration, decide() weighs
 * it against the device rate and the header, and the correct functions apply the decision to a
 * buffer or a file. The tests follow that order, and the later ones share a WAV whose data fits
 * 48000 Hz while its header says 16000.
 */
#include "tests/shared/support/wav_fixtures.h"
#include "tests/support/await_task.h"
#include "tests/vanto_audio/wav/riff_builder.h"
#include "vanto_audio/src/wav/audio_file_info.h"
#include "vanto_audio/src/wav/wav_chunks.h"
#include "vanto_audio/src/wav/wav_sample_rate.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace movra::vanto_audio {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using test::RiffBuilder;

// 192000 bytes of 16-bit mono data under a header that says 16000 Hz, with
// a byte rate and block align that a broken recorder left at zero.
QByteArray twoSecondsAt48kSaying16k()
{
    QByteArray bytes = test::makeWav(16000, 1, std::vector<qint16>(96'000, 7));
    // Offset 28 holds the 4-byte byte rate, and the 2-byte block align follows at 32.
    bytes.replace(28, 6, QByteArray(6, '\0'));
    return bytes;
}

TEST(WavSampleRate, EstimatesAStandardRateFromLengthAndDuration)
{
    // The observed rate is the data size divided by the frame size and the duration: 192000 bytes,
    // 2 bytes a frame and 2 seconds give 48000. It then goes to the nearest standard rate if that
    // is close enough, with 8 % accepted and 8.75 % refused. 23025 is 975 away from both 22050 and
    // 24000, and the lower one wins. The case of 499999 microseconds would match 16000 almost
    // exactly, so only its duration rules it out.
    const struct
    {
        const char *name;
        int bits;
        int channels;
        qint64 dataSize;
        microseconds duration;
        std::optional<int> rate;
    } cases[] = {
        {"48000 observed", 16, 1, 192'000, milliseconds(2000), 48000},
        {"17000 is 6.25 % from 16000", 16, 1, 34'000, milliseconds(1000), 16000},
        {"17400 is 8.75 % from 16000", 16, 1, 34'800, milliseconds(1000), std::nullopt},
        {"stereo 44100", 16, 2, 176'400, milliseconds(1000), 44100},
        {"tie between 22050 and 24000 goes to the lower", 8, 1, 23'025, milliseconds(1000), 22050},
        {"above 96000 by 8 %", 16, 1, 207'360, milliseconds(1000), 96000},
        {"0.4 s", 16, 1, 192'000, milliseconds(400), std::nullopt},
        {"just under 500 ms", 16, 1, 16'000, microseconds(499'999), std::nullopt},
        {"12-bit", 12, 1, 192'000, milliseconds(2000), std::nullopt},
        {"no data", 16, 1, 0, milliseconds(2000), std::nullopt},
        {"no channels", 16, 0, 192'000, milliseconds(2000), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WavSampleRate::estimate(c.bits, c.channels, c.dataSize, c.duration), c.rate) << c.name;
}

TEST(WavSampleRate, DecidesWhichRateToTrust)
{
    const auto twoSeconds = milliseconds(2000);
    // The data size is fixed at 192000 bytes, so two seconds always suggest 48000. A usable device
    // rate comes first, then a header confirmed by the platform, then the estimate. Device rates
    // of 192000 and 7999 are out of range and are passed over as if absent. An estimate equal to
    // the header counts as confirmation, and without an estimate there is no decision.
    const struct
    {
        const char *name;
        int headerRate;
        bool confirmed;
        std::optional<int> deviceRate;
        microseconds duration;
        std::optional<WavRateDecision> decision;
    } cases[] = {
        {"device rate wins", 16000, true, 44100, twoSeconds, WavRateDecision{44100, WavRateEvidence::device}},
        {"device rate out of range is ignored", 16000, true, 192000, twoSeconds,
         WavRateDecision{16000, WavRateEvidence::confirmed}},
        {"platform confirmed the header", 16000, true, std::nullopt, twoSeconds,
         WavRateDecision{16000, WavRateEvidence::confirmed}},
        {"estimate differs", 16000, false, std::nullopt, twoSeconds,
         WavRateDecision{48000, WavRateEvidence::estimated}},
        {"estimate equals the header", 48000, false, 7999, twoSeconds,
         WavRateDecision{48000, WavRateEvidence::confirmed}},
        {"no estimate", 16000, false, std::nullopt, milliseconds(400), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WavSampleRate::decide(c.headerRate, c.confirmed, c.deviceRate, 192'000, 16, 1, c.duration),
                  c.decision)
            << c.name;
}

TEST(WavSampleRate, RewritesAHeaderThatStatesTheWrongRate)
{
    QByteArray bytes = twoSecondsAt48kSaying16k();
    const QByteArray before = bytes;
    EXPECT_EQ(WavSampleRate::correctBytes(bytes, false, std::nullopt, milliseconds(2000)),
              (WavRateCorrection{48000, true, WavRateEvidence::estimated}));
    // The three fields that depend on the rate have to agree: 48000 frames of 2 bytes make 96000
    // bytes a second, with a block align of 2.
    EXPECT_EQ(WavChunks::u32(bytes, 24), 48000u);
    EXPECT_EQ(WavChunks::u32(bytes, 28), 96000u);
    EXPECT_EQ(WavChunks::u16(bytes, 32), 2u);
    // Only bytes 24 to 33 may change. The bits per sample at 34 and the samples after them stay as
    // they were.
    EXPECT_EQ(bytes.first(24), before.first(24));
    EXPECT_EQ(bytes.sliced(34), before.sliced(34));

    // When the chosen rate equals the header rate nothing is written, so even the zeroed byte rate
    // and block align stay. The first case has no decision, and the header rate is returned as
    // unverified.
    const struct
    {
        const char *name;
        bool confirmed;
        std::optional<int> deviceRate;
        microseconds duration;
        WavRateCorrection correction;
    } unchanged[] = {
        {"0.4 s: nothing confirms", false, std::nullopt, milliseconds(400),
         {16000, false, WavRateEvidence::unverified}},
        {"confirmed by the platform", true, std::nullopt, milliseconds(2000),
         {16000, false, WavRateEvidence::confirmed}},
        {"device says 16000", false, 16000, milliseconds(2000), {16000, false, WavRateEvidence::device}},
    };
    for (const auto &c : unchanged) {
        QByteArray same = twoSecondsAt48kSaying16k();
        EXPECT_EQ(WavSampleRate::correctBytes(same, c.confirmed, c.deviceRate, c.duration), c.correction) << c.name;
        EXPECT_EQ(same, twoSecondsAt48kSaying16k()) << c.name;
    }

    // One byte less makes the data chunk state more than the buffer holds. Such a file gets no
    // correction, even with a device rate given.
    QByteArray truncated = twoSecondsAt48kSaying16k();
    truncated.chop(1);
    EXPECT_FALSE(WavSampleRate::correctBytes(truncated, false, 48000, milliseconds(2000)));
    // The correction is limited to 16-bit data, although estimate() itself also accepts 8 bits.
    QByteArray eightBit = test::makeWav(16000, 1, std::vector<qint16>(96'000, 7), 8);
    EXPECT_FALSE(WavSampleRate::correctBytes(eightBit, false, 48000, milliseconds(2000)));
}

TEST(WavSampleRate, CorrectsFilesInPlace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rec.wav");
    ASSERT_TRUE(test::writeFile(path, twoSecondsAt48kSaying16k()));

    // The order of the two calls matters. The short duration must leave the file at 16000, or the
    // second call would find 48000 in the header and report it as confirmed instead of estimated.
    EXPECT_EQ(test::await(WavSampleRate::correctFile(path, false, std::nullopt, milliseconds(400))),
              (WavRateCorrection{16000, false, WavRateEvidence::unverified}));
    EXPECT_EQ(test::await(WavSampleRate::correctFile(path, false, std::nullopt, milliseconds(2000))),
              (WavRateCorrection{48000, true, WavRateEvidence::estimated}));
    EXPECT_EQ(test::await(AudioFileInfo::read(path)),
              (AudioFileInfo{AudioContainer::wav, 48000, 1, 16, AudioInfoSource::container}));
    EXPECT_FALSE(test::await(WavSampleRate::correctFile(dir.filePath("missing.wav"), false, 48000,
                                                        milliseconds(2000))));
    // Shows that no temporary file stays behind and that the missing path was not created.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"rec.wav"});
}

} // namespace
} // namespace movra::vanto_audio
