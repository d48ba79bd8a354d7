#pragma once

// LAME behind Mp3SampleStream (vanto_audio/src/wav/lame_mp3_stream.h).
// `LameMp3Stream(sampleRate, kbps)` sets up a mono constant-bit-rate encoder
// whose output rate is the input rate (LAME never resamples by itself) and
// throws Mp3EncoderError when LAME refuses the parameters; the destructor
// closes the encoder. `bitRate()` is the rate LAME really uses (it raises a
// rate below the lowest legal one of the MPEG version).

#include "vanto_audio/src/wav/mp3_sample_stream.h"

#include <QString>

#include <stdexcept>

struct lame_global_struct;

namespace movra::vanto_audio {

class Mp3EncoderError : public std::runtime_error
{
public:
    explicit Mp3EncoderError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

class LameMp3Stream final : public Mp3SampleStream
{
public:
    LameMp3Stream(int sampleRate, int kbps);
    ~LameMp3Stream() override;
    LameMp3Stream(const LameMp3Stream &) = delete;
    LameMp3Stream &operator=(const LameMp3Stream &) = delete;

    // The output buffer holds 1.25 × samples + 7200 bytes, LAME's worst case.
    QByteArray encode(std::span<const qint16> samples) override;
    QByteArray flush() override;

    int bitRate() const;
    int outputSampleRate() const;

private:
    lame_global_struct *lame_;
};

} // namespace movra::vanto_audio
