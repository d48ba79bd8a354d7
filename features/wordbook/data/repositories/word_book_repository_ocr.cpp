// The OCR and speech-evaluation operations of the repository.

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "features/wordbook/data/local_file_error.h"

#include "shared/evaluation/voice_evaluation_gateway.h"

#include "wordbook_build_settings.h"

#include <QFile>
#include <QFileInfo>

namespace movra::features::wordbook {

using platform::Json;

namespace {

// The text form of a text result's data: a text as it is, a number in
// decimal, anything else as its JSON text.
QString ocrDataText(const Json &data)
{
    // dump() would put quotes around a text and escape its line breaks, so texts are taken out
    // directly. The text cat stays cat here, where dump() would give "cat"; the number 42 takes
    // the other path and becomes 42.
    if (data.is_string())
        return QString::fromStdString(data.get<std::string>());
    return QString::fromStdString(data.dump());
}

platform::QueryParams botIdQuery(const QString &botId)
{
    return {{QStringLiteral("botId"), Json(botId.toStdString())}};
}

} // namespace

QString WordBookRepository::dictationBotId()
{
    // QStringLiteral accepts only a string literal, so the build setting has to expand to one; the
    // identifier is fixed at compile time.
    return QStringLiteral(MOVRA_BUILD_DICTATION_BOT_ID);
}

QCoro::Task<core::DataResponse<OcrAiTokenBean>> WordBookRepository::getHuoShanOcrTempAIBotToken(QString botId)
{
    // botIdQuery copies the identifier into the query before this function returns, so the task
    // does not depend on the parameter.
    return getData<OcrAiTokenBean>(QStringLiteral("chat/getHuoShanOcrTempAIBotToken"), botIdQuery(botId));
}

QCoro::Task<core::DataResponse<DictationOcrTokenBean>> WordBookRepository::getHuoShanOcrTempAIBotTokenDictation()
{
    return getData<DictationOcrTokenBean>(QStringLiteral("chat/getHuoShanOcrTempAIBotTokenDictation"),
                                          botIdQuery(dictationBotId()));
}

// Shared by both photo uploads, which differ only in their path. As this is a coroutine, the
// LocalFileError below is not thrown at the call itself but reaches the caller when the task is
// awaited.
QCoro::Task<core::DataResponse<QString>> WordBookRepository::uploadPhoto(QString path, QString imagePath) const
{
    // Checked here so that an unreadable path fails before anything is sent.
    QFile file(imagePath);
    if (!file.open(QIODevice::ReadOnly))
        throw LocalFileError(imagePath, file.errorString());
    // The handle served only for the check; the form gets the path, not this file object.
    file.close();
    platform::MultipartForm form;
    // Only the last part of the path is sent as the file name: /photos/list.jpg goes out as
    // list.jpg. The content type is the form's default for files and does not follow the
    // extension.
    form.addFileFromPath(QStringLiteral("file"), QFileInfo(imagePath).fileName(),
                         platform::MultipartForm::File{}.contentType, imagePath);
    Json envelope = co_await postForm(std::move(path), std::move(form));
    // The data may be a number as well as a text, so ocrDataText does the conversion in place of
    // fromJson.
    co_return core::DataResponse<QString>::raw(envelope, ocrDataText);
}

QCoro::Task<core::DataResponse<QString>> WordBookRepository::postForText(QString path, Json body) const
{
    // The counterpart of uploadPhoto for text that is already recognised: a JSON body instead of a
    // form, with the same conversion of the reply.
    Json envelope = co_await postObject(std::move(path), std::move(body));
    co_return core::DataResponse<QString>::raw(envelope, ocrDataText);
}

QCoro::Task<core::DataResponse<QString>> WordBookRepository::ocrBookPage(QString imagePath)
{
    return uploadPhoto(QStringLiteral("userSelfBook/ocrBookPage"), std::move(imagePath));
}

QCoro::Task<core::DataResponse<QString>> WordBookRepository::ocrTextBookPage(QString imagePath)
{
    return uploadPhoto(QStringLiteral("userSelfTextBook/ocrTextBookPage"), std::move(imagePath));
}

QCoro::Task<core::DataResponse<QString>> WordBookRepository::getocrBookPageText(QString aiOcrResult)
{
    // The answer travels as one string value; if it is JSON itself, it is escaped inside the body
    // and not nested as an object.
    return postForText(QStringLiteral("userSelfBook/ocrBookPageText"),
                       Json{{"aiOcrResult", aiOcrResult.toStdString()}});
}

QCoro::Task<core::DataResponse<QString>> WordBookRepository::getOcrTextBookPageText(QString aiOcrResult)
{
    return postForText(QStringLiteral("userSelfTextBook/ocrTextBookPageText"),
                       Json{{"aiOcrResult", aiOcrResult.toStdString()}});
}

QCoro::Task<core::DataResponse<SearchBookResultBean>> WordBookRepository::searchTextBookByImg(QString imgUrl)
{
    return postData<SearchBookResultBean>(QStringLiteral("bookV2/searchTextBookByImg"),
                                          Json{{"imgUrl", imgUrl.toStdString()}});
}

QCoro::Task<core::DataResponse<shared::VoiceEvaluationBean>>
WordBookRepository::evaluateWordAudio(QString audioPath, QString word, QString wordId)
{
    shared::VoiceEvaluationGateway gateway(client());
    // The await keeps the local gateway alive until the evaluation is done; returning its task
    // directly would destroy the gateway first. The sentence evaluation below follows the same
    // pattern but carries no identifier.
    co_return co_await gateway.evaluate(
        vanto_audio::VoiceEvaluationRequest::word(std::move(audioPath), std::move(word), std::move(wordId)));
}

QCoro::Task<core::DataResponse<shared::VoiceEvaluationBean>>
WordBookRepository::evaluateSentenceAudio(QString audioPath, QString sentence)
{
    shared::VoiceEvaluationGateway gateway(client());
    co_return co_await gateway.evaluate(
        vanto_audio::VoiceEvaluationRequest::sentence(std::move(audioPath), std::move(sentence)));
}

} // namespace movra::features::wordbook
