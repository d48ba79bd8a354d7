#include "platform/http/http_client.h"

#include "platform/async/cancel_token.h"
#include "platform/http/http_transfer.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QHttpPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace movra::platform {

using detail::HttpTransfer;

struct HttpClient::Impl
{
    HttpClientOptions options;
    std::vector<std::shared_ptr<HttpInterceptor>> interceptors;
    std::unique_ptr<QNetworkAccessManager> manager;
    std::vector<std::weak_ptr<HttpTransfer>> live;
    bool closed = false;

    bool accepts(int status) const
    {
        return options.validateStatus ? options.validateStatus(status)
                                      : status >= 200 && status < 300;
    }

    static QCoro::Task<HttpResponse> transport(std::shared_ptr<Impl> d, HttpRequest request);

    void track(const std::shared_ptr<HttpTransfer> &transfer)
    {
        live.erase(std::remove_if(live.begin(), live.end(),
                                  [](const auto &w) { return w.expired(); }),
                   live.end());
        live.push_back(transfer);
    }
};

namespace {

// Quotes a name for Content-Disposition the way browsers do: CR, LF and
// the double quote are percent-encoded so that they cannot end the header.
QByteArray dispositionText(const QString &text)
{
    QByteArray out;
    for (const char c : text.toUtf8()) {
        if (c == '\r')
            out.append("%0D");
        else if (c == '\n')
            out.append("%0A");
        else if (c == '"')
            out.append("%22");
        else
            out.append(c);
    }
    return out;
}

bool isToken(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F || QByteArrayView("()<>@,;:\\\"/[]?={}").contains(c))
            return false;
    }
    return true;
}

bool isFieldValue(const QByteArray &value)
{
    return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
}

HttpError failureError(const HttpTransfer &transfer, const HttpRequest &request)
{
    const auto &f = *transfer.failure();
    std::optional<HttpResponse> partial;
    if (transfer.statusCode() != 0) {
        partial.emplace();
        partial->request = request;
        partial->url = transfer.url();
        partial->statusCode = transfer.statusCode();
        partial->reasonPhrase = transfer.reasonPhrase();
        partial->headers = transfer.headers();
    }
    return HttpError(f.kind, request, f.message, std::move(partial), f.networkError);
}

void throwIfCancelled(const HttpRequest &request)
{
    if (request.cancelToken.isCancelled())
        throw HttpError(HttpErrorKind::cancelled, request, QStringLiteral("the request was cancelled"));
}

QHttpMultiPart *buildMultipart(const MultipartForm &form, const HttpRequest &request)
{
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto &part : form.parts()) {
        QHttpPart http;
        if (const auto *field = std::get_if<MultipartForm::Field>(&part)) {
            http.setRawHeader("Content-Disposition",
                              "form-data; name=\"" + dispositionText(field->name) + '"');
            http.setBody(field->value.toUtf8());
        } else {
            const auto &file = std::get<MultipartForm::File>(part);
            http.setRawHeader("Content-Disposition", "form-data; name=\"" + dispositionText(file.name)
                                                         + "\"; filename=\""
                                                         + dispositionText(file.fileName) + '"');
            const QByteArray type = file.contentType.isEmpty() ? QByteArray("application/octet-stream")
                                                               : file.contentType;
            if (!isFieldValue(type))
                throw HttpError(HttpErrorKind::unknown, request,
                                QStringLiteral("invalid content type of a form file"));
            http.setRawHeader("Content-Type", type);
            if (const auto *bytes = std::get_if<QByteArray>(&file.content)) {
                http.setBody(*bytes);
            } else {
                const auto &path = std::get<QString>(file.content);
                auto *device = new QFile(path, multipart.get());
                if (!device->open(QIODevice::ReadOnly))
                    throw HttpError(HttpErrorKind::unknown, request,
                                    QStringLiteral("cannot read %1: %2").arg(path, device->errorString()));
                http.setBodyDevice(device);
            }
        }
        multipart->append(http);
    }
    return multipart.release();
}

// Puts the request on the wire. Throws HttpError when it cannot be sent.
QNetworkReply *startReply(QNetworkAccessManager &manager, const HttpRequest &request, bool &uploads)
{
    const QUrl url = request.url();
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        throw HttpError(HttpErrorKind::unknown, request,
                        QStringLiteral("not an http(s) address: %1").arg(url.toDisplayString()));

    QNetworkRequest qreq(url);
    const bool multipart = std::holds_alternative<MultipartForm>(request.body);
    for (const auto &[name, value] : request.headers.fields()) {
        if (!isToken(name) || !isFieldValue(value))
            throw HttpError(HttpErrorKind::unknown, request,
                            QStringLiteral("invalid header %1").arg(QString::fromLatin1(name)));
        // The form writes its own type, with the boundary.
        if (multipart && name.compare("Content-Type", Qt::CaseInsensitive) == 0)
            continue;
        qreq.setRawHeader(name, value);
    }

    const QByteArray &method = request.method;
    uploads = false;
    if (multipart) {
        QHttpMultiPart *form = buildMultipart(std::get<MultipartForm>(request.body), request);
        QNetworkReply *reply = manager.sendCustomRequest(qreq, method, form);
        form->setParent(reply);
        uploads = true;
        return reply;
    }

    std::optional<QByteArray> bytes;
    if (const auto *json = std::get_if<Json>(&request.body)) {
        bytes = QByteArray::fromStdString(json->dump());
        if (!request.headers.contains("Content-Type"))
            qreq.setRawHeader("Content-Type", "application/json");
    } else if (const auto *raw = std::get_if<RawBody>(&request.body)) {
        bytes = raw->bytes;
        if (!raw->contentType.isEmpty()) {
            if (!isFieldValue(raw->contentType))
                throw HttpError(HttpErrorKind::unknown, request, QStringLiteral("invalid content type"));
            qreq.setRawHeader("Content-Type", raw->contentType);
        } else if (!request.headers.contains("Content-Type")) {
            qreq.setRawHeader("Content-Type", "application/octet-stream");
        }
    }

    if (!bytes) {
        if (method == "GET")
            return manager.get(qreq);
        if (method == "HEAD")
            return manager.head(qreq);
        if (method == "DELETE")
            return manager.deleteResource(qreq);
        // Other methods go out with an empty body and Content-Length: 0.
        return manager.sendCustomRequest(qreq, method, QByteArray());
    }
    uploads = !bytes->isEmpty();
    return manager.sendCustomRequest(qreq, method, *bytes);
}

} // namespace

QCoro::Task<HttpResponse> HttpClient::Impl::transport(std::shared_ptr<Impl> d, HttpRequest request)
{
    if (d->closed)
        throw HttpError(HttpErrorKind::cancelled, request, QStringLiteral("the HTTP client was closed"));

    bool uploads = false;
    QNetworkReply *reply = startReply(*d->manager, request, uploads);
    const detail::TransferLimits limits{d->options.connectTimeout, d->options.sendTimeout,
                                        d->options.receiveTimeout};
    auto transfer = std::make_shared<HttpTransfer>(reply, uploads, limits, request.cancelToken);
    d->track(transfer);

    const bool streamed = request.responseType.value_or(d->options.responseType) == ResponseType::stream;
    while (!transfer->isOver() && !(streamed && transfer->headersReady()))
        co_await transfer->changed();
    if (transfer->failure())
        throw failureError(*transfer, request);

    HttpResponse response;
    response.request = request;
    response.url = transfer->url();
    response.statusCode = transfer->statusCode();
    response.reasonPhrase = transfer->reasonPhrase();
    response.headers = transfer->headers();

    if (!d->accepts(response.statusCode)) {
        // The error carries the whole body, also for streamed requests.
        while (!transfer->isOver())
            co_await transfer->changed();
        if (transfer->failure())
            throw failureError(*transfer, request);
        response.body = transfer->takeAll();
        const QString message = QStringLiteral("status %1 %2")
                                    .arg(response.statusCode)
                                    .arg(QString::fromLatin1(response.reasonPhrase))
                                    .trimmed();
        throw HttpError(HttpErrorKind::badResponse, request, message, std::move(response));
    }

    if (streamed)
        response.stream = std::make_shared<HttpStream>(transfer, request, d);
    else
        response.body = transfer->takeAll();
    co_return response;
}

HttpClient::HttpClient(HttpClientOptions options) : d(std::make_shared<Impl>())
{
    d->options = std::move(options);
    d->manager = std::make_unique<QNetworkAccessManager>();
}

HttpClient::~HttpClient()
{
    d->closed = true;
    for (const auto &weak : d->live) {
        if (auto transfer = weak.lock())
            transfer->fail(HttpErrorKind::cancelled, QStringLiteral("the HTTP client was closed"));
    }
}

const HttpClientOptions &HttpClient::options() const
{
    return d->options;
}

void HttpClient::addInterceptor(std::shared_ptr<HttpInterceptor> interceptor)
{
    d->interceptors.push_back(std::move(interceptor));
}

const std::vector<std::shared_ptr<HttpInterceptor>> &HttpClient::interceptors() const
{
    return d->interceptors;
}

QNetworkAccessManager *HttpClient::networkAccessManager() const
{
    return d->manager.get();
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    auto d = this->d; // the chain may outlive this object
    const auto interceptors = d->interceptors;

    if (request.baseUrl.isEmpty())
        request.baseUrl = d->options.baseUrl;
    HttpHeaders headers = d->options.headers;
    headers.merge(request.headers);
    request.headers = std::move(headers);

    std::optional<HttpError> error;
    try {
        for (const auto &interceptor : interceptors) {
            throwIfCancelled(request);
            if (auto resolved = co_await interceptor->onRequest(request))
                co_return std::move(*resolved);
        }
        throwIfCancelled(request);
        HttpResponse response = co_await Impl::transport(d, request);
        for (const auto &interceptor : interceptors)
            co_await interceptor->onResponse(response);
        co_return response;
    } catch (const HttpError &e) {
        error.emplace(e);
    } catch (const CancelledError &e) {
        error.emplace(HttpErrorKind::cancelled, request, QString::fromUtf8(e.what()));
    }

    for (const auto &interceptor : interceptors) {
        try {
            if (auto resolved = co_await interceptor->onError(*error))
                co_return std::move(*resolved);
        } catch (const HttpError &e) {
            error.emplace(e);
        } catch (const CancelledError &e) {
            const HttpRequest failed = error->request();
            error.emplace(HttpErrorKind::cancelled, failed, QString::fromUtf8(e.what()));
        }
    }
    throw *error;
}

QCoro::Task<HttpResponse> HttpClient::get(QString path, QueryParams query)
{
    HttpRequest request;
    request.method = "GET";
    request.path = std::move(path);
    request.query = std::move(query);
    co_return co_await send(std::move(request));
}

QCoro::Task<HttpResponse> HttpClient::post(QString path, HttpBody body)
{
    HttpRequest request;
    request.method = "POST";
    request.path = std::move(path);
    request.body = std::move(body);
    co_return co_await send(std::move(request));
}

} // namespace movra::platform
