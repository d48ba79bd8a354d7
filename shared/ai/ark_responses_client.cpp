/*
 * Asks the language model for a text, either streamed or as one answer. generate serialises the
 * parameters, sets the bearer header and picks the path by params.stream. The streamed path
 * creates an SseClient and an ArkResponseStream for each request and links them by callbacks:
 * lines, end and errors flow into the stream, and a settled stream cancels the client.
 */
#include "shared/ai/ark_responses_client.h"

#include "platform/http/http_client.h"
#include "shared/ai/answer_json.h"
#include "shared/ai/ark_response_bean.h"

namespace movra::shared {

using platform::CancelToken;
using platform::HttpHeaders;

ArkResponsesClient::ArkResponsesClient(std::shared_ptr<platform::HttpClient> aiClient, SseClient::Options sse)
    : aiClient_(std::move(aiClient))
    , sse_(std::move(sse))
{
}

QCoro::Task<QString> ArkResponsesClient::generate(CancelToken cancelToken,
                                                  ArkResponseStream::DeltaCallback onDelta,
                                                  ArkResponseParams params, QString token,
                                                  QString address)
{
    // An already cancelled token ends the call before anything is built or sent.
    cancelToken.throwIfCancelled();
    HttpHeaders headers;
    headers.set("Authorization", QByteArray("Bearer ") + token.toUtf8());
    const QByteArray body = QByteArray::fromStdString(params.toJson().dump());
    if (params.stream)
        co_return co_await requestStream(cancelToken, std::move(onDelta), body, std::move(headers),
                                         std::move(address));
    co_return co_await requestCompleteResponse(cancelToken, body, std::move(headers), std::move(address));
}

QCoro::Task<QString> ArkResponsesClient::requestCompleteResponse(CancelToken cancelToken, QByteArray body,
                                                                 HttpHeaders headers, QString address)
{
    // Held locally so that the HTTP client outlives the wait without relying on this object.
    const std::shared_ptr<platform::HttpClient> client = aiClient_;
    platform::HttpRequest request;
    request.method = "POST";
    request.path = sse_.addressPolicy.check(address).toString(QUrl::FullyEncoded);
    request.headers = std::move(headers);
    request.headers.set("Content-Type", "application/json");
    request.body = platform::RawBody{std::move(body), "application/json"};
    request.cancelToken = cancelToken;
    request.responseType = platform::ResponseType::bytes;
    const platform::HttpResponse response = co_await client->send(std::move(request));
    const platform::Json answer = co_await decodeAnswerObject(response.body);
    co_return ArkResponseBean::fromJson(answer).requireCompletedText();
}

QCoro::Task<QString> ArkResponsesClient::requestStream(CancelToken cancelToken,
                                                       ArkResponseStream::DeltaCallback onDelta,
                                                       QByteArray body, HttpHeaders headers,
                                                       QString address)
{
    const std::shared_ptr<SseClient> sse = SseClient::create(sse_);
    // The client's callbacks own the stream, so a strong pointer from the stream back to the
    // client would form a cycle.
    const std::weak_ptr<SseClient> weakSse = sse;
    const auto stream = std::make_shared<ArkResponseStream>(
        [weakSse] {
            if (const auto client = weakSse.lock())
                client->cancel();
        },
        std::move(onDelta));

    // SseClient stays silent when it is cancelled, so the token has to fail the stream directly;
    // otherwise the wait below would not end. The subscription is kept for the whole wait.
    const CancelToken::Subscription onCancel = cancelToken.onCancel([stream] {
        stream->fail(std::make_exception_ptr(platform::CancelledError()));
    });

    headers.set("Accept", "text/event-stream");
    // Reading starts inside open, so the stream may be settled before it returns, for example by a
    // refused address. The wait below then goes on without suspending.
    sse->open(
        std::move(body), std::move(headers), [stream](const QString &line) { stream->addLine(line); },
        [stream] { stream->close(); }, [stream](std::exception_ptr error) { stream->fail(std::move(error)); },
        std::move(address));

    std::exception_ptr failure;
    QString text;
    try {
        text = co_await stream->result();
    } catch (...) {
        // The failure is kept and rethrown later, so that the client is cancelled on both
        // outcomes.
        failure = std::current_exception();
    }
    // This does nothing if the client has already closed itself.
    sse->cancel();
    if (failure)
        std::rethrow_exception(failure);
    co_return text;
}

} // namespace movra::shared
