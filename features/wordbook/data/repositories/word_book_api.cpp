/*
 * Sends the requests of the wordbook repositories through the shared HTTP client and turns each
 * reply into one JSON object. The helpers await the client, then pass the response to
 * wordBookReplyObject, which returns the envelope or throws. postBase builds on postObject and
 * decodes only the base fields.
 */
#include "features/wordbook/data/repositories/word_book_api.h"

#include "core/network/api_http_clients.h"
#include "platform/json/json_type_error.h"

namespace movra::features::wordbook {

namespace {

// Takes the decoded body out of the response rather than copying it (the
// catalogue is large).
platform::Json wordBookReplyObject(platform::HttpResponse &response,
                                   WordBookApi::EmptyReply empty = WordBookApi::EmptyReply::fails)
{
    // Only a reply with no decoded data and a body of zero length counts as empty, and only
    // callers that ask for asEmptyObject get {} for it.
    if (!response.data && response.body.isEmpty() && empty == WordBookApi::EmptyReply::asEmptyObject)
        return platform::Json::object();
    // Decoded data is moved out, so response.data must not be read after this. Without it the
    // envelope comes from the response itself.
    platform::Json reply = response.data ? std::move(*response.data) : core::ApiHttpClients::envelopeOf(response);
    // Decoders further on expect an object. A top-level array stops here with "expected a reply
    // object, got array".
    if (!reply.is_object())
        throw platform::JsonTypeError(std::string("expected a reply object, got ") + reply.type_name());
    return reply;
}

} // namespace

WordBookApi::~WordBookApi() = default;

QCoro::Task<platform::Json> WordBookApi::postObject(QString path, platform::Json body, EmptyReply empty) const
{
    // The local copy keeps the client alive while the coroutine is suspended, even if this object
    // is destroyed meanwhile. Nothing after the await may use a member.
    const std::shared_ptr<platform::HttpClient> client = client_;
    platform::HttpResponse response = co_await client->post(std::move(path), std::move(body));
    co_return wordBookReplyObject(response, empty);
}

QCoro::Task<platform::Json> WordBookApi::postWithoutBody(QString path) const
{
    const std::shared_ptr<platform::HttpClient> client = client_;
    platform::HttpResponse response = co_await client->post(std::move(path));
    co_return wordBookReplyObject(response);
}

QCoro::Task<platform::Json> WordBookApi::getObject(QString path, platform::QueryParams query,
                                                   EmptyReply empty) const
{
    const std::shared_ptr<platform::HttpClient> client = client_;
    platform::HttpResponse response = co_await client->get(std::move(path), std::move(query));
    co_return wordBookReplyObject(response, empty);
}

QCoro::Task<platform::Json> WordBookApi::postForm(QString path, platform::MultipartForm form) const
{
    const std::shared_ptr<platform::HttpClient> client = client_;
    platform::HttpResponse response = co_await client->post(std::move(path), std::move(form));
    co_return wordBookReplyObject(response);
}

QCoro::Task<core::ResponseBase> WordBookApi::postBase(QString path, platform::Json body) const
{
    const platform::Json envelope = co_await postObject(std::move(path), std::move(body));
    co_return core::ResponseBase::fromJson(envelope);
}

platform::Json wordIdArray(const std::vector<qint64> &ids)
{
    // Starting from an explicit array makes an empty list [] and not null.
    platform::Json array = platform::Json::array();
    for (const qint64 id : ids)
        array.push_back(id);
    return array;
}

} // namespace movra::features::wordbook
