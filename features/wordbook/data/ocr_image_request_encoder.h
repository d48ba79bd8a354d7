#pragma once

// Builds the body of a vision chat-completion request for a photo: the
// picture as a data address, then, when words are given, a text message with
// the words run together; the model; thinking switched off with words; and
// max_tokens 12960, as compact JSON text. The file is read and encoded on a
// worker ("ocr-image.encode") from a copy of the input, so a large photo
// never stalls the UI thread. An unreadable file fails the task with
// LocalFileError.
//
// Callers post the text to the token answer's visionAddress() with
// "Authorization: Bearer <token>" and "Content-Type: application/json".

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::features::wordbook {

class OcrImageRequestEncoder
{
public:
    static constexpr const char *kWorker = "ocr-image.encode";
    static constexpr int kMaxTokens = 12960;

    QCoro::Task<QString> encode(QString imagePath, QString model,
                                std::optional<QStringList> words = std::nullopt) const;
    // The same text as UTF-8 bytes, the form a request sends: a large photo's
    // text is never converted on the UI thread.
    QCoro::Task<QByteArray> encodeBytes(QString imagePath, QString model,
                                        std::optional<QStringList> words = std::nullopt) const;

    // "image/png", "image/gif", "image/webp" by the lower-cased text after
    // the last "." of the path, else "image/jpeg".
    static QString mediaTypeOf(const QString &path);

    // The same work on the calling thread.
    static QString encodeNow(const QString &imagePath, const QString &model,
                             const std::optional<QStringList> &words);
    static QByteArray encodeBytesNow(const QString &imagePath, const QString &model,
                                     const std::optional<QStringList> &words);
};

// The one encoder all callers share.
inline constexpr OcrImageRequestEncoder ocrImageRequestEncoder{};

} // namespace movra::features::wordbook
