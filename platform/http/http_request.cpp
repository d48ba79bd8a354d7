/*
 * Builds the address of a request from base, path and query.
 */
#include "platform/http/http_request.h"

namespace movra::platform {

QUrl HttpRequest::url() const
{
    const QUrl target(path);
    QUrl url = (target.isRelative() && baseUrl.isValid() && !baseUrl.isEmpty())
                   ? baseUrl.resolved(target)
                   : target;

    const QByteArray added = encodedQuery ? *encodedQuery : encodeQuery(query);
    if (!added.isEmpty()) {
        // Joins in encoded form, so escapes already in the path's query survive: /a?x=1 with y=2
        // added ends in x=1&y=2.
        QByteArray whole = url.query(QUrl::FullyEncoded).toLatin1();
        if (!whole.isEmpty())
            whole.append('&');
        whole.append(added);
        url.setQuery(QString::fromLatin1(whole), QUrl::TolerantMode);
    }
    return url;
}

} // namespace movra::platform
