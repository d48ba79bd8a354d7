/*
 * Feeds WAV bytes built in memory to WavResampler::to16kMono and checks the WAV it returns by
 * header, length, pitch and exact sample values. The expected values describe the conversion:
 * going down, each output is the mean of the inputs in its time window, with partly covered inputs
 * weighted by their share; going up, outputs are interpolated between neighbouring inputs. Input
 * that cannot be converted, or is already 16 kHz mono, must give an empty result.
 */
#include "shared/asr/wav_resampler.h"
#include "tests/shared/support/wav_fixtures.h"
#include "vanto_audio/src/wav/audio_file_info.h"

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

using test::makeWav;
using test::samplesOf;
using test::tone;
using vanto_audio::AudioContainer;
using vanto_audio::AudioFileInfo;
using vanto_audio::AudioInfoSource;

// Positive-going zero crossings per second.
double frequencyOf(const std::vector<qint16> &samples, int rate)
{
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0)
            ++crossings;
    // Scales the count to one second: 220 crossings in 8000 samples at 16 kHz give 220 * 16000 /
    // 8000 = 440.
    return crossings * double(rate) / double(samples.size());
}

TEST(WavResampler, ConvertsToSixteenKilohertzMonoKeepingLengthAndTone)
{
    // The expected count is frames * 16000 / rate, whatever the channel count: 11025 frames at
    // 22050 Hz become 8000 samples.
    const struct
    {
        int rate;
        int channels;
        int frames;
        size_t expected;
    } cases[] = {
        {48000, 2, 48000, 16000},
        {48000, 1, 24000, 8000},
        {44100, 1, 44100, 16000},
        {44100, 2, 22050, 8000},
        {8000, 1, 8000, 16000},
        {22050, 1, 11025, 8000},
        {16000, 2, 16000, 16000},
    };
    for (const auto &c : cases) {
        const auto out = WavResampler::to16kMono(makeWav(c.rate, c.channels, tone(c.rate, c.channels, 440, c.frames)));
        ASSERT_TRUE(out) << c.rate << "/" << c.channels;
        const AudioFileInfo info = AudioFileInfo::fromBytes(*out);
        EXPECT_EQ(info, (AudioFileInfo{AudioContainer::wav, 16000, 1, 16, AudioInfoSource::container}));
        const auto samples = samplesOf(*out);
        EXPECT_EQ(samples.size(), c.expected) << c.rate << "/" << c.channels;
        // In the half-second outputs of 8000 samples one crossing is worth 2 Hz, so a tolerance of
        // 3 allows for one crossing lost or gained at the edges.
        EXPECT_NEAR(frequencyOf(samples, 16000), 440, 3) << c.rate << "/" << c.channels;
        // A 44-byte header followed by 2 bytes per mono sample, with nothing after the data.
        EXPECT_EQ(out->size(), qsizetype(44 + 2 * c.expected));
    }
}

TEST(WavResampler, AveragesAndInterpolatesExactly)
{
    // 48 kHz: each output is the plain mean of three inputs.
    std::vector<qint16> ramp;
    // The saw-tooth drops every 300 samples, a multiple of 3, so no window of three spans a drop.
    // Inputs 0, 1, 2 give 1 and inputs 3, 4, 5 give 4.
    for (int i = 0; i < 4800; ++i)
        ramp.push_back(qint16(i % 300));
    const auto down = samplesOf(*WavResampler::to16kMono(makeWav(48000, 1, ramp)));
    ASSERT_EQ(down.size(), 1600u);
    for (size_t i = 0; i < down.size(); ++i) {
        const double mean = (ramp[3 * i] + ramp[3 * i + 1] + ramp[3 * i + 2]) / 3.0;
        ASSERT_EQ(down[i], qint16(std::lround(mean))) << i;
    }

    // 8 kHz: every second output lies halfway between two inputs; the last two equal the last input.
    std::vector<qint16> steps;
    // The odd step of 7 puts the midpoints on halves and so tests the rounding: -2000 and -1993
    // meet at -1996.5, which becomes -1997.
    for (int i = 0; i < 800; ++i)
        steps.push_back(qint16(i * 7 - 2000));
    const auto up = samplesOf(*WavResampler::to16kMono(makeWav(8000, 1, steps)));
    ASSERT_EQ(up.size(), 1600u);
    // Stops two short of the end because the last odd output has no following input; steps[i / 2 +
    // 1] would be steps[800], past the end.
    for (size_t i = 0; i + 2 < up.size(); ++i)
        ASSERT_EQ(up[i], i % 2 ? qint16(std::lround((steps[i / 2] + steps[i / 2 + 1]) / 2.0)) : steps[i / 2]) << i;
    EXPECT_EQ(up[1598], steps[799]);
    EXPECT_EQ(up[1599], steps[799]);

    // Stereo channels are averaged, halves rounded away from zero.
    const auto mixed = samplesOf(*WavResampler::to16kMono(makeWav(16000, 2, {1, 2, -1, -2, 32767, 32767})));
    // 1.5 becomes 2 and -1.5 becomes -2. The third frame sums to 65534, which does not fit into 16
    // bits, so the sum has to be formed in a wider type.
    EXPECT_EQ(mixed, (std::vector<qint16>{2, -2, 32767}));
}

TEST(WavResampler, FractionalWindowsAt44100)
{
    // A window of 2.75625 inputs: 0..2.75625 weighs inputs 0 and 1 fully and input 2 by 0.75625.
    std::vector<qint16> input(441, 0);
    // The only non-zero input straddles the first two windows: 0.75625 of it falls in the first
    // and 0.24375 in the second, giving 274 and 88. The third window must see none of it.
    input[2] = 1000;
    const auto out = samplesOf(*WavResampler::to16kMono(makeWav(44100, 1, input)));
    ASSERT_EQ(out.size(), 160u);
    EXPECT_EQ(out[0], qint16(std::lround(1000 * 0.75625 / 2.75625)));
    EXPECT_EQ(out[1], qint16(std::lround(1000 * (3 - 2.75625) / 2.75625)));
    EXPECT_EQ(out[2], 0);
}

TEST(WavResampler, GivesNothingWhenItCannotOrNeedNotConvert)
{
    const std::vector<qint16> some = tone(44100, 1, 440, 100);
    QByteArray notWave = makeWav(44100, 1, some);
    // Bytes 8 to 11 hold the RIFF form type, which is "WAVE" in a WAV file.
    notWave.replace(8, 4, "AVI ");
    QByteArray extensibleNotPcm = makeWav(44100, 1, some);
    // Bytes 20 and 21 are the little-endian format tag, now 0xFFFE for extensible. The rest of the
    // header is unchanged, so no PCM sub-format backs it up.
    extensibleNotPcm[20] = char(0xFE);
    extensibleNotPcm[21] = char(0xFF);
    // In the second case the header claims 10000 data bytes while the 100 samples take only 200.
    // The nine-channel case holds ten whole frames, so the channel count is its only oddity.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"already 16 kHz mono", makeWav(16000, 1, tone(16000, 1, 440, 100))},
        {"data chunk claims more than the file holds", makeWav(44100, 1, some, 16, 10'000)},
        {"24-bit", makeWav(44100, 1, some, 24)},
        {"not RIFF/WAVE", notWave},
        {"extensible without PCM sub-format", extensibleNotPcm},
        {"no frames", makeWav(44100, 2, {})},
        {"nine channels", makeWav(44100, 9, std::vector<qint16>(90, 1))},
        {"too short", QByteArray("RIFF")},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(WavResampler::to16kMono(c.bytes)) << c.name;
}

} // namespace
} // namespace movra::shared
