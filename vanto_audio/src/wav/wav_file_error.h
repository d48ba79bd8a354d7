#pragma once

// Failures of this folder's file and format work
// (vanto_audio/src/wav/wav_file_error.h): `WavFileError` when a recording
// cannot be read or written back, `AudioFormatError` when a recording cannot
// be encoded (its what() is the Chinese message, UTF-8).

#include <QString>

#include <stdexcept>

namespace movra::vanto_audio {

class WavFileError : public std::runtime_error
{
public:
    explicit WavFileError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

class AudioFormatError : public std::runtime_error
{
public:
    explicit AudioFormatError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace movra::vanto_audio
