/*
 * Runs one evaluation as a chain of requests: it posts the recording for parameters, reads the
 * route from them, and obtains the score along that route. The free functions build the forms and
 * bodies, while evaluate owns the order, the timings and the stage name. Validation comes first
 * and outside the failure handling; whatever fails afterwards is recorded, reported and rethrown
 * in one place. Each wait works on local copies, so a running evaluation does not depend on the
 * gateway object.
 */
#include "shared/evaluation/voice_evaluation_gateway.h"

#include "core/logger/app_error_reporter.h"
#include "core/network/api_http_clients.h"
#include "platform/http/http_client.h"
#include "shared/ai/service_errors.h"
#include "shared/evaluation/evaluation_audio_params.h"
#include "shared/evaluation/voice_evaluation_response.h"
#include "vanto_audio/src/telemetry/voice_telemetry.h"

#include <QFileInfo>

namespace movra::shared {

using core::DataResponse;
using platform::HttpClient;
using platform::Json;
using platform::Millis;
using platform::MultipartForm;
using vanto_audio::VoiceEvaluationRequest;
using vanto_audio::VoiceEvaluationTargetType;
using vanto_audio::VoiceTelemetry;

namespace {

constexpr const char *kResultTextPath = "abilityEncryption/voiceEvaluationResultText";

// Serves for differences only: a monotonic reading is not a time of day, but a change of the
// system clock cannot distort a duration.
qint64 now()
{
    return platform::Clock::instance().monotonicMs();
}

// Runs before the try block of evaluate, so these argument errors reach the caller without a
// telemetry entry or an error report.
void validate(const VoiceEvaluationRequest &request)
{
    if (request.artifactPath.isEmpty())
        throw ArgumentError(QStringLiteral("artifactPath"), QStringLiteral("must not be empty"));
    if (request.referenceText.isEmpty())
        throw ArgumentError(QStringLiteral("referenceText"), QStringLiteral("must not be empty"));
    if (request.targetType == VoiceEvaluationTargetType::word
        && (!request.targetId || request.targetId->isEmpty()))
        throw ArgumentError(QStringLiteral("targetId"), QStringLiteral("word evaluation requires a target id"));
}

// Builds a new form on each call because the body is moved into its request; route 2 needs the
// same form a second time.
MultipartForm paramsForm(const VoiceEvaluationRequest &request)
{
    MultipartForm form;
    form.addFileFromPath(QStringLiteral("file"), QFileInfo(request.artifactPath).fileName(),
                         "application/octet-stream", request.artifactPath);
    if (request.targetType == VoiceEvaluationTargetType::word) {
        form.addField(QStringLiteral("word"), request.referenceText);
        form.addField(QStringLiteral("wordBasicId"), request.targetId.value_or(QString()));
    } else {
        form.addField(QStringLiteral("sentence"), request.referenceText);
    }
    return form;
}

// The text entry takes two shapes: a JSON string holding the upload service's answer on route 1,
// or the parameter object itself on the default route.
Json resultTextBody(const VoiceEvaluationRequest &request, Json text)
{
    Json body = Json::object();
    body["text"] = std::move(text);
    body["wordOrSentence"] = request.referenceText.toStdString();
    if (request.targetType == VoiceEvaluationTargetType::word)
        body["wordBasicId"] = request.targetId.value_or(QString()).toStdString();
    return body;
}

std::optional<qint64> clientSendOf(const Json &params)
{
    const auto it = params.find("clientSend");
    if (it == params.end())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_string()) {
        bool ok = false;
        const qint64 value = QString::fromStdString(it->get<std::string>()).toLongLong(&ok);
        if (ok)
            return value;
    }
    return std::nullopt;
}

// Path and body are taken by value because a coroutine may outlive the caller's temporaries while
// it is suspended.
QCoro::Task<Json> postForEnvelope(std::shared_ptr<HttpClient> client, QString path, platform::HttpBody body)
{
    const platform::HttpResponse response = co_await client->post(std::move(path), std::move(body));
    co_return core::ApiHttpClients::envelopeOf(response);
}

// Route 1: the recording and its description to the address the server named.
QCoro::Task<QString> directUpload(std::shared_ptr<HttpClient> client, OutsideAddressPolicy policy,
                                  VoiceEvaluationRequest request, Json params)
{
    const auto url = params.find("url");
    const QString address = url != params.end() && url->is_string()
                                ? QString::fromStdString(url->get<std::string>())
                                : QString();
    // A missing key, a value that is not a string and an empty string all arrive here as an empty
    // address.
    if (address.isEmpty())
        throw StateError(QStringLiteral("Voice evaluation upload URL is missing"));
    // The policy sees the address before the form is built and before anything goes out to it.
    const QUrl target = policy.check(address);

    MultipartForm form;
    form.addFileFromPath(QStringLiteral("audio"), QFileInfo(request.artifactPath).fileName(),
                         "application/octet-stream", request.artifactPath);
    // Without this entry the template is a null value, which EvaluationAudioParams::fill rejects
    // with a FormatError because it is not an object.
    const auto found = params.find("params");
    // Named first: GCC 12 destroys temporaries inside a co_await expression twice.
    Json template_ = found != params.end() ? *found : Json();
    QString path = request.artifactPath;
    const QString description = co_await EvaluationAudioParams::prepare(std::move(path), std::move(template_));
    form.addField(QStringLiteral("text"), description);

    platform::HttpRequest upload;
    upload.method = "POST";
    upload.path = target.toString(QUrl::FullyEncoded);
    upload.headers.set("Request-Index", "0");
    upload.body = std::move(form);
    // The answer is kept as raw bytes and returned as text, since it is passed on unparsed to the
    // result endpoint.
    upload.responseType = platform::ResponseType::bytes;
    const platform::HttpResponse response = co_await client->send(std::move(upload));
    co_return QString::fromUtf8(response.body);
}

} // namespace

VoiceEvaluationGateway::VoiceEvaluationGateway(std::shared_ptr<HttpClient> apiClient,
                                               std::shared_ptr<HttpClient> uploadClient,
                                               OutsideAddressPolicy addressPolicy)
    : apiClient_(std::move(apiClient))
    , uploadClient_(uploadClient ? std::move(uploadClient) : sharedUploadClient())
    , addressPolicy_(addressPolicy)
{
}

std::shared_ptr<HttpClient> VoiceEvaluationGateway::sharedUploadClient()
{
    // A function-local static is initialised once even when several threads arrive together; later
    // calls share the same client.
    static const std::shared_ptr<HttpClient> client = [] {
        platform::HttpClientOptions options;
        options.connectTimeout = Millis(30'000);
        options.receiveTimeout = Millis(60'000);
        return std::make_shared<HttpClient>(std::move(options));
    }();
    return client;
}

// For example, "take.MP3" gives "mp3", while "take" and "take." both give "unknown".
QString VoiceEvaluationGateway::fileFormatOf(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0 || dot == path.size() - 1)
        return QStringLiteral("unknown");
    return path.mid(dot + 1).toLower();
}

QCoro::Task<DataResponse<VoiceEvaluationBean>> VoiceEvaluationGateway::evaluate(VoiceEvaluationRequest request)
{
    validate(request);
    // Copied into the coroutine frame so that nothing below touches a member after a suspension;
    // the gateway may be destroyed while a request is still running.
    const std::shared_ptr<HttpClient> api = apiClient_;
    const std::shared_ptr<HttpClient> uploadClient = uploadClient_;
    const OutsideAddressPolicy policy = addressPolicy_;

    const qint64 started = now();
    const QString fileFormat = fileFormatOf(request.artifactPath);
    const bool word = request.targetType == VoiceEvaluationTargetType::word;
    const QString paramsPath = word ? QStringLiteral("abilityEncryption/voiceEvaluationWordParams")
                                    : QStringLiteral("abilityEncryption/voiceEvaluationParams");
    const QString resultTextPath = QString::fromLatin1(kResultTextPath);
    const QString v2Path = word ? QStringLiteral("abilityEncryption/voiceEvaluationWordV2")
                                : QStringLiteral("abilityEncryption/voiceEvaluationV2");

    // These three live outside the try block because the failure report reads them. The stage must
    // be moved on before each step, or an error would be reported under the previous one.
    QString stage = QStringLiteral("params");
    std::optional<qint64> clientSend;
    std::exception_ptr failure;
    try {
        const qint64 paramsStarted = now();
        platform::HttpBody paramsBody = paramsForm(request);
        const Json paramsAnswer = co_await postForEnvelope(api, paramsPath, std::move(paramsBody));
        const Millis paramsTime(now() - paramsStarted);
        const Json params = VoiceEvaluationResponse::extractParams(paramsAnswer);
        clientSend = clientSendOf(params);
        VoiceTelemetry::instance().recordEvaluationGatewayBranch(request, clientSend);
        stage = QStringLiteral("result");

        const QString channel = VoiceTelemetry::gatewayChannel(clientSend);
        std::optional<Millis> uploadTime;
        // On route 1 this span includes the upload: 800 ms of upload and 300 ms for the result
        // request give a resultTime of about 1100 ms and an uploadTime of 800 ms.
        const qint64 resultStarted = now();
        Json scoreAnswer;
        // An empty optional equals neither number, so a missing or unreadable value falls through
        // to the last branch, as does any other number.
        if (clientSend == 2) {
            platform::HttpBody again = paramsForm(request);
            scoreAnswer = co_await postForEnvelope(api, v2Path, std::move(again));
        } else if (clientSend == 1) {
            stage = QStringLiteral("upload");
            const qint64 uploadStarted = now();
            // The request is copied, not moved, because the result body and the telemetry still
            // need it afterwards.
            const QString uploaded = co_await directUpload(uploadClient, policy, request, params);
            uploadTime = Millis(now() - uploadStarted);
            stage = QStringLiteral("result");
            // Wrapping the text in Json makes it a string value; it is not parsed, even if it
            // holds JSON itself.
            platform::HttpBody body = resultTextBody(request, Json(uploaded.toStdString()));
            scoreAnswer = co_await postForEnvelope(api, resultTextPath, std::move(body));
        } else {
            platform::HttpBody body = resultTextBody(request, params);
            scoreAnswer = co_await postForEnvelope(api, resultTextPath, std::move(body));
        }
        // Parsing stays inside the try block, so an unusable score answer is reported as a failure
        // of the "result" stage.
        DataResponse<VoiceEvaluationBean> score = VoiceEvaluationResponse::parseScore(scoreAnswer);
        const Millis resultTime(now() - resultStarted);
        VoiceTelemetry::instance().recordEvaluationGatewayCompleted(request, channel, Millis(now() - started),
                                                                    fileFormat, paramsTime, resultTime,
                                                                    score.data.score, uploadTime);
        co_return score;
    } catch (...) {
        failure = std::current_exception();
    }

    // Reached only after a failure, because success returns inside the try block.
    VoiceTelemetry::instance().recordEvaluationGatewayFailed(request, Millis(now() - started), failure, stage);
    Json context = Json::object();
    context["target_type"] = vanto_audio::voiceEvaluationTargetTypeName(request.targetType).toStdString();
    // Null here means that the failure came before a route was read or that the answer held no
    // usable value.
    context["client_send"] = clientSend ? Json(*clientSend) : Json(nullptr);
    context["file_format"] = fileFormat.toStdString();
    core::AppErrorReporter::report(failure, QString(), QStringLiteral("evaluation"), stage, context);
    std::rethrow_exception(failure);
}

} // namespace movra::shared
