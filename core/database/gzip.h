#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <stdexcept>
#include <string>

namespace movra::core {

// Malformed, truncated or corrupted gzip data.
class GzipError : public std::runtime_error
{
public:
    explicit GzipError(const std::string &what) : std::runtime_error(what) {}
};

// gzip (RFC 1952, with header) over zlib.
class Gzip
{
public:
    // Compression level 6, 15-bit window, memory level 8, default strategy.
    static QByteArray compress(QByteArrayView data);
    // Decompresses one or more concatenated gzip members; anything else
    // (no gzip header, bad checksum, truncated stream, trailing bytes) throws
    // GzipError.
    static QByteArray decompress(QByteArrayView data);
};

} // namespace movra::core
