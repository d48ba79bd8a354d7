/*
 * Indexes the chunks of a RIFF/WAVE file as offsets into the caller's bytes, without copying any
 * audio. The walk records the chunks that fit, and the format test and Pcm16WavChunks work from
 * their offsets. An offset means nothing apart from the bytes it was taken from, so the two must
 * be kept together.
 */
#include "vanto_audio/src/wav/wav_chunks.h"

namespace movra::vanto_audio {

quint16 WavChunks::u16(QByteArrayView bytes, qsizetype offset)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data() + offset);
    return quint16(p[0] | (p[1] << 8));
}

quint32 WavChunks::u32(QByteArrayView bytes, qsizetype offset)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data() + offset);
    // Widening to quint32 first keeps the shift by 24 out of the sign bit of int.
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

WavChunks WavChunks::of(QByteArrayView bytes)
{
    WavChunks chunks;
    qsizetype offset = 12;
    while (bytes.size() - offset >= 8) {
        const QByteArray id = bytes.sliced(offset, 4).toByteArray();
        const quint32 size = u32(bytes, offset + 4);
        if (qint64(offset) + 8 + qint64(size) > qint64(bytes.size())) {
            chunks.truncated_ = true;
            break;
        }
        chunks.chunks_[id] = WavChunk{offset + 8, size};
        // An odd body is followed by one pad byte: from offset 12, a size of 16 leads to 36 and a
        // size of 5 to 26.
        offset += 8 + qsizetype(size) + (size % 2);
    }
    return chunks;
}

bool WavChunks::isRiffWave(QByteArrayView bytes)
{
    return bytes.size() >= 12 && bytes.first(4) == "RIFF" && bytes.sliced(8, 4) == "WAVE";
}

bool WavChunks::isPcm16(QByteArrayView bytes, const WavChunk &format)
{
    if (format.size < 16 || qint64(format.offset) + 16 > qint64(bytes.size()))
        return false;
    if (u16(bytes, format.offset + 14) != 16)
        return false;
    const quint16 code = u16(bytes, format.offset);
    if (code == 1)
        return true;
    // The sub-format follows 16 basic bytes and 8 bytes of extension, hence offset 24; the size is
    // tested before that read.
    return code == 0xFFFE && format.size >= 26 && u16(bytes, format.offset + 24) == 1;
}

std::optional<WavChunk> WavChunks::find(const char id[4]) const
{
    const auto it = chunks_.find(QByteArray(id, 4));
    if (it == chunks_.end())
        return std::nullopt;
    return it->second;
}

std::optional<Pcm16WavChunks> Pcm16WavChunks::of(QByteArrayView bytes)
{
    if (!WavChunks::isRiffWave(bytes))
        return std::nullopt;
    const WavChunks chunks = WavChunks::of(bytes);
    const auto format = chunks.find("fmt ");
    const auto data = chunks.find("data");
    if (!format || !data || !WavChunks::isPcm16(bytes, *format))
        return std::nullopt;
    return Pcm16WavChunks{*format, *data};
}

} // namespace movra::vanto_audio
