#pragma once

// Small WAV files made in the test: PCM 16-bit at any rate and channel count.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cmath>
#include <vector>

namespace movra::test {

inline void appendU16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

inline void appendU32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// samples are interleaved frames. dataSizeOverride states another "data" size.
inline QByteArray makeWav(int rate, int channels, const std::vector<qint16> &samples, int bits = 16,
                          qint64 dataSizeOverride = -1)
{
    const int bytesPerSample = bits / 8;
    QByteArray data;
    for (const qint16 s : samples) {
        if (bytesPerSample == 2)
            appendU16(data, quint16(s));
        else
            data.append(QByteArray(bytesPerSample, char(s & 0xFF)));
    }
    QByteArray out("RIFF");
    appendU32(out, quint32(36 + data.size()));
    out.append("WAVEfmt ");
    appendU32(out, 16);
    appendU16(out, 1);
    appendU16(out, quint16(channels));
    appendU32(out, quint32(rate));
    appendU32(out, quint32(rate * channels * bytesPerSample));
    appendU16(out, quint16(channels * bytesPerSample));
    appendU16(out, quint16(bits));
    out.append("data");
    appendU32(out, quint32(dataSizeOverride >= 0 ? dataSizeOverride : data.size()));
    out.append(data);
    return out;
}

// A sine tone, the same on every channel.
inline std::vector<qint16> tone(int rate, int channels, double hz, int frames, double amplitude = 10000)
{
    std::vector<qint16> out;
    out.reserve(size_t(frames * channels));
    for (int i = 0; i < frames; ++i) {
        const auto v = qint16(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)));
        for (int c = 0; c < channels; ++c)
            out.push_back(v);
    }
    return out;
}

// The samples of a 16-bit mono WAV with a 44-byte header.
inline std::vector<qint16> samplesOf(const QByteArray &wav)
{
    std::vector<qint16> out;
    for (qsizetype i = 44; i + 1 < wav.size(); i += 2)
        out.push_back(qFromLittleEndian<qint16>(wav.constData() + i));
    return out;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An MPEG-1 layer III frame header (44100 Hz; mono when `mono`) and padding.
inline QByteArray makeMp3(bool mono)
{
    QByteArray out;
    out.append(char(0xFF)).append(char(0xFB)).append(char(0x90)).append(char(mono ? 0xC4 : 0x44));
    out.append(QByteArray(400, '\0'));
    return out;
}

} // namespace movra::test
