/*
 * Recognises WAV and MP3 by their first bytes and takes sample rate, channels and, for WAV, bit
 * depth from the headers. The file path and the byte path end in the same two parsers: WAV goes
 * through the chunk index, while MP3 is scanned for its first plausible frame header. Input that
 * cannot be read or recognised becomes the default-constructed info, so a failure shows as absent
 * values and not as an error.
 */
#include "vanto_audio/src/wav/audio_file_info.h"

#include "platform/async/async.h"
#include "vanto_audio/src/wav/wav_chunks.h"

#include <QFile>

namespace movra::vanto_audio {

namespace {

constexpr qint64 kAudioInfoHeadBytes = 262'144;
constexpr qint64 kAudioInfoWholeMp3Limit = 8'388'608;

bool audioInfoLooksLikeMp3(QByteArrayView bytes)
{
    if (bytes.size() >= 3 && bytes.first(3) == "ID3")
        return true;
    return bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && (uchar(bytes[1]) & 0xE0) == 0xE0;
}

AudioFileInfo parseWavInfo(QByteArrayView bytes)
{
    // When this is only the head of a longer file, the data chunk runs past the end and stops the
    // walk, but a format chunk before it is already indexed.
    const auto format = WavChunks::of(bytes).find("fmt ");
    if (!format || format->size < 16)
        return {};
    const int channels = WavChunks::u16(bytes, format->offset + 2);
    const quint32 rate = WavChunks::u32(bytes, format->offset + 4);
    const int bits = WavChunks::u16(bytes, format->offset + 14);
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000 || bits == 0)
        return {};
    return AudioFileInfo{AudioContainer::wav, int(rate), channels, bits, AudioInfoSource::container};
}

std::optional<AudioFileInfo> parseMp3Info(QByteArrayView bytes)
{
    qsizetype start = 0;
    if (bytes.size() >= 10 && bytes.first(3) == "ID3") {
        // The tag size has seven bits per byte and leaves out the ten-byte tag header: size bytes
        // 0, 0, 2, 1 give 257, so the scan starts at 267.
        const auto b = [&](int i) { return qsizetype(uchar(bytes[i]) & 0x7F); };
        start = 10 + ((b(6) << 21) | (b(7) << 14) | (b(8) << 7) | b(9));
    }
    static const int rates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    for (qsizetype i = start; i + 4 <= bytes.size(); ++i) {
        const uchar h0 = uchar(bytes[i]);
        const uchar h1 = uchar(bytes[i + 1]);
        if (h0 != 0xFF || (h1 & 0xE0) != 0xE0)
            continue;
        const uchar h2 = uchar(bytes[i + 2]);
        const uchar h3 = uchar(bytes[i + 3]);
        const int version = (h1 >> 3) & 0x3;
        const int layer = (h1 >> 1) & 0x3;
        const int bitrate = h2 >> 4;
        const int rateIndex = (h2 >> 2) & 0x3;
        // The sync bits can occur by chance inside other data, so reserved version, layer and rate
        // values and the bitrate indexes 0 and 15 send the scan on to the next byte. Rate index 3
        // would also read past the table row.
        if (version == 1 || layer == 0 || bitrate == 0 || bitrate == 15 || rateIndex == 3)
            continue;
        // The top two bits of the fourth byte are the channel mode; only 11, a byte of 192 or
        // more, is mono.
        return AudioFileInfo{AudioContainer::mp3, rates[version][rateIndex], h3 >= 192 ? 1 : 2, std::nullopt,
                             AudioInfoSource::container};
    }
    return std::nullopt;
}

AudioFileInfo readAudioFileInfo(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 length = file.size();
    if (length < 4)
        return {};
    // peek leaves the position at 0, so the read that follows gets the header again.
    const QByteArray head = file.peek(12);
    if (WavChunks::isRiffWave(head))
        return parseWavInfo(file.read(kAudioInfoHeadBytes));
    if (!audioInfoLooksLikeMp3(head))
        return {};
    if (auto info = parseMp3Info(file.read(kAudioInfoHeadBytes)))
        return *info;
    // An ID3 tag longer than the head, for example one with a cover picture, hides the first
    // frame. The rewind is needed because the head has already been consumed.
    if (length > kAudioInfoHeadBytes && length <= kAudioInfoWholeMp3Limit && file.seek(0))
        return parseMp3Info(file.readAll()).value_or(AudioFileInfo{});
    return {};
}

} // namespace

QString audioContainerName(AudioContainer container)
{
    switch (container) {
    case AudioContainer::wav:
        return QStringLiteral("wav");
    case AudioContainer::mp3:
        return QStringLiteral("mp3");
    case AudioContainer::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

QString audioInfoSourceName(AudioInfoSource source)
{
    switch (source) {
    case AudioInfoSource::container:
        return QStringLiteral("container");
    case AudioInfoSource::device:
        return QStringLiteral("device");
    case AudioInfoSource::estimated:
        return QStringLiteral("estimated");
    case AudioInfoSource::request:
        return QStringLiteral("request");
    case AudioInfoSource::unverified:
        return QStringLiteral("unverified");
    case AudioInfoSource::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

AudioFileInfo AudioFileInfo::withFallback(std::optional<int> fallbackBitsPerSample,
                                          std::optional<int> fallbackChannelCount,
                                          std::optional<int> fallbackSampleRate,
                                          AudioInfoSource fallbackSource) const
{
    AudioFileInfo out = *this;
    bool filled = false;
    const auto fill = [&filled](std::optional<int> &value, std::optional<int> fallback) {
        if (!value && fallback) {
            value = fallback;
            filled = true;
        }
    };
    fill(out.sampleRate, fallbackSampleRate);
    fill(out.channelCount, fallbackChannelCount);
    fill(out.bitsPerSample, fallbackBitsPerSample);
    // One filled value relabels the whole info, even if the other values came from the header.
    if (filled)
        out.source = fallbackSource;
    return out;
}

AudioFileInfo AudioFileInfo::copyWith(AudioInfoSource newSource) const
{
    AudioFileInfo out = *this;
    out.source = newSource;
    return out;
}

AudioFileInfo AudioFileInfo::fromBytes(QByteArrayView bytes)
{
    if (bytes.size() < 4)
        return {};
    if (WavChunks::isRiffWave(bytes))
        return parseWavInfo(bytes);
    if (audioInfoLooksLikeMp3(bytes))
        return parseMp3Info(bytes).value_or(AudioFileInfo{});
    return {};
}

QCoro::Task<AudioFileInfo> AudioFileInfo::read(QString path)
{
    auto work = [path = std::move(path)] { return readAudioFileInfo(path); };
    co_return co_await platform::runOnWorker(std::move(work));
}

} // namespace movra::vanto_audio
