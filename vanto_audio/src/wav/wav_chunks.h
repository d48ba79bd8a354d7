#pragma once

// RIFF/WAVE chunk index on plain bytes (vanto_audio/src/wav/wav_chunks.h).
// `WavChunks::of(bytes)` walks the chunks from offset 12 and indexes each by
// its four-character id (a repeated id keeps the later chunk); `find("fmt ")`
// gives a chunk's body offset and stated size; `isTruncated()` says the walk
// stopped at a chunk that runs past the end. `isRiffWave` checks the file
// magic, `isPcm16` a format body, and `u16`/`u32` read little-endian numbers.
// The other readers of this folder (file info, normaliser, rate correction,
// MP3 encoder) all find their chunks through this index.

#include <QByteArray>
#include <QByteArrayView>

#include <map>
#include <optional>

namespace movra::vanto_audio {

// One RIFF chunk: where its body starts within the bytes and the size its
// header states.
struct WavChunk
{
    qsizetype offset = 0;
    quint32 size = 0;
    bool operator==(const WavChunk &) const = default;
};

// The chunks of a RIFF/WAVE file, walked from offset 12 (bodies padded to
// even length). A chunk whose body runs past the end is not indexed and ends
// the walk (truncated). All numbers are little-endian.
class WavChunks
{
public:
    static WavChunks of(QByteArrayView bytes);
    // "RIFF" at 0 and "WAVE" at 8 (false for fewer than 12 bytes).
    static bool isRiffWave(QByteArrayView bytes);
    // 16-bit PCM: a "fmt " body of at least 16 bytes stating 16 bits, and
    // format 1, or 0xFFFE with a body of at least 26 bytes whose sub-format
    // begins with 1.
    static bool isPcm16(QByteArrayView bytes, const WavChunk &format);

    std::optional<WavChunk> find(const char id[4]) const;
    bool isTruncated() const { return truncated_; }

    // Little-endian reads; the caller keeps offset + width inside the bytes.
    static quint16 u16(QByteArrayView bytes, qsizetype offset);
    static quint32 u32(QByteArrayView bytes, qsizetype offset);

private:
    std::map<QByteArray, WavChunk> chunks_;
    bool truncated_ = false;
};

// The "fmt " and "data" chunks of a RIFF/WAVE file whose format is 16-bit
// PCM (a "fmt " body of at least 16 bytes), or none.
struct Pcm16WavChunks
{
    WavChunk format;
    WavChunk data;

    static std::optional<Pcm16WavChunks> of(QByteArrayView bytes);
};

} // namespace movra::vanto_audio
