#pragma once

#include <QString>

#include <stdexcept>

namespace movra::features::wordbook {

// A local file (a photo to upload or encode) that cannot be read; the text
// is the file system's error with the path.
class LocalFileError : public std::runtime_error
{
public:
    LocalFileError(const QString &path, const QString &reason)
        : std::runtime_error(QStringLiteral("%1: %2").arg(path, reason).toStdString())
    {
    }
};

} // namespace movra::features::wordbook
