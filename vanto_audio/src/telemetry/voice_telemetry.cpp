/*
 * Turns recording and evaluation milestones into flat property maps and hands them to the sink.
 * The record methods that build a map first ask hasSink, so without a sink nothing is gathered.
 * Evaluation events start from properties taken from the request; started, completed and rejected
 * recordings start from the caller's map. They end in emitEvent, which cleans the map, puts the
 * time in front and keeps a throwing sink from reaching the caller. The static helpers turn
 * exceptions and server values into short, stable names. The only shared state is the sink, held
 * by the single instance.
 */
#include "vanto_audio/src/telemetry/voice_telemetry.h"

#include "platform/http/http_error.h"
#include "platform/json/json.h"
#include "vanto_audio/src/log/audio_log.h"
#include "vanto_audio/src/recording/recorded_artifact.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

namespace movra::vanto_audio {

namespace {

using TelemetryJson = platform::Json;

constexpr qsizetype kShortErrorTextLimit = 120;

std::string telemetryText(const QString &text)
{
    return text.toStdString();
}

// An empty optional leaves the key out, while a set but empty text is still sent as "": a word
// request with an empty id carries target_id "".
void putOptionalText(TelemetryJson &properties, const char *key, const std::optional<QString> &value)
{
    if (value)
        properties[key] = telemetryText(*value);
}

// The properties that evaluation events share, written first so that they come before each event's
// own. Neither the reference text nor the recording's path is included, only the text's length.
TelemetryJson evaluationRequestProperties(const VoiceEvaluationRequest &request)
{
    TelemetryJson properties = TelemetryJson::object();
    properties["target_type"] = telemetryText(voiceEvaluationTargetTypeName(request.targetType));
    putOptionalText(properties, "target_id", request.targetId);
    putOptionalText(properties, "locale", request.locale);
    putOptionalText(properties, "accent", request.accent);
    putOptionalText(properties, "request_id", request.requestId);
    // Counts UTF-16 code units, so "cat" gives 3 and a character outside the basic plane counts as
    // 2.
    properties["reference_length"] = request.referenceText.size();
    return properties;
}

// The client's kinds under the names the events carry.
const char *telemetryHttpKindName(platform::HttpErrorKind kind)
{
    switch (kind) {
    case platform::HttpErrorKind::connectTimeout: return "connectionTimeout";
    case platform::HttpErrorKind::sendTimeout: return "sendTimeout";
    case platform::HttpErrorKind::receiveTimeout: return "receiveTimeout";
    case platform::HttpErrorKind::badResponse: return "badResponse";
    case platform::HttpErrorKind::cancelled: return "cancel";
    case platform::HttpErrorKind::connectionError: return "connectionError";
    case platform::HttpErrorKind::unknown: return "unknown";
    }
    return "unknown";
}

// Demangles the name where the C++ ABI offers it, then cuts off everything up to the last scope or
// the last space, whichever lies further right.
QString unqualifiedTypeName(const char *rawName)
{
    QString name;
#if defined(__GNUG__)
    int status = 0;
    // __cxa_demangle allocates the text with malloc, so the owner must release it with free, not
    // delete. On failure the status is not 0 and the raw name is used instead.
    const std::unique_ptr<char, void (*)(void *)> demangled(abi::__cxa_demangle(rawName, nullptr, nullptr, &status),
                                                            std::free);
    name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : rawName);
#else
    name = QString::fromLatin1(rawName);
#endif
    // "movra::platform::HttpError", "class std::runtime_error": the last part.
    const qsizetype scope = name.lastIndexOf(QLatin1String("::"));
    // A missing "::" or space gives 0 on its side. For "movra::platform::HttpError" the last "::"
    // is at 15, so the cut is max(17, 0) = 17 and "HttpError" remains; for "struct Foo" it is
    // max(0, 7) = 7 and "Foo" remains.
    const qsizetype cut = std::max(scope < 0 ? 0 : scope + 2, name.lastIndexOf(u' ') + 1);
    return name.mid(cut);
}

std::string telemetrySourceName(AndroidAudioSource source)
{
    switch (source) {
    case AndroidAudioSource::defaultSource: return "defaultSource";
    case AndroidAudioSource::mic: return "mic";
    case AndroidAudioSource::camcorder: return "camcorder";
    case AndroidAudioSource::voiceRecognition: return "voiceRecognition";
    case AndroidAudioSource::voiceCommunication: return "voiceCommunication";
    case AndroidAudioSource::unprocessed: return "unprocessed";
    }
    return "unknown";
}

void putOptionalNumber(TelemetryJson &properties, const char *key, const auto &value)
{
    if (value)
        properties[key] = *value;
}

// Adds what the artifact and its audio info tell, after what is there.
void putArtifactProperties(TelemetryJson &properties, const RecordedArtifact &artifact)
{
    const AudioFileInfo &info = artifact.audioInfo;
    properties["duration_ms"] = artifact.duration.count();
    properties["encoder"] = telemetryText(artifact.fileFormat());
    // The audio info wins over the artifact's own figures: with an info rate of 44100 and an
    // artifact rate of 16000 the event says 44100, and without an info rate 16000. The channel
    // count follows the same rule.
    properties["sample_rate"] = info.sampleRate.value_or(artifact.sampleRate);
    properties["channels"] = info.channelCount.value_or(artifact.channels);
    properties["audio_container"] = telemetryText(audioContainerName(info.container));
    properties["audio_info_source"] = telemetryText(audioInfoSourceName(info.source));
    putOptionalNumber(properties, "requested_sample_rate", artifact.requestedSampleRate);
    putOptionalNumber(properties, "requested_channels", artifact.requestedChannels);
    putOptionalNumber(properties, "negotiated_sample_rate", artifact.negotiatedSampleRate);
    putOptionalNumber(properties, "negotiated_channels", artifact.negotiatedChannels);
    putOptionalNumber(properties, "peak_dbfs", artifact.peakDbfs);
    putOptionalNumber(properties, "measured_peak_dbfs", artifact.measuredPeakDbfs);
    properties["amplitude_sample_count"] = artifact.amplitudeSampleCount;
    if (artifact.audioSource)
        properties["audio_source"] = telemetrySourceName(*artifact.audioSource);
}

// Returns a copy, so the caller's map stays untouched. Null, arrays and plain values become an
// empty object, because writing a named key into a JSON array or text would throw.
TelemetryJson callerProperties(const TelemetryJson &properties)
{
    return properties.is_object() ? properties : TelemetryJson::object();
}

// Values the sink accepts as they are.
bool isTelemetryScalar(const TelemetryJson &value)
{
    return value.is_string() || value.is_number() || value.is_boolean();
}

} // namespace

VoiceTelemetry &VoiceTelemetry::instance()
{
    static VoiceTelemetry telemetry;
    return telemetry;
}

// An empty function switches telemetry off again, since hasSink is then false.
void VoiceTelemetry::setSink(Sink sink)
{
    sink_ = std::move(sink);
}

void VoiceTelemetry::emitEvent(const QString &event, const Properties &properties)
{
    // Needed here as well, since recordRecordingStarted calls without asking hasSink first.
    if (!sink_)
        return;
    TelemetryJson cleaned = TelemetryJson::object();
    // Written before the caller's keys because ordered_json keeps insertion order. A caller's own
    // event_time_ms would replace this value but stay in first place.
    cleaned["event_time_ms"] = platform::Clock::instance().epochMs();
    if (properties.is_object()) {
        for (const auto &[key, value] : properties.items()) {
            if (value.is_null())
                continue;
            // Nested values become their JSON text to keep the map flat: [1,2] is sent as the
            // string "[1,2]".
            cleaned[key] = isTelemetryScalar(value) ? value : TelemetryJson(value.dump());
        }
    }
    // Catching everything keeps a sink's failure from breaking the recording or evaluation that
    // reported the event.
    try {
        sink_(event, cleaned);
    } catch (...) {
        AudioLog::warning(QStringLiteral("Voice telemetry failed: %1\n").arg(describeError(std::current_exception())));
    }
}

void VoiceTelemetry::recordEvaluationStarted(const VoiceEvaluationRequest &request)
{
    if (hasSink())
        emitEvent(QStringLiteral("voice_evaluation_started"), evaluationRequestProperties(request));
}

void VoiceTelemetry::recordEvaluationSucceeded(const VoiceEvaluationRequest &request, platform::Millis elapsed)
{
    if (!hasSink())
        return;
    TelemetryJson properties = evaluationRequestProperties(request);
    properties["elapsed_ms"] = elapsed.count();
    properties["empty_result"] = false;
    emitEvent(QStringLiteral("voice_evaluation_succeeded"), properties);
}

void VoiceTelemetry::recordEvaluationFailed(const VoiceEvaluationRequest &request, platform::Millis elapsed,
                                            std::exception_ptr error, const QString &stage,
                                            std::optional<QString> reason)
{
    if (!hasSink())
        return;
    TelemetryJson properties = evaluationRequestProperties(request);
    properties["elapsed_ms"] = elapsed.count();
    properties["stage"] = telemetryText(stage);
    // A given reason wins over the one derived from the error; runEvaluation uses this to send
    // empty_result.
    properties["reason"] = telemetryText(reason ? *reason : errorReason(error));
    properties["error_type"] = telemetryText(errorTypeName(error));
    emitEvent(QStringLiteral("voice_evaluation_failed"), properties);
}

void VoiceTelemetry::recordEvaluationDiscarded(const VoiceEvaluationRequest &request, platform::Millis elapsed,
                                               const QString &reason)
{
    if (!hasSink())
        return;
    TelemetryJson properties = evaluationRequestProperties(request);
    properties["elapsed_ms"] = elapsed.count();
    properties["reason"] = telemetryText(reason);
    emitEvent(QStringLiteral("voice_evaluation_discarded"), properties);
}

void VoiceTelemetry::recordEvaluationGatewayBranch(const VoiceEvaluationRequest &request,
                                                   std::optional<qint64> clientSend)
{
    if (!hasSink())
        return;
    TelemetryJson properties = evaluationRequestProperties(request);
    if (clientSend)
        properties["client_send"] = *clientSend;
    properties["channel"] = telemetryText(gatewayChannel(clientSend));
    emitEvent(QStringLiteral("voice_evaluation_gateway_branch"), properties);
}

void VoiceTelemetry::recordEvaluationGatewayCompleted(const VoiceEvaluationRequest &request, const QString &channel,
                                                      platform::Millis elapsed, const QString &fileFormat,
                                                      platform::Millis paramsTime, platform::Millis resultTime,
                                                      std::optional<QString> score,
                                                      std::optional<platform::Millis> uploadTime)
{
    if (!hasSink())
        return;
    TelemetryJson properties = evaluationRequestProperties(request);
    properties["channel"] = telemetryText(channel);
    properties["elapsed_ms"] = elapsed.count();
    properties["file_format"] = telemetryText(fileFormat);
    // The score travels as text and is left out when there is none; upload_ms below likewise
    // appears only when an upload time is given.
    putOptionalText(properties, "score", score);
    properties["params_ms"] = paramsTime.count();
    if (uploadTime)
        properties["upload_ms"] = uploadTime->count();
    properties["result_ms"] = resultTime.count();
    emitEvent(QStringLiteral("voice_evaluation_gateway_completed"), properties);
}

void VoiceTelemetry::recordEvaluationGatewayFailed(const VoiceEvaluationRequest &request, platform::Millis elapsed,
                                                   std::exception_ptr error, const QString &stage)
{
    if (!hasSink())
        return;
    TelemetryJson properties = evaluationRequestProperties(request);
    properties["elapsed_ms"] = elapsed.count();
    properties["stage"] = telemetryText(stage);
    properties["reason"] = telemetryText(errorReason(error));
    properties["error_type"] = telemetryText(errorTypeName(error));
    emitEvent(QStringLiteral("voice_evaluation_gateway_failed"), properties);
}

void VoiceTelemetry::recordRecordingStarted(const Properties &properties)
{
    // Nothing is built here, so the sink check is left to emitEvent. If the argument is not a JSON
    // object, the event goes out with only its time.
    emitEvent(QStringLiteral("voice_recording_started"), properties);
}

void VoiceTelemetry::recordRecordingCompleted(const RecordedArtifact &artifact, const Properties &properties)
{
    if (!hasSink())
        return;
    // The artifact's keys go in last and win: a caller's duration_ms keeps its place in the order
    // but takes the artifact's value.
    TelemetryJson all = callerProperties(properties);
    putArtifactProperties(all, artifact);
    emitEvent(QStringLiteral("voice_recording_completed"), all);
}

void VoiceTelemetry::recordRecordingRejected(const Properties &properties, const QString &reason, const QString &stage,
                                             const RecordedArtifact *artifact)
{
    if (!hasSink())
        return;
    TelemetryJson all = callerProperties(properties);
    // Written after the caller's map, so these two replace caller keys of the same name.
    all["stage"] = telemetryText(stage);
    all["reason"] = telemetryText(reason);
    if (artifact)
        putArtifactProperties(all, *artifact);
    emitEvent(QStringLiteral("voice_recording_rejected"), all);
}

void VoiceTelemetry::recordRecordingSourceFallback(int attempt, platform::Millis elapsed, std::exception_ptr error,
                                                   AndroidAudioSource from, AndroidAudioSource to)
{
    if (!hasSink())
        return;
    TelemetryJson properties = TelemetryJson::object();
    properties["from"] = telemetrySourceName(from);
    properties["to"] = telemetrySourceName(to);
    properties["attempt"] = attempt;
    properties["error"] = telemetryText(shortErrorText(describeError(error)));
    properties["elapsed_ms"] = elapsed.count();
    emitEvent(QStringLiteral("voice_recording_source_fallback"), properties);
}

QString VoiceTelemetry::gatewayChannel(std::optional<qint64> clientSend)
{
    // Comparing an empty optional with a number is false, so a missing value, like 0 or 3, ends at
    // result_text.
    if (clientSend == 2)
        return QStringLiteral("v2_audio");
    if (clientSend == 1)
        return QStringLiteral("third_party_upload");
    return QStringLiteral("result_text");
}

QString VoiceTelemetry::errorReason(const std::exception_ptr &error)
{
    if (!error)
        return QStringLiteral("service_error");
    // Rethrowing gives access to the type behind an exception_ptr. The order of the handlers
    // matters: invalid_argument and out_of_range derive from logic_error, so after it they would
    // be reported as service_state. A length_error, which has no handler of its own, does become
    // service_state.
    try {
        std::rethrow_exception(error);
    } catch (const platform::HttpError &e) {
        return QStringLiteral("network_") + QLatin1String(telemetryHttpKindName(e.kind()));
    } catch (const std::invalid_argument &) {
        return QStringLiteral("invalid_request");
    } catch (const std::out_of_range &) {
        return QStringLiteral("invalid_request");
    } catch (const std::logic_error &) {
        return QStringLiteral("service_state");
    } catch (...) {
        return QStringLiteral("service_error");
    }
}

QString VoiceTelemetry::errorTypeName(const std::exception_ptr &error)
{
    if (!error)
        return QStringLiteral("unknown");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        // typeid on a reference to a polymorphic class gives the runtime type, so a runtime_error
        // caught here as std::exception yields "runtime_error".
        return unqualifiedTypeName(typeid(e).name());
    } catch (...) {
#if defined(__GNUG__)
        // For thrown values that are no std::exception the ABI still knows the type: throw 5 gives
        // "int".
        if (const std::type_info *type = abi::__cxa_current_exception_type())
            return unqualifiedTypeName(type->name());
#endif
        return QStringLiteral("unknown");
    }
}

QString VoiceTelemetry::shortErrorText(const QString &text)
{
    if (text.size() <= kShortErrorTextLimit)
        return text;
    // A text of 120 passes whole; one of 121 becomes 117 + 3 = 120.
    return text.left(kShortErrorTextLimit - 3) + QStringLiteral("...");
}

} // namespace movra::vanto_audio
