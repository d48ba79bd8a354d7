#pragma once

// What every endpoint family of the wordbook repository shares: the API
// client and the request forms. Each call sends one request, requires the
// reply to be a JSON object (JsonTypeError before any conversion otherwise)
// and converts its envelope; nothing is caught, retried or cached.

#include "core/network/data_response.h"
#include "core/network/list_response.h"
#include "core/network/response_base.h"
#include "platform/http/http_client.h"
#include "platform/json/json.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <vector>

namespace movra::features::wordbook {

// An id list as the JSON array of numbers the server takes.
platform::Json wordIdArray(const std::vector<qint64> &ids);

class WordBookApi
{
public:
    // A reply without a body: a type error, or with this an empty object.
    enum class EmptyReply { fails, asEmptyObject };

    virtual ~WordBookApi();
    WordBookApi(const WordBookApi &) = delete;
    WordBookApi &operator=(const WordBookApi &) = delete;

    const std::shared_ptr<platform::HttpClient> &client() const { return client_; }

protected:
    // The families are virtual bases of the repository, which alone sets the
    // client, in its constructor's body: a virtual base is built by the most
    // derived class, so an initialiser in the repository's own list would be
    // skipped for every class derived from it.
    WordBookApi() = default;
    void setClient(std::shared_ptr<platform::HttpClient> client) { client_ = std::move(client); }

    // The reply object of a POST with a JSON body, a POST without body, a GET,
    // a POST of a multipart form.
    QCoro::Task<platform::Json> postObject(QString path, platform::Json body,
                                           EmptyReply empty = EmptyReply::fails) const;
    QCoro::Task<platform::Json> postWithoutBody(QString path) const;
    QCoro::Task<platform::Json> getObject(QString path, platform::QueryParams query = {},
                                          EmptyReply empty = EmptyReply::fails) const;
    QCoro::Task<platform::Json> postForm(QString path, platform::MultipartForm form) const;

    QCoro::Task<core::ResponseBase> postBase(QString path, platform::Json body) const;

    template <class T>
    QCoro::Task<core::DataResponse<T>> postData(QString path, platform::Json body) const
    {
        platform::Json envelope = co_await postObject(std::move(path), std::move(body));
        co_return core::DataResponse<T>::fromJson(envelope);
    }

    template <class T>
    QCoro::Task<core::ListResponse<T>> postList(QString path, platform::Json body) const
    {
        platform::Json envelope = co_await postObject(std::move(path), std::move(body));
        co_return core::ListResponse<T>::fromJson(envelope);
    }

    template <class T>
    QCoro::Task<core::DataResponse<T>> getData(QString path, platform::QueryParams query = {}) const
    {
        platform::Json envelope = co_await getObject(std::move(path), std::move(query));
        co_return core::DataResponse<T>::fromJson(envelope);
    }

    template <class T>
    QCoro::Task<core::ListResponse<T>> getList(QString path, platform::QueryParams query = {}) const
    {
        platform::Json envelope = co_await getObject(std::move(path), std::move(query));
        co_return core::ListResponse<T>::fromJson(envelope);
    }

private:
    std::shared_ptr<platform::HttpClient> client_;
};

} // namespace movra::features::wordbook
