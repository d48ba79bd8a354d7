/*
 * Turns typed handwriting requests into encoded channel messages and the replies back into typed
 * values. Requests pass through call, which encodes the arguments, awaits the messenger and turns
 * a missing or error reply into PlatformError. On top of it requiredResult insists on a non-null
 * first element, and requiredBool supplies the language tag as the single argument. Closing a
 * recognizer uses call directly, since it needs no value back.
 */
#include "vanto_handwriting_keyboard/src/platform/handwriting_host_api.h"

#include "platform/channels/byte_messenger.h"
#include "vanto_handwriting_keyboard/src/platform/platform_error.h"

namespace movra::handwriting {

HandwritingHostApi::HandwritingHostApi(platform::ByteMessenger &messenger) : messenger_(messenger) {}

HandwritingHostApi::HandwritingHostApi() : HandwritingHostApi(platform::ByteMessenger::instance()) {}

std::string HandwritingHostApi::channelName(const char *method)
{
    return std::string(kChannelPrefix) + ".vanto_handwriting_keyboard.HandwritingHostApi." + method;
}

// The parameters are taken by value so that the coroutine frame owns them across the await;
// references to a caller's temporaries could dangle.
QCoro::Task<QVariantList> HandwritingHostApi::call(std::string method, std::optional<QVariantList> arguments)
{
    const std::string channel = channelName(method.c_str());
    const HandwritingMessageCodec &codec = HandwritingMessageCodec::instance();
    platform::ByteMessage message;
    if (arguments)
        message = codec.encode(*arguments);
    const platform::ByteMessage reply = co_await messenger_.send(channel, std::move(message));
    // No reply at all is a connection failure, unlike a reply whose list is empty.
    if (!reply) {
        throw PlatformError(QString::fromUtf8("channel-error"),
                            QString::fromUtf8("Unable to establish connection on channel: \"%1\".")
                                .arg(QString::fromStdString(channel)));
    }
    // A decoded value that cannot convert to a list becomes an empty one, which passes here as
    // success and is refused only by requiredResult.
    const QVariantList list = codec.decode(*reply).toList();
    // Any second element marks an error. value() gives an invalid QVariant past the end, so a
    // two-element reply still throws, with null details.
    if (list.size() > 1) {
        const QVariant message = list.value(1);
        throw PlatformError(list.value(0).toString(),
                            message.isNull() ? std::nullopt : std::optional<QString>(message.toString()),
                            list.value(2));
    }
    co_return list;
}

QCoro::Task<QVariant> HandwritingHostApi::requiredResult(std::string method, std::optional<QVariantList> arguments)
{
    const QVariantList list = co_await call(std::move(method), std::move(arguments));
    // The emptiness test must come first, because first() requires a non-empty list.
    if (list.isEmpty() || list.first().isNull()) {
        throw PlatformError(QString::fromUtf8("null-error"),
                            QString::fromUtf8("Host platform returned null value for non-null return value."));
    }
    co_return list.first();
}

QCoro::Task<bool> HandwritingHostApi::requiredBool(std::string method, QString languageTag)
{
    QVariantList arguments;
    arguments.append(languageTag);
    const QVariant result = co_await requiredResult(std::move(method), std::move(arguments));
    co_return result.toBool();
}

QCoro::Task<bool> HandwritingHostApi::isSupported()
{
    const QVariant result = co_await requiredResult("isSupported", std::nullopt);
    co_return result.toBool();
}

QCoro::Task<bool> HandwritingHostApi::isModelDownloaded(QString languageTag)
{
    co_return co_await requiredBool("isModelDownloaded", std::move(languageTag));
}

QCoro::Task<bool> HandwritingHostApi::downloadModel(QString languageTag)
{
    co_return co_await requiredBool("downloadModel", std::move(languageTag));
}

QCoro::Task<bool> HandwritingHostApi::deleteModel(QString languageTag)
{
    co_return co_await requiredBool("deleteModel", std::move(languageTag));
}

QCoro::Task<QList<HandwritingCandidateDto>> HandwritingHostApi::recognize(
    QString languageTag, QList<HandwritingStrokeDto> strokes, std::optional<HandwritingContextDto> context)
{
    QVariantList strokeValues;
    for (const HandwritingStrokeDto &stroke : strokes)
        strokeValues.append(QVariant::fromValue(stroke));
    // An absent context still fills the third place with a null, so the host gets three arguments
    // either way.
    const QVariant contextValue = context ? QVariant::fromValue(*context) : QVariant();
    QVariantList arguments;
    // Wrapping the strokes in a QVariant keeps them one nested argument; streaming the bare list
    // would append its elements one by one.
    arguments << languageTag << QVariant(strokeValues) << contextValue;
    const QVariant result = co_await requiredResult("recognize", std::move(arguments));
    QList<HandwritingCandidateDto> candidates;
    // An element that cannot convert to the record type becomes a default-constructed one rather
    // than being skipped.
    for (const QVariant &candidate : result.toList())
        candidates.append(candidate.value<HandwritingCandidateDto>());
    co_return candidates;
}

QCoro::Task<void> HandwritingHostApi::closeRecognizer(QString languageTag)
{
    QVariantList arguments;
    arguments.append(languageTag);
    // The reply's content is ignored, so a null or empty result is fine, but error and missing
    // replies still throw.
    co_await call("closeRecognizer", std::move(arguments));
}

} // namespace movra::handwriting
