/*
 * Checks a received request's signature by collecting the parts that were signed, computing the
 * signature again and comparing it with the header. The query, the JSON body and some headers feed
 * one structure, and the shared signature code does the rest. The first failed step ends the check
 * with its reason.
 */
#include "tools/api_stand_in/signature_check.h"

#include "core/network/request_signature.h"


namespace movra::tools {

namespace {

using core::RequestSignature;
using platform::Json;

QString header(const httplib::Request &request, const char *name)
{
    return QString::fromStdString(request.get_header_value(name));
}

// The decoded query parameters in the order they were sent ("+" is a space).
std::vector<std::pair<QString, QString>> queryOf(const httplib::Request &request)
{
    // Read from the raw target because the library's own parameters are a sorted multimap, which
    // loses the order across keys.
    std::vector<std::pair<QString, QString>> params;
    const auto mark = request.target.find('?');
    if (mark == std::string::npos)
        return params;
    const std::string query = request.target.substr(mark + 1);
    std::size_t start = 0;
    // Empty parts are skipped: "a=1&&b" gives a with "1" and b with an empty value.
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string pair = query.substr(start, end - start);
        if (!pair.empty()) {
            const auto equals = pair.find('=');
            // Splitting at the first "=" before decoding keeps later or encoded signs in the
            // value: "k=a=b" gives "a=b".
            const std::string key = pair.substr(0, equals);
            const std::string value = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
            params.emplace_back(QString::fromStdString(httplib::detail::decode_url(key, true)),
                                QString::fromStdString(httplib::detail::decode_url(value, true)));
        }
        start = end + 1;
    }
    return params;
}

} // namespace

SignatureCheck::Result SignatureCheck::verify(const httplib::Request &request, const QByteArray &constant)
{
    const std::string sign = request.get_header_value("sign");
    if (sign.empty())
        return {false, "no sign header"};

    RequestSignature::ReceivedRequest received;
    received.query = queryOf(request);
    const bool multipart = request.is_multipart_form_data();
    if (request.method != "GET" && !multipart) {
        // An empty body counts as an empty object, so the body map is set even then. Malformed
        // JSON is discarded without an exception and refused below.
        Json body = request.body.empty() ? Json::object() : Json::parse(request.body, nullptr, false);
        if (!body.is_object())
            return {false, "the body is not a JSON object"};
        received.bodyMap = std::move(body);
    }
    received.phoneType = header(request, "phoneType");
    received.version = header(request, "version");
    received.timeStamp = header(request, "timeStamp");
    received.token = header(request, "token");
    // The domain is looked for only when there is no JSON body, that is for GET and multipart
    // requests. The query comes first, then the form field, then the header; the first one present
    // wins, even with an empty value.
    if (!received.bodyMap) {
        for (const auto &[key, value] : received.query) {
            if (key == u"domainId") {
                received.domainId = value;
                break;
            }
        }
        if (!received.domainId && multipart && request.has_file("domainId"))
            received.domainId = QString::fromStdString(request.get_file_value("domainId").content);
        if (!received.domainId && request.has_header("domainId"))
            received.domainId = header(request, "domainId");
    }

    const QByteArray expected = RequestSignature::compute(RequestSignature::serverSignData(received), constant);
    // The comparison is exact, so a difference in letter case is a mismatch.
    if (expected != QByteArray::fromStdString(sign))
        return {false, "sign mismatch"};
    return {true, {}};
}

} // namespace movra::tools
