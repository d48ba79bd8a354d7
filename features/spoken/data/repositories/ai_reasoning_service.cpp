/*
 * Sends conversations to the language model with a short-lived credential that is cached for one
 * login. generate gets a usable token from the stored record or from a shared fetch, then sends
 * the request; a 401 before any text drops the rejected record and runs the same path once more.
 * owner_ ties the record to a login, and isCurrent_ is asked before a token is looked up, after a
 * fetch and before a retry. The service must be owned by a shared_ptr, because its coroutines call
 * shared_from_this.
 */
#include "features/spoken/data/repositories/ai_reasoning_service.h"

#include "shared/ai/service_errors.h"
#include "shared/widgets/ai_chat_storage.h"

#include "platform/async/clock.h"
#include "platform/http/http_error.h"
#include "platform/json/json.h"

#include <QCryptographicHash>
#include <QUrl>

namespace movra::features::spoken {

using platform::CancelToken;
using platform::Json;

namespace {

bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

// The record's owner and credential; none when it does not decode.
struct CachedRecord
{
    QString owner;
    ReasoningTokenBean token;
};

std::optional<CachedRecord> decodeRecord(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so it fails the test below like a missing key.
    const Json json = Json::parse(text->toStdString(), nullptr, false);
    if (!json.is_object() || !json.contains("owner") || !json["owner"].is_string() || !json.contains("data")
        || !json["data"].is_object())
        return std::nullopt;
    // The test above covers only the outer shape; a field of the wrong kind inside data throws
    // here and also counts as no record.
    try {
        return CachedRecord{QString::fromStdString(json["owner"].get<std::string>()),
                            ReasoningTokenBean::fromJson(json["data"])};
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

bool isUnauthorized(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const platform::HttpError &error) {
        // An HttpError can come without a response, so that is tested before the status.
        return error.response() && error.response()->statusCode == 401;
    } catch (...) {
        return false;
    }
}

} // namespace

// client_ takes the policy from the parameter because options_ is declared later and is not yet
// built at that point. Both hold the same policy.
AiReasoningService::AiReasoningService(std::shared_ptr<AiChatRepository> repository,
                                       std::shared_ptr<platform::HttpClient> aiClient,
                                       const std::optional<QString> &loginToken, std::function<bool()> isCurrent,
                                       Options options)
    : repository_(std::move(repository))
    , client_(std::move(aiClient), shared::SseClient::Options{.addressPolicy = options.addressPolicy})
    , owner_(ownerOf(loginToken))
    , isCurrent_(std::move(isCurrent))
    , options_(options)
{}

QString AiReasoningService::ownerOf(const std::optional<QString> &loginToken)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(loginToken.value_or(QString()).toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool AiReasoningService::isTokenUsable(const ReasoningTokenBean &token) const
{
    if (!hasText(token.token) || !hasText(token.endModel))
        return false;
    // Strict mode refuses a malformed address instead of correcting it. An absent one becomes an
    // empty URL, which is not valid.
    const QUrl address(token.dashscopeUrl.value_or(QString()), QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty() || !options_.addressPolicy.accepts(address))
        return false;
    const qint64 nowSeconds = platform::Clock::instance().epochMs() / 1000;
    // The 30 second margin keeps a token from expiring on its way: at second 1000, an expiry of
    // 1030 is refused and 1031 accepted. An absent expiry counts as 0 and is refused.
    return token.expires_at.value_or(0) > nowSeconds + 30;
}

QCoro::Task<QString> AiReasoningService::generate(CancelToken cancelToken,
                                                  std::vector<shared::ArkMessageParams> messages, bool jsonOutput,
                                                  TextCallback onText)
{
    // Keeps the service alive across the awaits below, even if its provider drops it after a login
    // change.
    const std::shared_ptr<AiReasoningService> self = shared_from_this();
    const ReasoningTokenBean token = co_await getTokenForRequest(cancelToken);

    // The flag is shared because copying a std::function copies its captures, and every copy must
    // set the same flag.
    const auto received = std::make_shared<bool>(false);
    TextCallback watched;
    // Without onText, watched has to stay empty: sendRequest takes a non-empty callback as the
    // wish to stream.
    if (onText)
        watched = [received, onText](const QString &text) {
            *received = true;
            onText(text);
        };

    // The failure is carried out of the catch block because co_await is not allowed inside one,
    // and the retry has to await.
    std::exception_ptr failure;
    try {
        // messages is copied here, as the retry may need it again; the second request can then
        // move it.
        co_return co_await sendRequest(cancelToken, token, messages, jsonOutput, std::move(watched));
    } catch (...) {
        failure = std::current_exception();
    }
    // Once text has reached the caller, a second request would start that text over, so the first
    // error is passed on instead.
    if (!isUnauthorized(failure) || *received || !isCurrent_())
        std::rethrow_exception(failure);

    // Must come before the next lookup: the rejected token may still look unexpired, and the cache
    // would hand it out again.
    co_await removeRejectedTokenFromCache(token);
    const ReasoningTokenBean fresh = co_await getTokenForRequest(cancelToken);
    co_return co_await sendRequest(cancelToken, fresh, std::move(messages), jsonOutput, std::move(onText));
}

QCoro::Task<ReasoningTokenBean> AiReasoningService::getTokenForRequest(CancelToken cancelToken)
{
    cancelToken.throwIfCancelled();
    ReasoningTokenBean token = co_await getUsableToken();
    // Checked again because the fetch knows nothing of this token: cancelling one caller leaves
    // the fetch running for the others that wait on it.
    cancelToken.throwIfCancelled();
    co_return token;
}

QCoro::Task<ReasoningTokenBean> AiReasoningService::getUsableToken()
{
    if (!isCurrent_())
        throw shared::StateError(kLoginChanged);
    std::optional<ReasoningTokenBean> cached = co_await readUsableTokenFromCache();
    if (cached)
        co_return std::move(*cached);
    std::function<QCoro::Task<ReasoningTokenBean>()> start = [this] { return fetchAndCacheToken(); };
    co_return co_await fetch_.run(std::move(start));
}

QCoro::Task<std::optional<ReasoningTokenBean>> AiReasoningService::readUsableTokenFromCache()
{
    const std::optional<CachedRecord> record = decodeRecord(co_await shared::AiChatStorage::reasoningToken());
    if (!record || record->owner != owner_ || !isTokenUsable(record->token))
        co_return std::nullopt;
    co_return record->token;
}

QCoro::Task<ReasoningTokenBean> AiReasoningService::fetchAndCacheToken()
{
    const std::shared_ptr<AiReasoningService> self = shared_from_this();
    const AiChatRepository::Data<ReasoningTokenBean> answer = co_await repository_->getHuoShanReasoningAIToken();
    // The login may have changed during the request; without this check the old login's credential
    // could overwrite the new one's record.
    if (!isCurrent_())
        throw shared::StateError(kLoginChanged);
    if (!isTokenUsable(answer.data))
        throw shared::StateError(kCredentialUnusable);
    const Json record{{"owner", owner_.toStdString()}, {"data", answer.data.toJson()}};
    co_await shared::AiChatStorage::setReasoningToken(QString::fromStdString(record.dump()));
    co_return answer.data;
}

QCoro::Task<void> AiReasoningService::removeRejectedTokenFromCache(ReasoningTokenBean rejected)
{
    const std::optional<CachedRecord> record = decodeRecord(co_await shared::AiChatStorage::reasoningToken());
    // The token is compared too, since another request may have replaced the record already. If
    // two requests fail with A and the first has stored B, the second finds B and leaves it.
    if (record && record->owner == owner_ && record->token.token == rejected.token)
        co_await shared::AiChatStorage::clearReasoningToken();
}

QCoro::Task<QString> AiReasoningService::sendRequest(CancelToken cancelToken, ReasoningTokenBean token,
                                                     std::vector<shared::ArkMessageParams> messages,
                                                     bool jsonOutput, TextCallback onText)
{
    shared::ArkResponseParams params;
    // The empty fallbacks are not reached through generate, since isTokenUsable has already
    // required these fields.
    params.model = token.endModel.value_or(QString());
    params.input = std::move(messages);
    params.stream = bool(onText);
    params.store = false;
    if (jsonOutput)
        params.text = shared::ArkTextConfigParams{};
    const QString bearer = token.token.value_or(QString());
    const QString address = token.dashscopeUrl.value_or(QString());
    const TextCallback onDelta = onText;
    const QString text = co_await client_.generate(cancelToken, onDelta, std::move(params), bearer, address);
    if (onText)
        onText(text);
    co_return text;
}

} // namespace movra::features::spoken
