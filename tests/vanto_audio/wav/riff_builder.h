#pragma once

// RIFF/WAVE bytes assembled chunk by chunk, for the chunk-walk cases that
// tests/shared/support/wav_fixtures.h cannot make (repeated, odd-sized,
// missing or overlong chunks), and reading a file back.

#include "tests/shared/support/wav_fixtures.h"

#include <QByteArray>

namespace movra::test {

class RiffBuilder
{
public:
    RiffBuilder() : bytes_("RIFF\0\0\0\0WAVE", 12) {}

    // A chunk whose header states `statedSize` (the body's size unless given);
    // an odd body is followed by its pad byte unless `pad` is false.
    RiffBuilder &chunk(const char id[4], const QByteArray &body, qint64 statedSize = -1, bool pad = true)
    {
        bytes_.append(id, 4);
        appendU32(bytes_, quint32(statedSize >= 0 ? statedSize : body.size()));
        bytes_.append(body);
        if (pad && body.size() % 2 == 1)
            bytes_.append('\0');
        return *this;
    }

    // A "fmt " body: format code, channels, rate, bits; `extra` bytes follow
    // (the extensible tail).
    static QByteArray format(quint16 code, quint16 channels, quint32 rate, quint16 bits,
                             const QByteArray &extra = {})
    {
        QByteArray body;
        appendU16(body, code);
        appendU16(body, channels);
        appendU32(body, rate);
        appendU32(body, rate * channels * bits / 8);
        appendU16(body, quint16(channels * bits / 8));
        appendU16(body, bits);
        body.append(extra);
        return body;
    }

    static QByteArray samples(const std::vector<qint16> &values)
    {
        QByteArray out;
        for (const qint16 v : values)
            appendU16(out, quint16(v));
        return out;
    }

    QByteArray bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

inline QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace movra::test
