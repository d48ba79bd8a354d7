/*
 * Packs and unpacks whole buffers in memory with zlib streams. Both directions run the same loop:
 * hand zlib the next piece of input when it has none left, double the output when it is full, make
 * one zlib call and add what it wrote to produced. The output is cut to produced at the end.
 * Errors leave as GzipError after the stream has been ended.
 */
#include "core/database/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace movra::core {

namespace {

constexpr int kLevel = 6;
// 15 is the 32 KB window; adding 16 makes zlib write, and when inflating demand, a gzip header and
// trailer instead of the zlib ones.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemLevel = 8;
constexpr qsizetype kChunk = qsizetype(1) << 30;

// zlib counts in uInt; feed larger inputs in chunks.
uInt nextChunk(qsizetype remaining)
{
    return uInt(std::min(remaining, kChunk));
}

std::string zlibMessage(const z_stream &stream, int rc)
{
    return stream.msg ? stream.msg : zError(rc);
}

} // namespace

QByteArray Gzip::compress(QByteArrayView data)
{
    z_stream stream{};
    int rc = deflateInit2(&stream, kLevel, Z_DEFLATED, kGzipWindowBits, kMemLevel, Z_DEFAULT_STRATEGY);
    if (rc != Z_OK)
        throw GzipError("deflateInit2: " + zlibMessage(stream, rc));

    QByteArray out;
    // One pass fits when the input is within zlib's bound; otherwise grow.
    out.resize(qsizetype(deflateBound(&stream, uLong(std::min(data.size(), kChunk)))) + 64);
    const auto *input = reinterpret_cast<const Bytef *>(data.data());
    // Counts bytes handed to zlib, not bytes it has used; avail_in holds the unused rest.
    qsizetype consumed = 0;
    qsizetype produced = 0;
    do {
        if (stream.avail_in == 0) {
            stream.next_in = const_cast<Bytef *>(input + consumed);
            stream.avail_in = nextChunk(data.size() - consumed);
            consumed += stream.avail_in;
        }
        if (produced == out.size())
            out.resize(out.size() * 2);
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        stream.avail_out = nextChunk(out.size() - produced);
        const qsizetype before = stream.avail_out;
        // Z_FINISH starts once the last piece is handed over and stays until Z_STREAM_END, as zlib
        // requires. Empty input finishes at once and still gives a valid gzip member.
        rc = deflate(&stream, consumed == data.size() ? Z_FINISH : Z_NO_FLUSH);
        produced += before - stream.avail_out;
        if (rc == Z_STREAM_ERROR) {
            deflateEnd(&stream);
            throw GzipError("deflate: " + zlibMessage(stream, rc));
        }
    } while (rc != Z_STREAM_END);
    deflateEnd(&stream);
    out.resize(produced);
    return out;
}

QByteArray Gzip::decompress(QByteArrayView data)
{
    if (data.isEmpty())
        throw GzipError("no gzip data");
    z_stream stream{};
    int rc = inflateInit2(&stream, kGzipWindowBits);
    if (rc != Z_OK)
        throw GzipError("inflateInit2: " + zlibMessage(stream, rc));

    QByteArray out;
    // A first guess that doubles when full: 100 bytes of input start with 1024, 1000 bytes with
    // 4000.
    out.resize(std::max<qsizetype>(data.size() * 4, 1024));
    const auto *input = reinterpret_cast<const Bytef *>(data.data());
    qsizetype consumed = 0;
    qsizetype produced = 0;
    for (;;) {
        if (stream.avail_in == 0 && consumed < data.size()) {
            stream.next_in = const_cast<Bytef *>(input + consumed);
            stream.avail_in = nextChunk(data.size() - consumed);
            consumed += stream.avail_in;
        }
        if (produced == out.size())
            out.resize(out.size() * 2);
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        stream.avail_out = nextChunk(out.size() - produced);
        const qsizetype before = stream.avail_out;
        rc = inflate(&stream, Z_NO_FLUSH);
        produced += before - stream.avail_out;

        if (rc == Z_STREAM_END) {
            const bool inputLeft = stream.avail_in > 0 || consumed < data.size();
            if (!inputLeft)
                break;
            // Another member follows (RFC 1952 allows a series of them).
            rc = inflateReset(&stream);
        }
        // The output has room at each call, so no progress with all input handed over and used
        // means that the stream ends too early.
        if (rc == Z_BUF_ERROR && stream.avail_in == 0 && consumed == data.size()) {
            inflateEnd(&stream);
            throw GzipError("truncated gzip data");
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            const std::string message = zlibMessage(stream, rc);
            inflateEnd(&stream);
            throw GzipError("inflate: " + message);
        }
    }
    inflateEnd(&stream);
    out.resize(produced);
    return out;
}

} // namespace movra::core
