/*
 * Checks how sample rate, channel count and bit depth are read from MP3 and WAV headers, first in
 * memory and then from files, and how gaps are filled from a caller's values. Each test walks a
 * table and compares whole AudioFileInfo values, so a wrong container or source fails a row as
 * much as a wrong rate. Input that is not recognised or not valid must give a default
 * AudioFileInfo, not an error.
 */
#include "tests/shared/support/wav_fixtures.h"
#include "tests/support/await_task.h"
#include "tests/vanto_audio/wav/riff_builder.h"
#include "vanto_audio/src/wav/audio_file_info.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace movra::vanto_audio {
namespace {

using test::makeWav;
using test::RiffBuilder;
using test::tone;

constexpr auto kFromHeader = AudioInfoSource::container;

// The 0xFF and the top three bits of h1 are the sync; version and layer follow, then h2 with the
// bit-rate and sample-rate indexes, and h3 with the channel mode on top. In 0xF3, 0x98, 0xC4,
// version 10 is MPEG-2, rate index 10 gives 16000 Hz and mode 11 is mono.
QByteArray mp3FrameHeader(uchar h1, uchar h2, uchar h3)
{
    return QByteArray() + char(0xFF) + char(h1) + char(h2) + char(h3);
}

// An ID3v2 header whose syncsafe size says `tagSize`, then the tag's body.
QByteArray id3Tag(int tagSize)
{
    // The length is given because the literal holds zero bytes, where a C string would end.
    QByteArray out("ID3\x04\0\0", 6);
    // Seven bits per byte, highest first: 300000 becomes 0, 18, 39, 96. The size leaves out the
    // ten header bytes.
    for (const int shift : {21, 14, 7, 0})
        out.append(char((tagSize >> shift) & 0x7F));
    return out + QByteArray(tagSize, '\0');
}

QByteArray padTo(QByteArray bytes, qsizetype size)
{
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

TEST(AudioFileInfo, ReadsFrameHeaders)
{
    const auto mono16k = mp3FrameHeader(0xF3, 0x98, 0xC4);
    // The ID3 cases turn on offsets: id3Tag(6) ends at 10 + 6 = 16, where the skipped tag's frame
    // starts, while replace(10, 4, ...) puts the frame inside the body. After the bad bit rate the
    // good frame starts at offset 5, so the scan cannot move in steps of four.
    const struct
    {
        const char *name;
        QByteArray bytes;
        AudioFileInfo expected;
    } cases[] = {
        {"MPEG-1 44100 stereo", mp3FrameHeader(0xFB, 0x90, 0x44), {AudioContainer::mp3, 44100, 2, {}, kFromHeader}},
        {"MPEG-1 32000 mono", mp3FrameHeader(0xFB, 0x98, 0xC0), {AudioContainer::mp3, 32000, 1, {}, kFromHeader}},
        {"MPEG-2 16000 mono", mono16k, {AudioContainer::mp3, 16000, 1, {}, kFromHeader}},
        {"MPEG-2 24000", mp3FrameHeader(0xF3, 0x94, 0x00), {AudioContainer::mp3, 24000, 2, {}, kFromHeader}},
        {"MPEG-2.5 11025", mp3FrameHeader(0xE3, 0x90, 0xC4), {AudioContainer::mp3, 11025, 1, {}, kFromHeader}},
        {"MPEG-2.5 8000", mp3FrameHeader(0xE3, 0x98, 0xC4), {AudioContainer::mp3, 8000, 1, {}, kFromHeader}},
        {"bit-rate index 15 is skipped, the scan goes on", mp3FrameHeader(0xFB, 0xF0, 0x44) + "x" + mono16k,
         {AudioContainer::mp3, 16000, 1, {}, kFromHeader}},
        {"free-format bit rate", mp3FrameHeader(0xFB, 0x00, 0x44), {}},
        {"reserved version", mp3FrameHeader(0xEB, 0x90, 0x44), {}},
        {"reserved layer", mp3FrameHeader(0xF9, 0x90, 0x44), {}},
        {"reserved rate index", mp3FrameHeader(0xFB, 0x9C, 0x44), {}},
        {"ID3 tag skipped by its size", id3Tag(6) + mono16k, {AudioContainer::mp3, 16000, 1, {}, kFromHeader}},
        {"frame inside the ID3 tag does not count", id3Tag(6).replace(10, 4, mono16k), {}},
        {"three bytes", QByteArray("\xFF\xFB\x90", 3), {}},
        {"text", QByteArray("hello, not audio"), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AudioFileInfo::fromBytes(c.bytes), c.expected) << c.name;
}

TEST(AudioFileInfo, ReadsWavFormatChunks)
{
    // One bad value empties the whole result, not just its own field. The 14-byte format body ends
    // where the bit depth would start. The truncated chunk states 5000 bytes and holds two, which
    // does not matter once the format is read.
    const struct
    {
        const char *name;
        QByteArray bytes;
        AudioFileInfo expected;
    } cases[] = {
        {"PCM", makeWav(48000, 2, tone(48000, 2, 440, 10)), {AudioContainer::wav, 48000, 2, 16, kFromHeader}},
        {"24-bit, format not examined",
         RiffBuilder().chunk("fmt ", RiffBuilder::format(3, 1, 22050, 24)).bytes(),
         {AudioContainer::wav, 22050, 1, 24, kFromHeader}},
        {"truncated data after the format",
         RiffBuilder().chunk("fmt ", RiffBuilder::format(1, 1, 16000, 16)).chunk("data", "ab", 5000).bytes(),
         {AudioContainer::wav, 16000, 1, 16, kFromHeader}},
        {"nine channels", RiffBuilder().chunk("fmt ", RiffBuilder::format(1, 9, 16000, 16)).bytes(), {}},
        {"rate 999", RiffBuilder().chunk("fmt ", RiffBuilder::format(1, 1, 999, 16)).bytes(), {}},
        {"rate 384001", RiffBuilder().chunk("fmt ", RiffBuilder::format(1, 1, 384001, 16)).bytes(), {}},
        {"zero bits", RiffBuilder().chunk("fmt ", RiffBuilder::format(1, 1, 16000, 0)).bytes(), {}},
        {"short format", RiffBuilder().chunk("fmt ", QByteArray(14, '\1')).bytes(), {}},
        {"no format", RiffBuilder().chunk("data", "abcd").bytes(), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AudioFileInfo::fromBytes(c.bytes), c.expected) << c.name;
}

TEST(AudioFileInfo, ReadsFilesWithinTheirReadLimits)
{
    QTemporaryDir dir;
    const auto mono16k = mp3FrameHeader(0xF3, 0x98, 0xC4);
    // The frame starts at 10 + 300000 = 300010, past the first 262144 bytes, so only a whole-file
    // read finds it. With the 100000-byte tag it starts at 100010, and the file's size no longer
    // matters.
    const QByteArray bigTag = id3Tag(300'000) + mono16k;
    const AudioFileInfo mp3Info{AudioContainer::mp3, 16000, 1, {}, kFromHeader};
    const struct
    {
        const char *name;
        QByteArray bytes;
        AudioFileInfo expected;
    } cases[] = {
        {"a.wav", makeWav(48000, 2, tone(48000, 2, 440, 10)), {AudioContainer::wav, 48000, 2, 16, kFromHeader}},
        {"mono.mp3", test::makeMp3(true), {AudioContainer::mp3, 44100, 1, {}, kFromHeader}},
        {"tag over 256 KiB in 1 MiB: found in the whole-file pass", padTo(bigTag, 1 << 20), mp3Info},
        {"tag over 256 KiB in 9 MiB: not read whole", padTo(bigTag, 9 << 20), {}},
        {"frame within the first 256 KiB of 9 MiB", padTo(id3Tag(100'000) + mono16k, 9 << 20), mp3Info},
        {"text.wav", QByteArray("hello, not audio"), {}},
        {"three.mp3", QByteArray("\xFF\xFB\x90", 3), {}},
    };
    for (const auto &c : cases) {
        // The row's name is also the file name, so it must not contain a slash. Some MP3 rows have
        // no extension and are known by their bytes alone.
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(test::writeFile(path, c.bytes));
        EXPECT_EQ(test::await(AudioFileInfo::read(path)), c.expected) << c.name;
    }
    EXPECT_EQ(test::await(AudioFileInfo::read(dir.filePath("missing.wav"))), AudioFileInfo{});
    EXPECT_EQ(test::await(AudioFileInfo::read(dir.path())), AudioFileInfo{});
}

// withFallback() takes bits, channels, rate, the reverse of the order in the struct. Known values
// win: the MP3 keeps 16000 Hz and one channel against the offered 48000 and 2, and takes only the
// 16 bits. The source changes only when a value was really filled in.
TEST(AudioFileInfo, FillsOnlyMissingValuesFromAFallback)
{
    const AudioFileInfo mp3{AudioContainer::mp3, 16000, 1, {}, kFromHeader};
    const AudioFileInfo complete{AudioContainer::wav, 16000, 1, 16, kFromHeader};
    const struct
    {
        const char *name;
        AudioFileInfo info;
        AudioFileInfo filled;
    } cases[] = {
        {"bits filled: source changes", mp3.withFallback(16, 2, 48000, AudioInfoSource::request),
         {AudioContainer::mp3, 16000, 1, 16, AudioInfoSource::request}},
        {"no fallback for the missing value: source stays",
         mp3.withFallback(std::nullopt, 2, 48000, AudioInfoSource::request), mp3},
        {"nothing missing", complete.withFallback(8, 2, 8000, AudioInfoSource::device), complete},
        {"empty info filled, container stays",
         AudioFileInfo{}.withFallback(16, 1, 16000, AudioInfoSource::device),
         {AudioContainer::unknown, 16000, 1, 16, AudioInfoSource::device}},
        {"copyWith", complete.copyWith(AudioInfoSource::unverified),
         {AudioContainer::wav, 16000, 1, 16, AudioInfoSource::unverified}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.info, c.filled) << c.name;
}

} // namespace
} // namespace movra::vanto_audio
