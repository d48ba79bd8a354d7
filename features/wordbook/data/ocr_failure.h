#pragma once

#include <QString>

#include <stdexcept>

namespace movra::features::wordbook {

// A failed recognition whose message is meant for the pupil, shown unchanged.
// Each OCR service raises its own kind.
class OcrFailure : public std::runtime_error
{
public:
    explicit OcrFailure(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace movra::features::wordbook
