/*
 * Feeds mono 16-bit samples to LAME and hands back the MP3 bytes each call yields. The constructor
 * sets the parameters before lame_init_params puts them into effect, and encode and flush then
 * work on that one handle until the destructor closes it. LAME holds samples back between calls,
 * so the stream is complete only once flush has followed the last encode.
 */
#include "vanto_audio/src/wav/lame_mp3_stream.h"

#include <lame/lame.h>

namespace movra::vanto_audio {

namespace {

constexpr int kLameFlushBytes = 7200;

} // namespace

LameMp3Stream::LameMp3Stream(int sampleRate, int kbps) : lame_(lame_init())
{
    if (!lame_)
        throw Mp3EncoderError(QStringLiteral("MP3 编码器创建失败"));
    lame_set_num_channels(lame_, 1);
    lame_set_in_samplerate(lame_, sampleRate);
    lame_set_out_samplerate(lame_, sampleRate);
    lame_set_brate(lame_, kbps);
    lame_set_mode(lame_, MONO);
    if (const int code = lame_init_params(lame_); code < 0) {
        // The destructor does not run for a constructor that throws, so the handle would leak
        // without this close.
        lame_close(lame_);
        throw Mp3EncoderError(QStringLiteral("MP3 编码器创建失败（%1）").arg(code));
    }
}

LameMp3Stream::~LameMp3Stream()
{
    lame_close(lame_);
}

QByteArray LameMp3Stream::encode(std::span<const qint16> samples)
{
    const int count = int(samples.size());
    // For 1152 samples this reserves 1440 + 7200 = 8640 bytes; the truncate below cuts off the
    // uninitialised rest.
    QByteArray out(qsizetype(1.25 * count) + kLameFlushBytes, Qt::Uninitialized);
    // LAME takes the left channel as non-const; it does not write to it.
    auto *left = const_cast<short *>(reinterpret_cast<const short *>(samples.data()));
    const int written = lame_encode_buffer(lame_, left, nullptr, count, reinterpret_cast<uchar *>(out.data()),
                                           int(out.size()));
    if (written < 0)
        throw Mp3EncoderError(QStringLiteral("MP3 编码失败（%1）").arg(written));
    out.truncate(written);
    return out;
}

QByteArray LameMp3Stream::flush()
{
    QByteArray out(kLameFlushBytes, Qt::Uninitialized);
    const int written = lame_encode_flush(lame_, reinterpret_cast<uchar *>(out.data()), int(out.size()));
    if (written < 0)
        throw Mp3EncoderError(QStringLiteral("MP3 编码失败（%1）").arg(written));
    out.truncate(written);
    return out;
}

int LameMp3Stream::bitRate() const
{
    return lame_get_brate(lame_);
}

int LameMp3Stream::outputSampleRate() const
{
    return lame_get_out_samplerate(lame_);
}

} // namespace movra::vanto_audio
