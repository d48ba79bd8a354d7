#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace movra::platform {

// Query parameters of a location, decoded; a repeated key keeps its last value.
using QueryParameters = QMap<QString, QString>;
using QueryItems = QList<QPair<QString, QString>>;

// A location: a path and its query. The path is canonical: it begins with
// "/" and has no trailing "/" (except the root itself); scheme, host and
// fragment of a full address are dropped.
struct RouteUri
{
    QString path = QStringLiteral("/");
    // The query as written (percent-encoded), without "?".
    QString query;

    QueryItems queryItems() const;
    QueryParameters queryParameters() const;
    // Path and query: "/a?b=1".
    QString toString() const;

    // Throws std::invalid_argument when the text is no valid address.
    static RouteUri parse(const QString &text);
};

// Encodes one URI component: everything but letters, digits and
// - _ . ! ~ * ' ( ) becomes %XX of its UTF-8 bytes.
QString encodeUriComponent(const QString &text);
// Decodes one query component: "+" is a blank, %XX are UTF-8 bytes.
QString decodeQueryComponent(QStringView text);
// "path?k=v&..." with every key and value encoded; no "?" without items.
QString buildLocation(const QString &path, const QueryItems &items);

} // namespace movra::platform
