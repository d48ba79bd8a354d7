/*
 * Writes pushed PCM bytes to a WAV file and tracks their peak. begin() writes a header with zero
 * sizes, writeData appends samples and counts them, and finish() goes back to fill in the two size
 * fields. A failed write sets a flag that stays set, so finish() reports it even when the header
 * itself could be completed.
 */
#include "vanto_audio/src/recorder/recording_wav_sink.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace movra::vanto_audio {

namespace {

constexpr double kSilentLevelDbfs = -160.0;
constexpr double kFullScaleSample = 32768.0;

void putLe32(QByteArray &bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void putLe16(QByteArray &bytes, qsizetype at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// The bytes are masked because a plain char may be negative. The result is an int since bytes 00
// 80 form -32768, whose magnitude 32768 does not fit 16 bits.
int sampleMagnitude(int low, int high)
{
    const auto sample = qint16(quint16(low & 0xff) | quint16((high & 0xff) << 8));
    return std::abs(int(sample));
}

} // namespace

RecordingWavSink::RecordingWavSink(QString path, int sampleRate, int channels, QObject *parent)
    : QIODevice(parent)
    , path_(std::move(path))
    , sampleRate_(sampleRate)
    , channels_(channels)
    , file_(path_)
{
}

RecordingWavSink::~RecordingWavSink()
{
    abandon();
}

QByteArray RecordingWavSink::header(int sampleRate, int channels, quint32 dataBytes)
{
    QByteArray bytes(kHeaderSize, '\0');
    const quint16 blockAlign = quint16(channels * 2);
    bytes.replace(0, 4, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 plus the data. One second at
    // 16000 Hz mono has block size 2 and 32000 data bytes, giving 32036 here.
    putLe32(bytes, 4, 36 + dataBytes);
    bytes.replace(8, 8, "WAVEfmt ");
    putLe32(bytes, 16, 16);
    putLe16(bytes, 20, 1); // PCM
    putLe16(bytes, 22, quint16(channels));
    putLe32(bytes, 24, quint32(sampleRate));
    putLe32(bytes, 28, quint32(sampleRate) * blockAlign);
    putLe16(bytes, 32, blockAlign);
    putLe16(bytes, 34, 16);
    bytes.replace(36, 4, "data");
    putLe32(bytes, 40, dataBytes);
    return bytes;
}

double RecordingWavSink::levelDbfs(int peak)
{
    if (peak <= 0)
        return kSilentLevelDbfs;
    // A peak of 32768 gives 0 dBFS and 16384 about -6.02. The quietest non-zero peak, 1, gives
    // about -90.3, so -160 stands for silence only.
    return std::clamp(20.0 * std::log10(peak / kFullScaleSample), kSilentLevelDbfs, 0.0);
}

bool RecordingWavSink::begin()
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setErrorString(file_.errorString());
        return false;
    }
    // Flushed so that an unwritable disk shows up here, before recording starts.
    if (file_.write(header(sampleRate_, channels_, 0)) != kHeaderSize || !file_.flush()) {
        setErrorString(file_.errorString());
        file_.close();
        return false;
    }
    return open(QIODevice::WriteOnly);
}

bool RecordingWavSink::finish()
{
    // A repeated call writes nothing and returns the earlier outcome.
    if (!file_.isOpen())
        return !failed_;
    // Closes this device, not file_, so no more samples are accepted while the file stays open for
    // the header.
    close();
    const QByteArray sizes = header(sampleRate_, channels_, quint32(dataBytes_));
    // Only the sizes at offsets 4 and 40 are rewritten; the first failing step skips the rest.
    bool written = file_.seek(4) && file_.write(sizes.constData() + 4, 4) == 4;
    written = written && file_.seek(40) && file_.write(sizes.constData() + 40, 4) == 4;
    written = written && file_.flush();
    if (!written) {
        setErrorString(file_.errorString());
        failed_ = true;
    }
    file_.close();
    return !failed_;
}

void RecordingWavSink::abandon()
{
    close();
    file_.close();
}

int RecordingWavSink::takePeak()
{
    return std::exchange(peak_, 0);
}

qint64 RecordingWavSink::readData(char *, qint64)
{
    return -1;
}

qint64 RecordingWavSink::writeData(const char *data, qint64 size)
{
    const qint64 written = file_.write(data, size);
    if (written != size) {
        failed_ = true;
        setErrorString(file_.errorString());
        return -1;
    }
    dataBytes_ += written;
    notePeak(data, size);
    return written;
}

void RecordingWavSink::notePeak(const char *data, qint64 size)
{
    qint64 at = 0;
    // A write may end in the middle of a sample. After a 3-byte chunk the third byte waits, and
    // the next chunk's first byte completes it, so pairing resumes at index 1.
    if (pendingLowByte_ >= 0 && size > 0) {
        peak_ = std::max(peak_, sampleMagnitude(pendingLowByte_, data[0]));
        pendingLowByte_ = -1;
        at = 1;
    }
    for (; at + 1 < size; at += 2)
        peak_ = std::max(peak_, sampleMagnitude(data[at], data[at + 1]));
    // Stored unsigned, as 0 to 255: a signed 0xff would be -1, the mark for no pending byte.
    if (at < size)
        pendingLowByte_ = static_cast<unsigned char>(data[at]);
}

} // namespace movra::vanto_audio

#include "moc_recording_wav_sink.cpp"
