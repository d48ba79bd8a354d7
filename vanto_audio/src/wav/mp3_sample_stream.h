#pragma once

// The MP3 encoder seen by WavMp3Encoder (vanto_audio/src/wav/mp3_sample_stream.h):
// one encoder per recording, fed 16-bit mono samples chunk by chunk, each
// call answering the MP3 bytes ready so far; `flush` ends the stream.
// `LameMp3Stream` (lame_mp3_stream.h) is the real one; tests put in fakes.
// All calls for one recording come from one worker thread, in order.

#include <QByteArray>
#include <QtGlobal>

#include <span>

namespace movra::vanto_audio {

class Mp3SampleStream
{
public:
    virtual ~Mp3SampleStream() = default;
    virtual QByteArray encode(std::span<const qint16> samples) = 0;
    virtual QByteArray flush() = 0;
};

} // namespace movra::vanto_audio
