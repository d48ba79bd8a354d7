#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <map>
#include <optional>

namespace movra::shared {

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
    // "RIFF" at 0 and "WAVE" at 8.
    static bool isRiffWave(QByteArrayView bytes);
    // 16-bit PCM: a "fmt " body of at least 16 bytes stating 16 bits, and
    // format 1, or 0xFFFE with a body of at least 26 bytes whose sub-format
    // begins with 1.
    static bool isPcm16(QByteArrayView bytes, const WavChunk &format);

    std::optional<WavChunk> find(const char id[4]) const;
    bool isTruncated() const { return truncated_; }

    static quint16 u16(QByteArrayView bytes, qsizetype offset);
    static quint32 u32(QByteArrayView bytes, qsizetype offset);

private:
    std::map<QByteArray, WavChunk> chunks_;
    bool truncated_ = false;
};

} // namespace movra::shared
