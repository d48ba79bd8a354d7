/*
 * Tests the way from a PCM WAV to an MP3 beside it, first step by step and then as a whole.
 * layoutOfWavBytes() checks the bytes and tells where the samples are, monoFrames() mixes them,
 * and resample() brings them to a rate MP3 supports before they reach an Mp3SampleStream in
 * chunks. Two tests replace that stream with a fake that writes to a shared log, so chunk sizes,
 * the order of steps and the clean-up after failures can be checked without LAME. The last test
 * runs the real encoder and reads the result back from its first frame header.
 */
#include "tests/shared/support/wav_fixtures.h"
#include "tests/support/await_task.h"
#include "tests/vanto_audio/wav/riff_builder.h"
#include "vanto_audio/src/wav/audio_file_info.h"
#include "vanto_audio/src/wav/lame_mp3_stream.h"
#include "vanto_audio/src/wav/wav_file_error.h"
#include "vanto_audio/src/wav/wav_mp3_encoder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace movra::vanto_audio {
namespace {

using test::makeWav;
using test::RiffBuilder;
using test::tone;

// Turns the expected exception into a string that can be compared in a table. A call that does not
// throw gives a text that matches no expected message, and an exception of another type passes
// through and fails the test.
QString formatErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const AudioFormatError &error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

TEST(WavMp3Encoder, ChecksTheWavLayoutInOrder)
{
    const QByteArray pcm = RiffBuilder::format(1, 1, 16000, 16);
    const QByteArray bits24 = RiffBuilder::format(1, 1, 16000, 24);
    const QByteArray twoSamples = RiffBuilder::samples({1, 2});
    // Builds a complete file with matching sizes, so the cases that use it can fail only on the
    // format values or on the amount of data.
    const auto withFormat = [&](const QByteArray &format, const QByteArray &data) {
        return RiffBuilder().chunk("fmt ", format).chunk("data", data).bytes();
    };
    // Several cases have two faults at once to fix which message wins. Truncation is reported
    // before a 24-bit format, the format before a missing data chunk, and the channel count before
    // the sample rate. An overrunning data chunk is not found by the chunk walk, so truncation
    // also has to be tested before missing chunks.
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"not RIFF/WAVE", QByteArray("RIFF\0\0\0\0AVI ", 12) + "fmt " + QByteArray(20, '\0'),
         QStringLiteral("录音不是 WAV 文件")},
        {"too short", QByteArray("RIFF"), QStringLiteral("录音不是 WAV 文件")},
        {"data states more than the file holds",
         RiffBuilder().chunk("fmt ", pcm).chunk("data", twoSamples, 5000).bytes(), QStringLiteral("WAV 文件不完整")},
        {"truncated goes before the format",
         RiffBuilder().chunk("fmt ", bits24).chunk("data", twoSamples, 5000).bytes(),
         QStringLiteral("WAV 文件不完整")},
        {"24-bit", withFormat(bits24, twoSamples), QStringLiteral("MP3 编码需要 16 位 PCM WAV")},
        {"24-bit without data", RiffBuilder().chunk("fmt ", bits24).bytes(),
         QStringLiteral("MP3 编码需要 16 位 PCM WAV")},
        {"no data", RiffBuilder().chunk("fmt ", pcm).bytes(), QStringLiteral("WAV 缺少 fmt 或 data 块")},
        {"no format", RiffBuilder().chunk("data", twoSamples).bytes(), QStringLiteral("WAV 缺少 fmt 或 data 块")},
        {"no channels", withFormat(RiffBuilder::format(1, 0, 16000, 16), twoSamples),
         QStringLiteral("WAV 声道数不受支持（支持 1~8）")},
        {"nine channels at 7999 Hz", withFormat(RiffBuilder::format(1, 9, 7999, 16), twoSamples),
         QStringLiteral("WAV 声道数不受支持（支持 1~8）")},
        {"7999 Hz", withFormat(RiffBuilder::format(1, 1, 7999, 16), twoSamples),
         QStringLiteral("WAV 采样率不受支持（支持 8k~96k）")},
        {"96001 Hz", withFormat(RiffBuilder::format(1, 1, 96001, 16), twoSamples),
         QStringLiteral("WAV 采样率不受支持（支持 8k~96k）")},
        {"one byte of mono data", withFormat(pcm, "\x01"), QStringLiteral("WAV 没有可编码的音频数据")},
        {"one sample of stereo data", withFormat(RiffBuilder::format(1, 2, 16000, 16), "\x01\x02"),
         QStringLiteral("WAV 没有可编码的音频数据")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatErrorOf([&] { WavMp3Encoder::layoutOfWavBytes(c.bytes); }), c.message) << c.name;

    // Both limits are inclusive: 8000 Hz with 8 channels here and 96000 Hz below. Eight 16-bit
    // samples make exactly one 16-byte frame, the least that counts as audio for 8 channels. The
    // layout holds rate, channels, data offset and data size.
    EXPECT_EQ(WavMp3Encoder::layoutOfWavBytes(makeWav(8000, 8, std::vector<qint16>(8, 1))),
              (Pcm16WavLayout{8000, 8, 44, 16}));
    EXPECT_EQ(WavMp3Encoder::layoutOfWavBytes(withFormat(RiffBuilder::format(1, 1, 96000, 16), "\x01\x02")),
              (Pcm16WavLayout{96000, 1, 44, 2}));
}

TEST(WavMp3Encoder, PutsTheMp3BesideTheWav)
{
    // Only the last extension is replaced, and its case does not matter, so a.wav.Wav becomes
    // a.wav.mp3.
    EXPECT_EQ(WavMp3Encoder::mp3PathFor("/tmp/rec_1.wav"), "/tmp/rec_1.mp3");
    EXPECT_EQ(WavMp3Encoder::mp3PathFor("/tmp/Rec.WAV"), "/tmp/Rec.mp3");
    EXPECT_EQ(WavMp3Encoder::mp3PathFor("/tmp/a.wav.Wav"), "/tmp/a.wav.mp3");
    // The path must end in a dot and wav. A file named just wav, a trailing slash and an empty
    // path are all refused instead of getting a made-up MP3 name.
    for (const char *bad : {"/tmp/rec.wave", "/tmp/rec", "/tmp/wav", "/tmp/rec.wav/", ""})
        EXPECT_EQ(formatErrorOf([&] { WavMp3Encoder::mp3PathFor(QString::fromLatin1(bad)); }),
                  QStringLiteral("WAV 文件路径无效"))
            << bad;
}

TEST(WavMp3Encoder, MixesFramesToMonoRoundingHalfAwayFromZero)
{
    // The sum of a frame has to be wider than 16 bits: 32767 + 32767 must come back as 32767 and
    // not wrap. Rounding works on the mean, so 3 and 4 give 3.5 and then 4, -3 and -4 give -4, and
    // 5, 5, 6 give 5.33 and then 5. Samples or bytes that do not fill a whole frame are ignored,
    // also for mono.
    const struct
    {
        const char *name;
        int channels;
        QByteArray data;
        std::vector<qint16> mono;
    } cases[] = {
        {"stereo", 2, RiffBuilder::samples({3, 4, -3, -4, 32767, 32767, -32768, -32768}), {4, -4, 32767, -32768}},
        {"a trailing partial frame is dropped", 2, RiffBuilder::samples({3, 5, 7}), {4}},
        {"three channels", 3, RiffBuilder::samples({1, 1, 0, -1, -1, 0, 1, 0, 0, 5, 5, 6}), {1, -1, 0, 5}},
        {"mono", 1, RiffBuilder::samples({-7, 0, 9}) + "\x01", {-7, 0, 9}},
    };
    for (const auto &c : cases) {
        const QByteArray bytes =
            RiffBuilder().chunk("fmt ", RiffBuilder::format(1, quint16(c.channels), 44100, 16)).chunk("data", c.data).bytes();
        // The layout carries the data offset and size, so it must come from the same bytes that
        // are then mixed.
        const Pcm16WavLayout layout = WavMp3Encoder::layoutOfWavBytes(bytes);
        EXPECT_EQ(WavMp3Encoder::monoFrames(bytes, layout), c.mono) << c.name;
    }
}

TEST(WavMp3Encoder, ChoosesTheNearestMp3RateAndResamplesLinearly)
{
    // On a tie the lower rate wins: 14000 is 2000 away from both 12000 and 16000 and goes to
    // 12000, and 46050 is 1950 away from both 44100 and 48000 and goes to 44100.
    const std::pair<int, int> rates[] = {{96000, 48000}, {14000, 12000}, {10000, 11025}, {16000, 16000},
                                         {8000, 8000},   {46050, 44100}, {20000, 22050}, {5000, 8000}};
    for (const auto &[from, to] : rates)
        EXPECT_EQ(WavMp3Encoder::nearestSupportedSampleRate(from), to) << from;

    // Output sample i is read at input position i * from / to, between its two neighbours. From
    // 14000 to 12000 the step is 7/6, so the second output lies at 1.167 between 70 and 140 and
    // gives 81.67, rounded to 82. Going up to 16000, the last position is 3.5, past the final
    // input sample, so 100 is repeated.
    const struct
    {
        const char *name;
        std::vector<qint16> in;
        int from;
        int to;
        std::vector<qint16> out;
    } cases[] = {
        {"96000 to 48000 takes every other sample", {0, 10, 20, 30, 40}, 96000, 48000, {0, 20, 40}},
        {"up: halfway values rounded half away from zero, last sample held", {0, 1, -1, 100}, 8000, 16000,
         {0, 1, 1, 0, -1, 50, 100, 100}},
        {"14000 to 12000", {0, 70, 140, 210, 280, 350, 420}, 14000, 12000, {0, 82, 163, 245, 327, 408}},
        {"same rate", {5, 6}, 16000, 16000, {5, 6}},
        {"empty", {}, 10000, 11025, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WavMp3Encoder::resample(c.in, c.from, c.to), c.out) << c.name;

    // An exact ratio must neither gain nor lose a sample. In the line below, 14001 samples scale
    // to 12000.86, and the part sample still gets an output.
    EXPECT_EQ(WavMp3Encoder::resample(std::vector<qint16>(10000, 3), 10000, 11025).size(), 11025u);
    EXPECT_EQ(WavMp3Encoder::resample(std::vector<qint16>(14001, 3), 14000, 12000).size(), 12001u);
}

// Records what the encoder is fed; answers each chunk with its length.
struct FakeMp3Log
{
    std::optional<std::pair<int, int>> created; // rate, kbps
    std::vector<size_t> chunks;
    std::vector<qint16> samples;
    bool flushed = false;
    // Set by the stream's destructor, which shows that the encoder has let go of the stream, also
    // after an exception.
    bool closed = false;
    // Zero-based index of the chunk that throws. Left empty, no chunk fails.
    std::optional<size_t> failAtChunk;
    // Makes both encode() and flush() return nothing, as if the encoder had produced no MP3 data.
    bool silent = false;
};

class FakeMp3Stream final : public Mp3SampleStream
{
public:
    // The log is shared because the encoder destroys the stream before the test reads what was
    // recorded.
    explicit FakeMp3Stream(std::shared_ptr<FakeMp3Log> log) : log_(std::move(log)) {}
    ~FakeMp3Stream() override { log_->closed = true; }

    QByteArray encode(std::span<const qint16> samples) override
    {
        // The comparison comes before the push, so the failing chunk is not recorded. An empty
        // optional never equals a size.
        if (log_->failAtChunk == log_->chunks.size())
            throw Mp3EncoderError(QStringLiteral("broken"));
        log_->chunks.push_back(samples.size());
        log_->samples.insert(log_->samples.end(), samples.begin(), samples.end());
        return log_->silent ? QByteArray() : QByteArray::number(qulonglong(samples.size())) + ";";
    }
    QByteArray flush() override
    {
        log_->flushed = true;
        return log_->silent ? QByteArray() : QByteArray("end");
    }

private:
    std::shared_ptr<FakeMp3Log> log_;
};

// Gives the encoder a factory in place of LAME. The factory notes the rate and bit rate when it is
// called, so an empty created means that the encoder stopped before asking for a stream.
WavMp3Encoder fakeEncoder(const std::shared_ptr<FakeMp3Log> &log)
{
    return WavMp3Encoder([log](int rate, int kbps) {
        log->created = std::pair{rate, kbps};
        return std::make_unique<FakeMp3Stream>(log);
    });
}

TEST(WavMp3Encoder, FeedsTheEncoderInChunksOf4096AtTheTargetRate)
{
    QTemporaryDir dir;
    // 6000 samples split into 4096 and 1904. Exactly 4096 make one chunk with no empty one after
    // it. 9000 samples at 96000 Hz are halved to 4500 before the split, which leaves 404 for the
    // second chunk.
    const struct
    {
        const char *name;
        QByteArray wav;
        std::pair<int, int> created;
        std::vector<size_t> chunks;
    } cases[] = {
        {"16 kHz mono, 6000 samples", makeWav(16000, 1, std::vector<qint16>(6000, 9)), {16000, 24}, {4096, 1904}},
        {"44100 stereo stays at 44100", makeWav(44100, 2, tone(44100, 2, 440, 4096)), {44100, 24}, {4096}},
        {"96000 goes to 48000", makeWav(96000, 1, std::vector<qint16>(9000, 1)), {48000, 24}, {4096, 404}},
    };
    for (const auto &c : cases) {
        // The cases share one path, so from the second on the encoder also has to replace the MP3
        // of the case before.
        const QString wavPath = dir.filePath(QStringLiteral("rec.wav"));
        ASSERT_TRUE(test::writeFile(wavPath, c.wav));
        auto log = std::make_shared<FakeMp3Log>();
        const QString mp3Path = test::await(fakeEncoder(log).encode(wavPath, 24));
        EXPECT_EQ(mp3Path, dir.filePath(QStringLiteral("rec.mp3"))) << c.name;
        EXPECT_EQ(log->created, c.created) << c.name;
        EXPECT_EQ(log->chunks, c.chunks) << c.name;
        EXPECT_TRUE(log->flushed && log->closed) << c.name;
        // The fake answers with text, so the file content shows that the replies were written in
        // order and that the flushed bytes came last, for example 4096;1904;end.
        QByteArray expected;
        for (const size_t n : c.chunks)
            expected += QByteArray::number(qulonglong(n)) + ";";
        EXPECT_EQ(test::readFileBytes(mp3Path), expected + "end") << c.name;
        EXPECT_TRUE(QFile::exists(wavPath)) << c.name;
    }
}

TEST(WavMp3Encoder, LeavesNoMp3WhenEncodingFails)
{
    QTemporaryDir dir;
    const QString wavPath = dir.filePath(QStringLiteral("rec.wav"));
    const QString mp3Path = dir.filePath(QStringLiteral("rec.mp3"));
    // 10000 samples need three chunks, so a failure at index 1 falls in the middle of the work.
    ASSERT_TRUE(test::writeFile(wavPath, makeWav(16000, 1, std::vector<qint16>(10000, 9))));
    // Lists the whole directory, so a partial file left under another name is noticed as well.
    const auto onlyTheWav = [&] { return QDir(dir.path()).entryList(QDir::Files) == QStringList{"rec.wav"}; };

    auto silent = std::make_shared<FakeMp3Log>();
    silent->silent = true;
    // An MP3 from an earlier run must not survive a failed one, or it could be taken for the new
    // result.
    ASSERT_TRUE(test::writeFile(mp3Path, "an older file"));
    EXPECT_EQ(formatErrorOf([&] { test::await(fakeEncoder(silent).encode(wavPath, 24)); }),
              QStringLiteral("MP3 文件为空"));
    EXPECT_TRUE(silent->closed);
    EXPECT_TRUE(onlyTheWav());

    auto broken = std::make_shared<FakeMp3Log>();
    // The first chunk is encoded and the second throws, so the failure comes when there is already
    // output to discard.
    broken->failAtChunk = 1;
    EXPECT_THROW(test::await(fakeEncoder(broken).encode(wavPath, 24)), Mp3EncoderError);
    EXPECT_EQ(broken->chunks, std::vector<size_t>{4096});
    EXPECT_TRUE(broken->closed);
    EXPECT_TRUE(onlyTheWav());

    // encodeToMp3() is called directly because encode() puts the MP3 beside the WAV, whose
    // directory exists. The log shows the order: the stream is created, then opening the output
    // fails, and no samples have been fed by then.
    auto unwritable = std::make_shared<FakeMp3Log>();
    const QByteArray wav = makeWav(16000, 1, std::vector<qint16>(100, 9));
    EXPECT_THROW(test::await(fakeEncoder(unwritable)
                                 .encodeToMp3(24, wav, WavMp3Encoder::layoutOfWavBytes(wav),
                                              dir.filePath(QStringLiteral("missing/rec.mp3")))),
                 WavFileError);
    EXPECT_TRUE(unwritable->created && unwritable->closed && unwritable->chunks.empty());

    // Here the factory itself throws, so there is no stream to close, and the error must still
    // reach the caller unchanged.
    const WavMp3Encoder refusing([](int, int) -> std::unique_ptr<Mp3SampleStream> {
        throw Mp3EncoderError(QStringLiteral("refused"));
    });
    EXPECT_THROW(test::await(refusing.encode(wavPath, 24)), Mp3EncoderError);
    EXPECT_TRUE(onlyTheWav());

    // From here the directory holds a second WAV, so onlyTheWav() no longer applies and the test
    // looks for bad.mp3 by name.
    const QString badPath = dir.filePath(QStringLiteral("bad.wav"));
    ASSERT_TRUE(test::writeFile(badPath, makeWav(16000, 1, {}, 24)));
    auto unused = std::make_shared<FakeMp3Log>();
    EXPECT_EQ(formatErrorOf([&] { test::await(fakeEncoder(unused).encode(badPath, 24)); }),
              QStringLiteral("MP3 编码需要 16 位 PCM WAV"));
    // The WAV is checked before a stream is asked for, so a refused file does not start an
    // encoder.
    EXPECT_FALSE(unused->created);
    EXPECT_THROW(test::await(fakeEncoder(unused).encode(dir.filePath("missing.wav"), 24)), WavFileError);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("bad.mp3"))));
}

// Bit-rate index and MPEG version bits of the first frame header.
std::optional<std::pair<int, int>> firstFrameOf(const QByteArray &mp3)
{
    // Steps byte by byte because other data may come before the first frame. The bound keeps a
    // full 4-byte header inside the buffer.
    for (qsizetype i = 0; i + 4 <= mp3.size(); ++i) {
        // A frame starts with 11 set bits: 0xFF and the top three bits of the next byte. The pair
        // holds the version first and then the bit-rate index. A second byte of 0xFB gives version
        // 3, and a third byte of 0x10 gives index 1.
        if (uchar(mp3[i]) == 0xFF && (uchar(mp3[i + 1]) & 0xE0) == 0xE0)
            return std::pair{(uchar(mp3[i + 1]) >> 3) & 0x3, uchar(mp3[i + 2]) >> 4};
    }
    return std::nullopt;
}

TEST(WavMp3Encoder, EncodesWithLameAtTheTargetRate)
{
    QTemporaryDir dir;
    // These are the values of the two version bits in the frame header, not version numbers. The
    // value 1 is reserved.
    constexpr int kMpeg1 = 3;
    constexpr int kMpeg2 = 2;
    constexpr int kMpeg25 = 0;
    const struct
    {
        const char *name;
        QByteArray wav;
        int rate;
        int version;
        int kbps;         // what LAME really uses for the 24 asked
        int bitRateIndex; // layer III index of that rate
    } cases[] = {
        {"16 kHz mono: MPEG-2 at 24 kbps", makeWav(16000, 1, tone(16000, 1, 440, 16000)), 16000, kMpeg2, 24, 3},
        {"8 kHz: MPEG-2.5 at 24 kbps", makeWav(8000, 1, tone(8000, 1, 440, 8000)), 8000, kMpeg25, 24, 3},
        // MPEG-1 has no 24 kbps: LAME raises it to its lowest rate, 32 kbps.
        {"44100 stereo: MPEG-1 mono at 32 kbps", makeWav(44100, 2, tone(44100, 2, 440, 44100)), 44100, kMpeg1, 32,
         1},
        {"14000 Hz resampled to 12000", makeWav(14000, 1, tone(14000, 1, 440, 14000)), 12000, kMpeg25, 24, 3},
    };
    for (const auto &c : cases) {
        // Asks LAME directly what it settled on, since it may change the bit rate. The next check
        // makes sure that it keeps the sample rate and does not resample a second time.
        EXPECT_EQ(LameMp3Stream(c.rate, 24).bitRate(), c.kbps) << c.name;
        EXPECT_EQ(LameMp3Stream(c.rate, 24).outputSampleRate(), c.rate) << c.name;
        const QString wavPath = dir.filePath(QStringLiteral("rec.wav"));
        ASSERT_TRUE(test::writeFile(wavPath, c.wav));
        const QString mp3Path = test::await(WavMp3Encoder().encode(wavPath, 24));
        EXPECT_EQ(test::await(AudioFileInfo::read(mp3Path)),
                  (AudioFileInfo{AudioContainer::mp3, c.rate, 1, std::nullopt, AudioInfoSource::container}))
            << c.name;
        // Each input lasts one second, so the expected size follows from the bit rate: 24 kbps
        // gives 3000 bytes with 750 either way, and 32 kbps gives 4000 with 1000 either way.
        const QByteArray mp3 = test::readFileBytes(mp3Path);
        EXPECT_EQ(firstFrameOf(mp3), (std::pair{c.version, c.bitRateIndex})) << c.name;
        // One second at the bit rate, give or take the encoder's delay and padding.
        EXPECT_NEAR(double(mp3.size()), c.kbps * 1000 / 8.0, c.kbps * 1000 / 8.0 * 0.25) << c.name;
    }
}

} // namespace
} // namespace movra::vanto_audio
