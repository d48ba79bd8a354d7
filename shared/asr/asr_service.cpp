/*
 * Turns a recording into text by one of two routes. Both start in prepareUploadAudio(), which
 * checks the WAV header and has a worker write a 16 kHz mono copy when conversion applies; that
 * copy must be removed by cleanUp() once the request is over, whether it worked or not.
 * recognizeVoice() fetches a token, picks the route from it and may repeat the round once. The
 * request methods copy what they need from the service before they first suspend.
 */
#include "shared/asr/asr_service.h"

#include "core/logger/app_error_reporter.h"
#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/api_http_clients.h"
#include "platform/async/async.h"
#include "platform/http/http_client.h"
#include "shared/ai/answer_json.h"
#include "shared/ai/service_errors.h"
#include "shared/asr/wav_resampler.h"
#include "vanto_audio/src/wav/audio_file_info.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace movra::shared {

using core::DataResponse;
using platform::HttpClient;
using platform::Json;
using vanto_audio::AudioContainer;
using vanto_audio::AudioFileInfo;

namespace {

// What is sent: the recording itself, or a converted copy to delete afterwards.
struct NlsUpload
{
    QString path;
    int sampleRate = 0;
    // Set only for a converted copy, in which case it equals path; this is what keeps cleanUp()
    // away from the caller's recording.
    std::optional<QString> tempPath;

    // There is no destructor doing this: whoever receives the upload calls it on both the success
    // and the failure path.
    void cleanUp() const
    {
        if (tempPath)
            QFile::remove(*tempPath);
    }
};

// Both members stay empty when the resampler returned nothing and no file was written.
struct Converted
{
    std::optional<QString> tempPath;
    std::optional<int> sampleRate;
};

QString tempFolderOf(const QString &configured)
{
    if (!configured.isEmpty())
        return configured;
    // The cache folder is the fallback; convertRecording() creates the folder when it first needs
    // it.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/asr");
}

// Reads the recording, converts it when needed and writes the result into a
// fresh temporary file of the folder. Runs on a worker.
Converted convertRecording(const QString &path, const QString &folder)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("无法读取录音文件"));
    const QByteArray bytes = file.readAll();
    const std::optional<QByteArray> converted = WavResampler::to16kMono(bytes);
    if (!converted)
        return {};
    // mkpath() creates missing parents and also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw StateError(QStringLiteral("无法创建临时文件夹"));
    // The XXXXXX part is replaced by a unique text, so conversions running at the same time get
    // separate files.
    QTemporaryFile temp(folder + QStringLiteral("/asr_XXXXXX.wav"));
    // The file has to outlive this object, which is destroyed on return; from here on
    // NlsUpload::cleanUp() is responsible for it.
    temp.setAutoRemove(false);
    if (!temp.open())
        throw StateError(QStringLiteral("无法创建临时录音文件"));
    // A short write and a failed flush both count as failure, so a partly written file is not
    // uploaded.
    const bool written = temp.write(*converted) == converted->size() && temp.flush();
    temp.close();
    if (!written) {
        // Auto-removal is off, so the failed file has to be deleted by hand before throwing.
        temp.remove();
        throw StateError(QStringLiteral("无法写入临时录音文件"));
    }
    return Converted{temp.fileName(), AudioFileInfo::fromBytes(*converted).sampleRate};
}

// Checks the header first, then converts on a worker. Errors thrown here reach the caller before
// either request method enters its try block, so voiceToTextNls() does not report them.
QCoro::Task<NlsUpload> prepareUploadAudio(QString path, QString folder)
{
    const AudioFileInfo info = co_await AudioFileInfo::read(path);
    if (info.container != AudioContainer::wav)
        throw StateError(QStringLiteral("NLS 只接受 WAV 录音（实际容器 %1）").arg(vanto_audio::audioContainerName(info.container)));
    // A header without a bit depth passes this check; only a stated depth other than 16 is
    // refused.
    if (info.bitsPerSample && *info.bitsPerSample != 16)
        throw StateError(QStringLiteral("NLS 只接受 16 位 PCM/WAV 录音"));

    // The lambda holds its own copies of both strings, because it runs on another thread.
    auto work = [path, folder] { return convertRecording(path, folder); };
    const Converted converted = co_await platform::runOnWorker(std::move(work));
    if (converted.tempPath) {
        core::AppLog::debug(QStringLiteral("[NLS] 音频归一到 16 kHz 单声道: %1 → %2").arg(path, *converted.tempPath));
        co_return NlsUpload{*converted.tempPath, converted.sampleRate.value_or(WavResampler::kTargetRate),
                            converted.tempPath};
    }
    // Without a converted copy the original goes out at the rate its header states. The resampler
    // returns nothing both for 16 kHz mono input and for input it cannot convert.
    if (info.sampleRate)
        co_return NlsUpload{path, *info.sampleRate, std::nullopt};
    throw StateError(QStringLiteral("无法读取 WAV 录音的采样率"));
}

// Used for the error report: "clip.wav" gives "wav".
QString fileFormatOf(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? path : path.mid(dot + 1);
}

// Reads "status" and "result" of the recognition endpoint's answer.
NlsAsrResult readNlsAnswer(const Json &answer, int httpStatus)
{
    NlsAsrResult result;
    // A JSON null is treated like a missing key, here and for "result" below. A value of the wrong
    // type throws instead, so a status sent as text is an error rather than a silent 0.
    const auto status = answer.find("status");
    if (status != answer.end() && !status->is_null()) {
        if (!status->is_number_integer())
            throw platform::JsonTypeError("expected an integer", "status");
        result.status = status->get<qint64>();
    } else {
        // With no status in the body the HTTP one stands in: an HTTP 401 gives 401, which is
        // neither kSuccess nor kAuthFailed, so recognizeVoice() returns an empty text without
        // retrying.
        result.status = httpStatus;
    }
    const auto text = answer.find("result");
    if (text != answer.end() && !text->is_null()) {
        if (!text->is_string())
            throw platform::JsonTypeError("expected a text", "result");
        result.result = QString::fromStdString(text->get<std::string>());
    }
    return result;
}

// Reads on a worker to keep file access off the calling thread; none means the file could not be
// opened, while an empty file gives empty bytes.
QCoro::Task<std::optional<QByteArray>> readFileBytes(QString path)
{
    auto work = [path = std::move(path)]() -> std::optional<QByteArray> {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    };
    co_return co_await platform::runOnWorker(std::move(work));
}

} // namespace

AsrService::AsrService(std::shared_ptr<HttpClient> apiClient) : AsrService(std::move(apiClient), Options{}) {}

AsrService::AsrService(std::shared_ptr<HttpClient> apiClient, Options options)
    : apiClient_(std::move(apiClient))
    , options_(std::move(options))
{
}

QCoro::Task<DataResponse<VoiceAliNlsAsrTokenBean>> AsrService::getAliNlsAsrToken()
{
    // The local copy keeps the client alive while the coroutine is suspended, even if the service
    // goes away meanwhile.
    const std::shared_ptr<HttpClient> client = apiClient_;
    const QString tokenPath = QString::fromLatin1(kTokenPath);
    const platform::HttpResponse response = co_await client->post(tokenPath);
    Json envelope = core::ApiHttpClients::envelopeOf(response);
    co_return DataResponse<VoiceAliNlsAsrTokenBean>::fromJson(envelope);
}

QCoro::Task<NlsAsrResult> AsrService::voiceToTextNls(QString path, VoiceAliNlsAsrTokenBean token)
{
    // Copied before the first suspension, so nothing below reads a member of the service.
    const Options options = options_;
    const QString folder = tempFolderOf(options.tempFolder);
    const NlsUpload upload = co_await prepareUploadAudio(path, folder);

    platform::HttpClientOptions httpOptions;
    httpOptions.connectTimeout = options.connectTimeout;
    httpOptions.receiveTimeout = options.receiveTimeout;
    // Every answer is read: the status inside the body decides.
    httpOptions.validateStatus = [](int) { return true; };
    auto client = std::make_unique<HttpClient>(std::move(httpOptions));

    // The exception is stored rather than handled in the catch block, so that the cleanup below is
    // shared by success and failure.
    std::exception_ptr failure;
    NlsAsrResult result;
    try {
        // Checked inside the try block, so a refused address also gets the temporary file removed
        // and the failure reported.
        const QUrl endpoint = options.addressPolicy.check(token.dashscopeUrl.value_or(QString()));
        platform::HttpRequest request;
        request.method = "POST";
        request.path = endpoint.toString(QUrl::FullyEncoded);
        // Added to any query the address already has, each value encoded.
        request.query = {{QStringLiteral("appkey"), Json(token.appkey.value_or(QString()).toStdString())},
                         {QStringLiteral("format"), Json("wav")},
                         {QStringLiteral("sample_rate"), Json(upload.sampleRate)}};
        core::AppLog::debug(QStringLiteral("[NLS] 请求识别: url=%1, file=%2")
                                .arg(request.url().toString(QUrl::FullyEncoded), upload.path));

        const std::optional<QByteArray> bytes = co_await readFileBytes(upload.path);
        if (!bytes)
            throw StateError(QStringLiteral("无法读取录音文件"));
        request.headers.set("X-NLS-Token", token.token.value_or(QString()));
        request.headers.set("Content-type", "application/octet-stream");
        request.body = platform::RawBody{*bytes, "application/octet-stream"};

        const platform::HttpResponse response = co_await client->send(std::move(request));
        const Json answer = co_await decodeAnswerObject(response.body);
        result = readNlsAnswer(answer, response.statusCode);
        core::AppLog::debug(
            QStringLiteral("[NLS] 响应: status=%1, result=\"%2\"").arg(result.status).arg(result.result));
    } catch (...) {
        failure = std::current_exception();
    }
    // The client is released before the file is deleted and the failure is passed on.
    client.reset();
    upload.cleanUp();
    if (failure) {
        core::AppLog::debug(QStringLiteral("[NLS] 请求失败: %1\n").arg(core::errorText(failure)));
        core::AppErrorReporter::report(failure, QString(), QStringLiteral("asr"), QStringLiteral("nls"),
                                       Json{{"file_format", fileFormatOf(path).toStdString()}});
        // Rethrown after cleanup and reporting, so the caller sees the original exception type.
        std::rethrow_exception(failure);
    }
    co_return result;
}

// Uploads the same prepared audio as a multipart form through the API client. Unlike
// voiceToTextNls(), it passes failures on without logging or reporting them itself.
QCoro::Task<DataResponse<VoiceTranslateBean>> AsrService::voiceTranslate(QString path)
{
    const std::shared_ptr<HttpClient> client = apiClient_;
    const QString folder = tempFolderOf(options_.tempFolder);
    const NlsUpload upload = co_await prepareUploadAudio(path, folder);
    std::exception_ptr failure;
    std::optional<DataResponse<VoiceTranslateBean>> answer;
    try {
        platform::MultipartForm form;
        form.addFileFromPath(QStringLiteral("file"), QFileInfo(upload.path).fileName(), "audio/wav", upload.path);
        const QString translatePath = QString::fromLatin1(kTranslatePath);
        platform::HttpBody body = std::move(form);
        const platform::HttpResponse response = co_await client->post(translatePath, std::move(body));
        answer = parseVoiceTranslateResponse(core::ApiHttpClients::envelopeOf(response));
    } catch (...) {
        failure = std::current_exception();
    }
    // The form was given the path of this file, so it is deleted only after the post has ended.
    upload.cleanUp();
    if (failure)
        std::rethrow_exception(failure);
    // Set whenever failure is empty, because the assignment is the last step of the try block.
    co_return *answer;
}

// Calls other methods of the service after suspending, so the service must stay alive until this
// finishes. For example, a first answer of 40'000'001 leads to a second round with a new token; if
// that round gives 40'000'001 again, the result is an empty text.
QCoro::Task<QString> AsrService::recognizeVoice(QString path, platform::CancelToken cancelToken)
{
    for (int attempt = 0;; ++attempt) {
        cancelToken.throwIfCancelled();
        const DataResponse<VoiceAliNlsAsrTokenBean> token = co_await getAliNlsAsrToken();
        cancelToken.throwIfCancelled();
        // An absent asrClientSend compares unequal and takes the direct route. The choice is made
        // again in each round, so a fresh token may switch routes.
        if (token.data.asrClientSend == QStringLiteral("2")) {
            const DataResponse<VoiceTranslateBean> translated = co_await voiceTranslate(path);
            cancelToken.throwIfCancelled();
            co_return translated.data.message.value_or(QString());
        }
        const NlsAsrResult result = co_await voiceToTextNls(path, token.data);
        cancelToken.throwIfCancelled();
        // Other failing statuses, and an authentication failure in the second round, fall through
        // to the empty text.
        if (result.status == NlsAsrResult::kAuthFailed && attempt == 0)
            continue;
        co_return result.isSuccess() ? result.result : QString();
    }
}

DataResponse<VoiceTranslateBean> AsrService::parseVoiceTranslateResponse(const Json &answer)
{
    // Anything that is neither an object nor a text is read as an empty envelope.
    Json map = Json::object();
    if (answer.is_object())
        map = answer;
    else if (answer.is_string())
        map = decodeObjectValue(answer);

    const auto data = map.find("data");
    // Only a text in "data" needs the special handling below; an object, null or missing value
    // goes through the ordinary reading.
    if (data == map.end() || !data->is_string())
        return DataResponse<VoiceTranslateBean>::fromJson(map);

    const std::string text = data->get<std::string>();
    VoiceTranslateBean bean;
    // With exceptions turned off, invalid JSON comes back as a discarded value. So "hello" becomes
    // the message, {"message":"hi"} fills the bean, and "42", valid JSON but no object, is again
    // taken as the message.
    const Json decoded = Json::parse(text, nullptr, false);
    if (!decoded.is_discarded() && decoded.is_object())
        bean = VoiceTranslateBean::fromJson(decoded);
    else
        bean.message = QString::fromStdString(text);
    const core::ResponseBase envelope = core::ResponseBase::read(map);
    // This branch bypasses DataResponse::fromJson(), so it checks the envelope itself; the error
    // carries the bean, which keeps the server's message available.
    if (!envelope.isSuccess())
        throw core::ResponseError(envelope, std::any(bean));
    return DataResponse<VoiceTranslateBean>{envelope, bean};
}

} // namespace movra::shared
