/*
 * Checks the WAV file and the level figures that RecordingWavSink produces from raw 16-bit
 * samples. The calls go begin(), write() as often as needed, then finish(): the first puts down a
 * 44-byte header for an empty recording and the last fills in the real sizes. Pieces may be cut in
 * the middle of a sample, which both the file and the peak must survive.
 */
#include "vanto_audio/src/recorder/recording_wav_sink.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <vector>

namespace movra::vanto_audio {
namespace {

quint32 le32At(const QByteArray &bytes, qsizetype at)
{
    // Does no bounds check, so a test asserts the size of the array first. The offset need not be
    // aligned.
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 le16At(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

QByteArray pcmOf(const std::vector<qint16> &samples)
{
    // Written as little-endian explicitly, so the bytes match the WAV layout on any host.
    QByteArray bytes(qsizetype(samples.size() * 2), '\0');
    for (size_t i = 0; i < samples.size(); ++i)
        qToLittleEndian(samples[i], bytes.data() + i * 2);
    return bytes;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, which the size checks then catch.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(RecordingWavSink, HeaderPlaceholderIsPatchedWithTheSizesOnFinish)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("take.wav"));
    RecordingWavSink sink(path, 16000, 1);
    ASSERT_TRUE(sink.begin());
    const QByteArray placeholder = readAll(path);
    ASSERT_EQ(placeholder.size(), 44);
    // 44 header bytes less the first 8, with no samples yet.
    EXPECT_EQ(le32At(placeholder, 4), 36u);
    EXPECT_EQ(le32At(placeholder, 40), 0u);

    const QByteArray pcm = pcmOf({100, -200, 300, 0, -32768, 32767});
    // Split inside a sample, as the source may deliver it.
    EXPECT_EQ(sink.write(pcm.left(3)), 3);
    EXPECT_EQ(sink.write(pcm.mid(3)), pcm.size() - 3);
    ASSERT_TRUE(sink.finish());

    const QByteArray bytes = readAll(path);
    ASSERT_EQ(bytes.size(), 44 + pcm.size());
    EXPECT_EQ(bytes.left(4), "RIFF");
    // Six samples are 12 bytes, so this is 48 in a file of 56 bytes.
    EXPECT_EQ(le32At(bytes, 4), quint32(36 + pcm.size()));
    EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32At(bytes, 16), 16u);
    EXPECT_EQ(le16At(bytes, 20), 1u);          // PCM
    EXPECT_EQ(le16At(bytes, 22), 1u);          // mono
    EXPECT_EQ(le32At(bytes, 24), 16000u);      // sample rate
    EXPECT_EQ(le32At(bytes, 28), 32000u);      // byte rate
    EXPECT_EQ(le16At(bytes, 32), 2u);          // block align
    EXPECT_EQ(le16At(bytes, 34), 16u);         // bits
    EXPECT_EQ(bytes.mid(36, 4), "data");
    EXPECT_EQ(le32At(bytes, 40), quint32(pcm.size()));
    EXPECT_EQ(bytes.mid(44), pcm);
}

TEST(RecordingWavSink, PeakSpansSplitSamplesAndStartsAgainAfterEachReading)
{
    QTemporaryDir dir;
    RecordingWavSink sink(dir.filePath(QStringLiteral("take.wav")), 16000, 1);
    ASSERT_TRUE(sink.begin());
    EXPECT_EQ(sink.takePeak(), 0);

    const QByteArray loud = pcmOf({10, -20000, 5});
    sink.write(loud.left(3)); // -20000 arrives in two writes
    sink.write(loud.mid(3));
    // The peak is a magnitude, so the sign is dropped.
    EXPECT_EQ(sink.takePeak(), 20000);
    EXPECT_EQ(sink.takePeak(), 0);

    sink.write(pcmOf({-32768, 7}));
    // One more than a qint16 can hold, so the magnitude has to be taken in a wider type.
    EXPECT_EQ(sink.takePeak(), 32768);
    // 6 bytes from the first samples and 4 from the last two; taking the peak does not reset this
    // count.
    EXPECT_EQ(sink.dataBytes(), 10);
}

TEST(RecordingWavSink, LevelsInDbfs)
{
    // The level is 20 * log10(peak / 32768): half scale, 16384, gives -6.0206. Zero has no
    // logarithm and is given the floor of -160.
    const struct
    {
        int peak;
        double dbfs;
    } cases[] = {
        {0, -160.0}, {32768, 0.0}, {16384, -6.0206}, {3277, -20.0}, {1, -90.309},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(RecordingWavSink::levelDbfs(c.peak), c.dbfs, 0.01) << c.peak;
}

TEST(RecordingWavSink, AFileThatCannotBeWrittenFailsToBegin)
{
    QTemporaryDir dir;
    // The folder "missing" does not exist, and begin() is expected to report that instead of
    // creating it.
    RecordingWavSink sink(dir.filePath(QStringLiteral("missing/take.wav")), 16000, 1);
    EXPECT_FALSE(sink.begin());
    EXPECT_FALSE(sink.errorString().isEmpty());
}

} // namespace
} // namespace movra::vanto_audio
