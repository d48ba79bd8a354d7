/*
 * Turns a photo file into the JSON body of a vision chat request. Each task moves its inputs into
 * a worker job that calls the matching synchronous method, and the text form is the byte form
 * converted, so encodeBytesNow is the one place where a body is made. It reads the photo, dumps a
 * body whose address holds no data yet, and splices the Base64 text in. The methods share no
 * state.
 */
#include "features/wordbook/data/ocr_image_request_encoder.h"

#include "features/wordbook/data/local_file_error.h"
#include "features/wordbook/data/worker_thread_name.h"

#include "platform/async/async.h"
#include "platform/json/json.h"

#include <QFile>

#include <stdexcept>
#include <string>

namespace movra::features::wordbook {

namespace {

// The content has to be a list even for a single part, so it is made with Json::array and not left
// to how a brace list is read.
platform::Json ocrSingleItemMessage(platform::Json item)
{
    return platform::Json{{"role", "user"}, {"content", platform::Json::array({std::move(item)})}};
}

} // namespace

QString OcrImageRequestEncoder::mediaTypeOf(const QString &path)
{
    // For "scan.PNG" the dot is at 4 and "png" is compared. With no dot the whole path is
    // compared, and a dot in a folder name alone, as in "a.b/scan", leaves "b/scan", which falls
    // through to JPEG.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString extension = (dot < 0 ? path : path.mid(dot + 1)).toLower();
    if (extension == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (extension == QLatin1String("gif"))
        return QStringLiteral("image/gif");
    if (extension == QLatin1String("webp"))
        return QStringLiteral("image/webp");
    return QStringLiteral("image/jpeg");
}

QString OcrImageRequestEncoder::encodeNow(const QString &imagePath, const QString &model,
                                          const std::optional<QStringList> &words)
{
    return QString::fromUtf8(encodeBytesNow(imagePath, model, words));
}

QByteArray OcrImageRequestEncoder::encodeBytesNow(const QString &imagePath, const QString &model,
                                                  const std::optional<QStringList> &words)
{
    QFile file(imagePath);
    if (!file.open(QIODevice::ReadOnly))
        throw LocalFileError(imagePath, file.errorString());
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so without this check a half-read photo
    // would be sent as a whole one.
    if (file.error() != QFileDevice::NoError)
        throw LocalFileError(imagePath, file.errorString());

    // The body is dumped with the address's head alone; the Base64 text,
    // which JSON writes as it is, goes in after it in one copy, so the photo
    // is neither copied into the JSON value nor escaped byte by byte.
    const std::string head = "data:" + mediaTypeOf(imagePath).toStdString() + ";base64,";
    platform::Json messages = platform::Json::array();
    messages.push_back(ocrSingleItemMessage({{"type", "image_url"}, {"image_url", {{"url", head}}}}));
    // Presence decides, not length: an empty list still adds a message with an empty text and
    // switches thinking off below.
    if (words)
        messages.push_back(ocrSingleItemMessage({{"text", words->join(QString()).toStdString()}, {"type", "text"}}));

    platform::Json body{{"messages", std::move(messages)}, {"model", model.toStdString()}};
    if (words)
        body["thinking"] = {{"type", "disabled"}};
    body["max_tokens"] = kMaxTokens;
    const std::string text = body.dump();

    // Only the role and the part's type come before the address, so its
    // first match is the address.
    const std::size_t address = text.find('"' + head + '"');
    if (address == std::string::npos)
        throw std::logic_error("the photo's address is missing from the request body");
    // The index of the closing quote. With the 22 characters of "data:image/png;base64," and the
    // opening quote at 60, split is 83: bytes 0 to 82 go before the Base64 text and the quote
    // follows it.
    const std::size_t split = address + 1 + head.size();

    const QByteArray base64 = bytes.toBase64();
    bytes = QByteArray(); // the photo's bytes are not needed beside the two texts
    QByteArray out;
    // The exact final size, so the three appends fit in one allocation; 10 photo bytes, for
    // example, add 16 Base64 characters.
    out.reserve(qsizetype(text.size()) + base64.size());
    out.append(text.data(), qsizetype(split));
    out.append(base64);
    out.append(text.data() + split, qsizetype(text.size() - split));
    return out;
}

QCoro::Task<QString> OcrImageRequestEncoder::encode(QString imagePath, QString model,
                                                    std::optional<QStringList> words) const
{
    auto work = [imagePath = std::move(imagePath), model = std::move(model), words = std::move(words)] {
        const WorkerThreadName name(kWorker);
        return encodeNow(imagePath, model, words);
    };
    co_return co_await platform::runOnWorker(std::move(work));
}

QCoro::Task<QByteArray> OcrImageRequestEncoder::encodeBytes(QString imagePath, QString model,
                                                            std::optional<QStringList> words) const
{
    auto work = [imagePath = std::move(imagePath), model = std::move(model), words = std::move(words)] {
        const WorkerThreadName name(kWorker);
        return encodeBytesNow(imagePath, model, words);
    };
    co_return co_await platform::runOnWorker(std::move(work));
}

} // namespace movra::features::wordbook
