/*
 * Tests the gain that brings quiet 16-bit recordings up to a target peak, and the measuring of
 * that peak in decibels. normalizeBytes() changes the buffer in place and returns the gain, or
 * nothing when it leaves the samples alone. normalizeWav() does the same for a file and writes it
 * back only after a change. The expected samples are worked out from the largest magnitude in the
 * recording, the target and the maximum gain.
 */
#include "tests/shared/support/wav_fixtures.h"
#include "tests/support/await_task.h"
#include "tests/vanto_audio/wav/riff_builder.h"
#include "vanto_audio/src/wav/wav_recording_normalizer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace movra::vanto_audio {
namespace {

using test::makeWav;
using test::RiffBuilder;
using test::samplesOf;

QByteArray monoWav(const std::vector<qint16> &samples)
{
    return makeWav(16000, 1, samples);
}

TEST(WavRecordingNormalizer, RaisesQuietRecordingsTowardsTheTarget)
{
    const WavRecordingNormalizer normalizer;
    // The target peak is 0.82 of 32767, rounded to 26869, and the gain is the target divided by
    // the peak. A peak of 10000 gives 2.6869, so 5000 becomes 13434.5 and then 13435. A peak of
    // 2000 would need 13.4 and is held at 6. Loud recordings are never turned down, and silence
    // has no peak to divide by.
    const struct
    {
        const char *name;
        std::vector<qint16> samples;
        std::optional<double> gain;
        std::vector<qint16> expected;
    } cases[] = {
        {"peak 10000", {10000, -10000, 5000, -1, 0}, 2.6869, {26869, -26869, 13435, -3, 0}},
        {"peak -10000 counts by magnitude", {-10000, 3721}, 2.6869, {-26869, 9998}},
        {"peak 2000: the maximum gain", {2000, -1999, 7}, 6.0, {12000, -11994, 42}},
        {"peak 26700: gain 1.0063 is too small", {26700, -5}, std::nullopt, {26700, -5}},
        {"peak at the target", {26869, 100}, std::nullopt, {26869, 100}},
        {"peak above the target", {-32768, 100}, std::nullopt, {-32768, 100}},
        {"silence", {0, 0, 0}, std::nullopt, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        // A fresh buffer for each case, because normalizeBytes() edits its argument.
        QByteArray bytes = monoWav(c.samples);
        const auto result = normalizer.normalizeBytes(bytes);
        // Has to stop the test on a mismatch, since the gain is read through the optional below.
        ASSERT_EQ(result.has_value(), c.gain.has_value()) << c.name;
        if (c.gain) {
            EXPECT_DOUBLE_EQ(result->gain, *c.gain) << c.name;
        }
        EXPECT_EQ(samplesOf(bytes), c.expected) << c.name;
    }
}

TEST(WavRecordingNormalizer, RoundsHalfAwayFromZeroAndLimitsTheTarget)
{
    // Gain 2.5 (the maximum here): 3 → 7.5 → 8, -3 → -7.5 → -8.
    QByteArray bytes = monoWav({1000, 3, -3, 1, -1});
    // A peak of 1000 would need a gain of 26.869 to reach the target, so the maximum of 2.5
    // decides.
    const auto result = WavRecordingNormalizer(0.82, 2.5).normalizeBytes(bytes);
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(result->gain, 2.5);
    EXPECT_EQ(samplesOf(bytes), (std::vector<qint16>{2500, 8, -8, 3, -3}));

    // A target above full scale counts as 1.0 (32767), below 0.01 as 0.01 (328).
    QByteArray loud = monoWav({16384, -16384});
    // The gain is 32767 / 16384, just under 2. The negative sample therefore ends at -32767 and
    // not at -32768.
    ASSERT_TRUE(WavRecordingNormalizer(1.5, 6.0).normalizeBytes(loud));
    EXPECT_EQ(samplesOf(loud), (std::vector<qint16>{32767, -32767}));
    QByteArray quiet = monoWav({100});
    // The target is rounded to a whole sample before the division: 327.67 becomes 328, and 328 /
    // 100 is 3.28. Without that rounding the gain would be 3.2767.
    EXPECT_DOUBLE_EQ(WavRecordingNormalizer(0.0, 6.0).normalizeBytes(quiet)->gain, 3.28);
}

TEST(WavRecordingNormalizer, LeavesWhatIsNotSixteenBitPcmAlone)
{
    const QByteArray pcm = RiffBuilder::format(1, 1, 16000, 16);
    // A peak of 100 is far below the target, so these samples would be raised if the layout were
    // accepted.
    const QByteArray quiet = RiffBuilder::samples({100, -100});
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"data runs past the end", RiffBuilder().chunk("fmt ", pcm).chunk("data", quiet, 100).bytes()},
        {"24-bit", makeWav(16000, 1, {100, -100}, 24)},
        {"no data", RiffBuilder().chunk("fmt ", pcm).bytes()},
        {"no format", RiffBuilder().chunk("data", quiet).bytes()},
        {"not RIFF/WAVE", QByteArray("RIFF\0\0\0\0AVI ", 12) + "data" + QByteArray(12, '\1')},
    };
    for (const auto &c : cases) {
        QByteArray bytes = c.bytes;
        EXPECT_FALSE(WavRecordingNormalizer().normalizeBytes(bytes)) << c.name;
        // The bytes must stay identical, not just the samples, because callers hand over the only
        // copy in memory.
        EXPECT_EQ(bytes, c.bytes) << c.name;
        EXPECT_FALSE(WavRecordingNormalizer::peakDecibelsOfWavBytes(c.bytes)) << c.name;
    }
}

TEST(WavRecordingNormalizer, MeasuresThePeakLevel)
{
    const QByteArray pcm = RiffBuilder::format(1, 1, 16000, 16);
    // Decibels are relative to 32768, so -32768 is exactly 0 and 16384 is about -6.02. Silence is
    // given as -160 because the logarithm of zero has no finite value. Data too short for a single
    // sample gives no level at all, which keeps it apart from silence.
    const struct
    {
        const char *name;
        QByteArray bytes;
        std::optional<double> decibels;
    } cases[] = {
        {"silence", monoWav({0, 0}), -160.0},
        {"full scale negative", monoWav({-32768, 5}), 0.0},
        {"half scale", monoWav({16384}), 20.0 * std::log10(0.5)},
        {"odd data size: the last byte is no sample",
         RiffBuilder().chunk("fmt ", pcm).chunk("data", RiffBuilder::samples({16384}) + char(0x7F)).bytes(),
         20.0 * std::log10(0.5)},
        {"one byte of data", RiffBuilder().chunk("fmt ", pcm).chunk("data", "\x7F").bytes(), std::nullopt},
    };
    for (const auto &c : cases) {
        const auto decibels = WavRecordingNormalizer::peakDecibelsOfWavBytes(c.bytes);
        ASSERT_EQ(decibels.has_value(), c.decibels.has_value()) << c.name;
        if (c.decibels) {
            EXPECT_NEAR(*decibels, *c.decibels, 1e-9) << c.name;
        }
    }
}

TEST(WavRecordingNormalizer, RewritesTheFileOnlyWhenItChangesTheSamples)
{
    QTemporaryDir dir;
    const QString quietPath = dir.filePath("quiet.wav");
    const QString loudPath = dir.filePath("loud.wav");
    // A peak of 30000 is already above the target, so this file must come through byte for byte.
    const QByteArray loud = monoWav({30000, -30000});
    ASSERT_TRUE(test::writeFile(quietPath, monoWav({10000, -5000})));
    ASSERT_TRUE(test::writeFile(loudPath, loud));
    const WavRecordingNormalizer normalizer;

    const auto result = test::await(normalizer.normalizeWav(quietPath));
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(result->gain, 2.6869);
    EXPECT_EQ(samplesOf(test::readFileBytes(quietPath)), (std::vector<qint16>{26869, -13435}));

    EXPECT_FALSE(test::await(normalizer.normalizeWav(loudPath)));
    EXPECT_EQ(test::readFileBytes(loudPath), loud);
    // A missing file gives an empty result instead of an exception, and the call must not create
    // it.
    EXPECT_FALSE(test::await(normalizer.normalizeWav(dir.filePath("missing.wav"))));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.wav")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary files left behind
}

} // namespace
} // namespace movra::vanto_audio
