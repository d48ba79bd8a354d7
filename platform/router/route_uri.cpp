/*
 * Splits location text into a decoded, canonical path and a query that stays percent-encoded, and
 * joins such parts again. The query is decoded only after queryItems() has cut it at "&" and "=",
 * so encoded separators inside a value survive; buildLocation() encodes keys and values to fit
 * that split.
 */
#include "platform/router/route_uri.h"

#include <QUrl>

#include <stdexcept>

namespace movra::platform {

namespace {

// "a/b//" becomes "/a/b"; "" and "///" both become "/".
QString canonicalPath(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path.isEmpty())
        return QStringLiteral("/");
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    return path;
}

} // namespace

QueryItems RouteUri::queryItems() const
{
    QueryItems items;
    if (query.isEmpty())
        return items;
    const auto parts = QStringView(query).split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const auto &part : parts) {
        // Only the first "=" separates: "k=a=b" gives "k" and "a=b", while "k" alone gets an empty
        // value.
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            items.append({decodeQueryComponent(part), QString()});
        else
            items.append({decodeQueryComponent(part.left(eq)), decodeQueryComponent(part.mid(eq + 1))});
    }
    return items;
}

QueryParameters RouteUri::queryParameters() const
{
    QueryParameters parameters;
    for (const auto &[key, value] : queryItems())
        parameters.insert(key, value);
    return parameters;
}

QString RouteUri::toString() const
{
    return query.isEmpty() ? path : path + QLatin1Char('?') + query;
}

RouteUri RouteUri::parse(const QString &text)
{
    // QUrl counts an empty text as invalid, so without this it would throw instead of giving the
    // root.
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        throw std::invalid_argument("not a valid location: " + text.toStdString());
    RouteUri uri;
    uri.path = canonicalPath(url.path(QUrl::FullyDecoded));
    uri.query = url.query(QUrl::FullyEncoded);
    return uri;
}

QString encodeUriComponent(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding("!~*'()"));
}

QString decodeQueryComponent(QStringView text)
{
    QByteArray bytes = text.toUtf8();
    // Before the percent-decoding, so that an encoded plus stays one: "a+b%2Bc" becomes "a b+c".
    bytes.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

QString buildLocation(const QString &path, const QueryItems &items)
{
    QString location = path;
    for (qsizetype i = 0; i < items.size(); ++i) {
        location += QLatin1Char(i == 0 ? '?' : '&');
        location += encodeUriComponent(items[i].first) + QLatin1Char('=') + encodeUriComponent(items[i].second);
    }
    return location;
}

} // namespace movra::platform
