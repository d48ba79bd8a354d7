/*
 * Tests how a RIFF byte buffer is split into chunks and how its format chunk is recognised as
 * 16-bit PCM. The inputs are built in memory with RiffBuilder, so no file is touched. Offsets can
 * be worked out by hand: the RIFF header takes 12 bytes and a chunk header 8, so the first chunk
 * body starts at 20. The second test hands the chunk that find() returns to isPcm16(), so it
 * relies on the walk that the first one covers.
 */
#include "tests/vanto_audio/wav/riff_builder.h"
#include "vanto_audio/src/wav/wav_chunks.h"

#include <gtest/gtest.h>

namespace movra::vanto_audio {
namespace {

using test::RiffBuilder;

TEST(WavChunks, WalksChunksInFileOrder)
{
    const QByteArray pcm = RiffBuilder::format(1, 1, 16000, 16);
    const QByteArray stereo = RiffBuilder::format(1, 2, 44100, 16);
    // The expected pairs are body offset and size. A 16-byte fmt body at 20 ends at 36, and the
    // next 8-byte header puts the data body at 44. With the 3-byte LIST in front, its body ends at
    // 23, the pad byte moves the next header to 24, and the fmt body starts at 32.
    const struct
    {
        const char *name;
        QByteArray bytes;
        std::optional<WavChunk> format;
        std::optional<WavChunk> data;
        // A chunk whose stated size runs past the buffer sets this, and find() does not return
        // that chunk. Stray bytes too few for a chunk header do not set it.
        bool truncated;
    } cases[] = {
        {"fmt and data", RiffBuilder().chunk("fmt ", pcm).chunk("data", QByteArray(4, 'x')).bytes(),
         WavChunk{20, 16}, WavChunk{44, 4}, false},
        {"data states more than the file holds",
         RiffBuilder().chunk("fmt ", pcm).chunk("data", QByteArray(4, 'x'), 1000).bytes(), WavChunk{20, 16},
         std::nullopt, true},
        {"two fmt chunks: the later counts",
         RiffBuilder().chunk("fmt ", pcm).chunk("fmt ", stereo).chunk("data", {}).bytes(), WavChunk{44, 16},
         WavChunk{68, 0}, false},
        {"odd chunk: the next is found after its pad byte",
         RiffBuilder().chunk("LIST", "abc").chunk("fmt ", pcm).chunk("data", "zz").bytes(), WavChunk{32, 16},
         WavChunk{56, 2}, false},
        {"odd chunk without its pad byte at the end",
         RiffBuilder().chunk("fmt ", pcm).chunk("data", "abc", -1, false).bytes(), WavChunk{20, 16},
         WavChunk{44, 3}, false},
        {"fewer than 8 bytes after a chunk end the walk", RiffBuilder().chunk("fmt ", pcm).bytes() + "data",
         WavChunk{20, 16}, std::nullopt, false},
        {"only the RIFF header", RiffBuilder().bytes(), std::nullopt, std::nullopt, false},
    };
    for (const auto &c : cases) {
        const WavChunks chunks = WavChunks::of(c.bytes);
        EXPECT_EQ(chunks.find("fmt "), c.format) << c.name;
        EXPECT_EQ(chunks.find("data"), c.data) << c.name;
        EXPECT_EQ(chunks.isTruncated(), c.truncated) << c.name;
    }
}

TEST(WavChunks, TellsRiffWaveAndSixteenBitPcm)
{
    EXPECT_TRUE(WavChunks::isRiffWave(RiffBuilder().bytes()));
    // The length is passed because the zero size field would end a plain C string right after
    // RIFF. Eleven bytes are one short of the full header.
    EXPECT_FALSE(WavChunks::isRiffWave(QByteArray("RIFF\0\0\0\0WAV", 11)));
    EXPECT_FALSE(WavChunks::isRiffWave(QByteArray("RIFX\0\0\0\0WAVE", 12)));
    EXPECT_FALSE(WavChunks::isRiffWave(QByteArray("RIFF\0\0\0\0AVI ", 12)));

    // These 10 bytes follow the 16 fixed ones, so index 8 lands on body offset 24, where the
    // sub-format code is read. With 8 extra bytes the body ends just before that code and must not
    // count as PCM.
    QByteArray pcmSubFormat(10, '\0');
    pcmSubFormat[8] = 1; // body offset 24
    QByteArray floatSubFormat(10, '\0');
    floatSubFormat[8] = 3;
    const struct
    {
        const char *name;
        QByteArray body;
        bool pcm16;
    } cases[] = {
        {"PCM 16", RiffBuilder::format(1, 1, 16000, 16), true},
        {"PCM 24", RiffBuilder::format(1, 1, 16000, 24), false},
        {"float", RiffBuilder::format(3, 1, 16000, 16), false},
        {"extensible PCM", RiffBuilder::format(0xFFFE, 2, 48000, 16, pcmSubFormat), true},
        {"extensible float", RiffBuilder::format(0xFFFE, 2, 48000, 16, floatSubFormat), false},
        {"extensible without the sub-format", RiffBuilder::format(0xFFFE, 2, 48000, 16, QByteArray(8, '\1')), false},
        {"body under 16 bytes", RiffBuilder::format(1, 1, 16000, 16).first(14), false},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = RiffBuilder().chunk("fmt ", c.body).bytes();
        const auto format = WavChunks::of(bytes).find("fmt ");
        ASSERT_TRUE(format) << c.name;
        EXPECT_EQ(WavChunks::isPcm16(bytes, *format), c.pcm16) << c.name;
    }
}

} // namespace
} // namespace movra::vanto_audio
