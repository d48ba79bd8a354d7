/*
 * Turns an unsigned API request into the form that is both sent and signed. Body and query are
 * normalised first, then a missing domain id is filled in, then the identification headers are
 * set, and last the sign data is built from those same values and hashed by RequestSignature. The
 * order matters: a change to body or query after the sign data is built would make the signature
 * differ from what is sent. Credentials and clock are read once at the start, so headers and sign
 * data share one token and one time stamp.
 */
#include "core/network/request_signer.h"

#include "core/device/app_device_info_service.h"
#include "core/network/request_signature.h"
#include "platform/async/clock.h"

namespace movra::core {

using platform::HttpRequest;
using platform::Json;
using platform::MultipartForm;

namespace {

const QString kDomainId = QStringLiteral("domainId");

// Judges by the signed text form, so an empty text counts as missing just like null, while the
// number 0 has the text "0" and counts as present.
bool isPresent(const std::optional<Json> &value)
{
    return value && !value->is_null() && !RequestSignature::valueText(*value).empty();
}

QString textOf(const Json &value)
{
    return QString::fromStdString(RequestSignature::valueText(value));
}

// The domain id a request carries: the body map's, else the query's, else
// the first form field's.
std::optional<Json> domainIdOf(const std::optional<Json> &bodyMap, const HttpRequest &request)
{
    if (bodyMap) {
        const auto it = bodyMap->find("domainId");
        if (it != bodyMap->end() && !it->is_null())
            return *it;
    }
    for (const auto &[key, value] : request.query) {
        if (key == kDomainId && !value.is_null())
            return value;
    }
    if (const MultipartForm *form = request.multipartBody()) {
        if (const auto field = form->field(kDomainId))
            return Json(field->toStdString());
    }
    return std::nullopt;
}

// Qt drops a header whose value is null; an empty text must still be sent.
QByteArray signerHeaderValue(const QString &text)
{
    return text.isNull() ? QByteArray("") : text.toUtf8();
}

// Overwrites the first entry of that name where it stands, so a query with an empty "domainId"
// gets the stored id in its old position instead of a second entry.
void setQuery(platform::QueryParams &query, const QString &key, Json value)
{
    for (auto &[name, current] : query) {
        if (name == key) {
            current = std::move(value);
            return;
        }
    }
    query.emplace_back(key, std::move(value));
}

} // namespace

RequestSigner::RequestSigner(std::shared_ptr<ApiCredentials> credentials, DeviceInfoSource deviceInfo,
                             QByteArray constant)
    : credentials_(std::move(credentials))
    , deviceInfo_(std::move(deviceInfo))
    , constant_(constant.isEmpty() ? RequestSignature::buildConstant() : std::move(constant))
{
    if (!credentials_)
        throw std::invalid_argument("RequestSigner needs credentials");
    if (!deviceInfo_)
        deviceInfo_ = [] { return AppDeviceInfoService::requestDeviceInfo(); };
}

QCoro::Task<void> RequestSigner::sign(HttpRequest &request) const
{
    // Copied before the first wait: the signer may go while the request is signed.
    const std::shared_ptr<ApiCredentials> credentials = credentials_;
    const DeviceInfoSource deviceInfo = deviceInfo_;
    const QByteArray constant = constant_;

    // The credentials are read before the request is touched, so an exception from them leaves it
    // unchanged.
    const QString storedDomainId = credentials->domainIdOrNull().value_or(QString());
    const QVariant tokenOverride = request.extra.value(QString::fromLatin1(kTokenOverrideKey));
    // An override that is present but empty still wins over the stored token; the request is then
    // signed without a token.
    const QString token = tokenOverride.isValid() ? tokenOverride.toString() : credentials->token();
    const QString timeStamp = QString::number(platform::Clock::instance().epochMs());

    // Body and query.
    const bool multipart = request.multipartBody() != nullptr;
    if (!multipart)
        request.headers.set("content-type", "application/json");
    // From here on an engaged bodyMap means the domain id belongs in the JSON body. A request that
    // is neither GET nor multipart and has no JSON object gets {}, which is also what is sent.
    std::optional<Json> bodyMap;
    if (const Json *json = request.jsonBody(); json && json->is_object())
        bodyMap = *json;
    else if (request.method != "GET" && !multipart)
        bodyMap = Json::object();
    if (bodyMap) {
        for (auto it = bodyMap->begin(); it != bodyMap->end();) {
            if (it->is_null())
                it = bodyMap->erase(it);
            else
                ++it;
        }
    }
    std::erase_if(request.query, [](const auto &entry) { return entry.second.is_null(); });
    // Scalars go out in the text forms they are signed with.
    for (auto &[key, value] : request.query) {
        // For example, true becomes the text "true" and the number 5 becomes "5", so the query on
        // the wire and the sign data cannot format them differently.
        if (value.is_primitive() && !value.is_string())
            value = RequestSignature::valueText(value);
    }

    // Domain id injection.
    if (!storedDomainId.isEmpty() && !isPresent(domainIdOf(bodyMap, request))) {
        if (bodyMap)
            (*bodyMap)["domainId"] = storedDomainId.toStdString();
        else if (MultipartForm *form = request.multipartBody()) {
            // An empty field of its own gives way, so the form carries one.
            std::erase_if(form->parts(), [](const MultipartForm::Part &part) {
                const auto *field = std::get_if<MultipartForm::Field>(&part);
                return field && field->name == kDomainId;
            });
            form->addField(kDomainId, storedDomainId);
        }
        else
            setQuery(request.query, kDomainId, storedDomainId.toStdString());
    }
    // Looked up again because the injection above may just have added it; the header and the sign
    // data below both use this result.
    const std::optional<Json> domainId = domainIdOf(bodyMap, request);
    if (bodyMap)
        request.body = *bodyMap;

    // Identification headers.
    const AppRequestDeviceInfo device = co_await deviceInfo();
    request.headers.set("timeStamp", timeStamp);
    request.headers.set("phoneType", QByteArray::number(device.phoneType));
    request.headers.set("version", signerHeaderValue(device.version));
    request.headers.set("deviceId", signerHeaderValue(device.deviceId));
    if (device.brand)
        request.headers.set("brand", *device.brand);
    if (isPresent(domainId))
        request.headers.set("domainId", textOf(*domainId));
    if (!token.isEmpty())
        request.headers.set("token", token);

    // Sign data, a later entry replacing an earlier one.
    Json signData = Json::object();
    // With body {"a": 1} and query a=2, the sign data holds a=2. The fixed entries come after
    // both, so a caller's own "version" or "timeStamp" cannot displace the header values.
    if (bodyMap) {
        for (const auto &[key, value] : bodyMap->items())
            signData[key] = value;
    }
    for (const auto &[key, value] : request.query)
        signData[key.toStdString()] = value;
    signData["phoneType"] = device.phoneType;
    signData["version"] = device.version.toStdString();
    signData["timeStamp"] = timeStamp.toStdString();
    if (!token.isEmpty())
        signData["token"] = token.toStdString();
    // A form field is in neither the body map nor the query, so its domain id has to be added
    // here. With a body map, an id from the body or the query is already in the sign data.
    if (isPresent(domainId) && !bodyMap)
        signData["domainId"] = *domainId;

    request.headers.set("sign", RequestSignature::compute(signData, constant));
    request.extra.insert(QString::fromLatin1(kSignedTokenKey), token);
}

} // namespace movra::core
