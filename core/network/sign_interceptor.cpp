/*
 * Joins request signing, response decoding and login expiry into the steps of one HTTP exchange.
 * The signer leaves the token it used in the request's extra data, and the response step hands
 * that token to the expiry coordinator when the code is 444. Payloads are decrypted only for code
 * 200, and other codes pass through with the envelope merely decoded.
 */
#include "core/network/sign_interceptor.h"

#include "core/network/envelope_number.h"
#include "core/network/network_error_texts.h"
#include "core/network/signed_response_decoder.h"
#include "core/toast/app_toast.h"

namespace movra::core {

using platform::HttpError;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::Json;

SignInterceptor::SignInterceptor(RequestSigner signer, std::shared_ptr<LoginExpiryCoordinator> expiry)
    : signer_(std::move(signer))
    , expiry_(std::move(expiry))
{
    if (!expiry_)
        throw std::invalid_argument("SignInterceptor needs a login expiry coordinator");
}

QCoro::Task<std::optional<HttpResponse>> SignInterceptor::onRequest(HttpRequest &request)
{
    co_await signer_.sign(request);
    co_return std::nullopt;
}

QCoro::Task<void> SignInterceptor::onResponse(HttpResponse &response)
{
    // Held locally so that the coordinator outlives the waits below even if this interceptor is
    // destroyed meanwhile.
    const std::shared_ptr<LoginExpiryCoordinator> expiry = expiry_;
    Json *envelope = co_await SignedResponseDecoder::extract(response);
    if (!envelope)
        co_return;
    const auto code = envelope->find("code");
    if (code != envelope->end() && network_detail::envelopeNumberIs(*code, 444)) {
        QString message = QString::fromUtf8(LoginExpiryCoordinator::kDefaultMessage);
        // A msg that is not a text is shown as its JSON, so the number 12 gives "12"; the default
        // message remains for a missing or null msg.
        if (const auto msg = envelope->find("msg"); msg != envelope->end() && !msg->is_null())
            message = msg->is_string() ? QString::fromStdString(msg->get<std::string>())
                                       : QString::fromStdString(msg->dump());
        const QString signedToken =
            response.request.extra.value(QString::fromLatin1(RequestSigner::kSignedTokenKey)).toString();
        // The request's own address stands in when the response carries no valid one.
        const QUrl url = response.url.isValid() ? response.url : response.request.url();
        co_await expiry->handle(message, signedToken, url.path());
    } else if (code != envelope->end() && network_detail::envelopeNumberIs(*code, 200)) {
        co_await SignedResponseDecoder::decryptPayload(*envelope);
    }
}

QCoro::Task<std::optional<HttpResponse>> SignInterceptor::onError(HttpError &error)
{
    // The mark set below is checked here, so an error that comes through again does not show a
    // second toast.
    if (isReportedTransportFailure(error) && !wasNetworkErrorNotified(error)) {
        AppToast::show(QString::fromUtf8(kNetworkErrorToast));
        markNetworkErrorNotified(error);
    }
    co_return std::nullopt;
}

} // namespace movra::core
