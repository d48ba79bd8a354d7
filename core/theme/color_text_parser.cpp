/*
 * Parses colour texts and CSS linear gradients into Qt values and remembers the results. A public
 * parser returns early for an absent text, then looks in its own cache and runs the uncached
 * parser on a miss. Failed parses are stored too, so a bad text is not matched again while its
 * entry lasts. The rgb()/rgba() pattern serves both the plain colours and the gradient stops. The
 * caches are shared statics without a lock, so calls must not overlap across threads.
 */
#include "core/theme/color_text_parser.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace movra::core {

namespace {

constexpr qsizetype kCacheLimit = 256;
// Applies to six-digit hex texts in parseRgbToHex; parseHexColor makes them opaque instead.
constexpr double kDefaultHexAlpha = 0.18;

template <typename Key, typename Value>
class BoundedCache
{
public:
    // Null means not cached, while a cached failure is a pointer to an empty optional. The pointer
    // holds only until the map changes, so callers copy the value at once.
    const Value *find(const Key &key) const
    {
        const auto it = map_.constFind(key);
        return it == map_.cend() ? nullptr : &it.value();
    }

    // A full cache is emptied before the new entry goes in.
    const Value &insert(const Key &key, Value value)
    {
        // With the limit at 256, the 257th distinct key clears the map and is then its only entry.
        if (map_.size() >= kCacheLimit)
            map_.clear();
        return map_.insert(key, std::move(value)).value();
    }

    qsizetype size() const { return map_.size(); }
    void clear() { map_.clear(); }

private:
    QHash<Key, Value> map_;
};

BoundedCache<QString, std::optional<QColor>> &hexCache()
{
    static BoundedCache<QString, std::optional<QColor>> cache;
    return cache;
}

// The default alpha is part of the key because it changes the result for six-digit texts.
BoundedCache<QPair<QString, double>, std::optional<QColor>> &rgbCache()
{
    static BoundedCache<QPair<QString, double>, std::optional<QColor>> cache;
    return cache;
}

BoundedCache<QString, std::optional<AppLinearGradient>> &gradientCache()
{
    static BoundedCache<QString, std::optional<AppLinearGradient>> cache;
    return cache;
}

const QString kNumber = QStringLiteral(R"((\d+(?:\.\d+)?))");

// One arg() call fills in all four places, and each brings one capture group: 1 to 3 are the
// channels, 4 the optional alpha. A pattern appended to this one therefore starts at group 5.
QString rgbaFunctionPattern()
{
    return QStringLiteral(R"(rgba?\(\s*%1\s*,\s*%1\s*,\s*%1\s*(?:,\s*%1\s*)?\))").arg(kNumber);
}

// Rounds, then limits to the channel range: 127.5 gives 128 and 300 gives 255.
int channel(const QString &number)
{
    return std::clamp(static_cast<int>(std::round(number.toDouble())), 0, 255);
}

// The colour of an rgb()/rgba() match whose groups 1 to 4 are the numbers.
QColor colorOfMatch(const QRegularExpressionMatch &m)
{
    QColor c(channel(m.captured(1)), channel(m.captured(2)), channel(m.captured(3)));
    const QString alpha = m.captured(4);
    c.setAlphaF(alpha.isEmpty() ? 1.0f : static_cast<float>(std::clamp(alpha.toDouble(), 0.0, 1.0)));
    return c;
}

bool isHexDigits(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar ch) {
        const char16_t c = ch.unicode();
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
}

std::optional<QColor> parseHexUncached(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(?:[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"));
    QString s = text.trimmed();
    if (s.startsWith(u'#'))
        s.remove(0, 1);
    if (!pattern.match(s).hasMatch())
        return std::nullopt;
    // Eight digits are read as AARRGGBB, so 80FF0000 is red with alpha 128.
    const uint value = s.toUInt(nullptr, 16);
    return QColor::fromRgba(s.size() == 6 ? (0xFF000000u | value) : value);
}

std::optional<QColor> parseRgbUncached(const QString &trimmed, double defaultAlpha)
{
    static const QRegularExpression function(QLatin1Char('^') + rgbaFunctionPattern() + QLatin1Char('$'));
    const auto m = function.match(trimmed);
    if (m.hasMatch())
        return colorOfMatch(m);

    QString hex = trimmed;
    hex.remove(u'#');
    if ((hex.size() != 6 && hex.size() != 8) || !isHexDigits(hex))
        return std::nullopt;
    // Here the alpha of an eight-digit text comes last, unlike in parseHexUncached: FF000080 is
    // red with alpha 128.
    const uint rgb = hex.left(6).toUInt(nullptr, 16);
    QColor c = QColor::fromRgb(rgb);
    if (hex.size() == 6)
        c.setAlphaF(static_cast<float>(defaultAlpha));
    else
        c.setAlphaF(static_cast<float>(hex.mid(6, 2).toUInt(nullptr, 16) / 255.0));
    return c;
}

std::pair<QPointF, QPointF> gradientDirection(const QString &body)
{
    static const QRegularExpression angle(QStringLiteral(R"((-?\d+(?:\.\d+)?)\s*deg)"));
    static const QRegularExpression side(QStringLiteral(R"(to\s+(top|right|bottom|left))"));
    if (const auto m = angle.match(body); m.hasMatch()) {
        // CSS angles start at the top and turn clockwise, and y points down here: 0deg runs from
        // (0, 1) to (0, -1), 90deg from (-1, 0) to (1, 0).
        const double a = m.captured(1).toDouble() * std::numbers::pi / 180.0;
        return {QPointF(-std::sin(a), std::cos(a)), QPointF(std::sin(a), -std::cos(a))};
    }
    if (const auto m = side.match(body); m.hasMatch()) {
        const QString word = m.captured(1);
        QPointF end = AppLinearGradient::centerLeft;
        if (word == u"top")
            end = AppLinearGradient::topCenter;
        else if (word == u"right")
            end = AppLinearGradient::centerRight;
        else if (word == u"bottom")
            end = AppLinearGradient::bottomCenter;
        // The box is centred on (0, 0), so negating the end gives the opposite side.
        return {-end, end};
    }
    // Without a direction, CSS gradients run from top to bottom.
    return {AppLinearGradient::topCenter, AppLinearGradient::bottomCenter};
}

std::optional<AppLinearGradient> parseGradientUncached(const QString &text)
{
    static const QRegularExpression outer(QStringLiteral(R"(^linear-gradient\s*\((.*)\)\s*$)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression stop(rgbaFunctionPattern() + QStringLiteral(R"(\s*(\d+(?:\.\d+)?%)?)"));

    const auto outerMatch = outer.match(text.trimmed());
    if (!outerMatch.hasMatch())
        return std::nullopt;
    const QString body = outerMatch.captured(1);

    QList<QColor> colors;
    QList<std::optional<double>> given;
    // The scan picks out the rgb()/rgba() colours and passes over the text between them, including
    // the direction.
    for (auto it = stop.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        colors.append(colorOfMatch(m));
        const QString percent = m.captured(5);
        given.append(percent.isEmpty() ? std::nullopt : std::optional<double>(percent.chopped(1).toDouble() / 100.0));
    }
    if (colors.isEmpty())
        return std::nullopt;

    const qsizetype n = colors.size();
    QList<double> stops;
    bool anyGiven = false;
    for (qsizetype i = 0; i < n; ++i) {
        anyGiven = anyGiven || given.at(i).has_value();
        // A colour without a percentage takes its place in the even spread over all colours: the
        // second of three gets 0.5.
        stops.append(given.at(i).value_or(n > 1 ? double(i) / double(n - 1) : 0.0));
    }
    // Stops that fall short of an end are extended with a copy of the outermost colour: 20% and
    // 80% become 0, 0.2, 0.8 and 1.
    if (anyGiven) {
        if (stops.first() > 0) {
            colors.prepend(colors.first());
            stops.prepend(0.0);
        }
        if (stops.last() < 1) {
            colors.append(colors.last());
            stops.append(1.0);
        }
    }

    AppLinearGradient g;
    std::tie(g.begin, g.end) = gradientDirection(body);
    for (qsizetype i = 0; i < colors.size(); ++i) {
        const double s = std::clamp(stops.at(i), 0.0, 1.0);
        // Kept stops rise strictly, so a colour that does not pass the last kept stop is dropped:
        // 0, 0.5, 0.5, 1 leaves three.
        if (!g.stops.isEmpty() && !(s > g.stops.last()))
            continue;
        g.colors.append(colors.at(i));
        g.stops.append(s);
    }
    // A lone colour sits at stop 0 here; doubling it gives a plain fill from 0 to 1.
    if (g.colors.size() == 1) {
        g.colors.append(g.colors.first());
        g.stops.append(1.0);
    }
    return g;
}

} // namespace

std::optional<QColor> parseHexColor(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    auto &cache = hexCache();
    if (const auto *hit = cache.find(*text))
        return *hit;
    return cache.insert(*text, parseHexUncached(*text));
}

QColor letterSymbolColor(const std::optional<QString> &text, const QColor &fallback)
{
    if (!text)
        return fallback;
    // This one colour is swapped for a fixed darker one, in either letter case and with or without
    // the #, before the general parser sees it.
    if (QString(*text).remove(u'#').toUpper() == u"42A5F5")
        return QColor::fromRgba(0xFF1E88E5);
    return parseHexColor(text).value_or(fallback);
}

std::optional<QColor> parseRgbToHex(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // Texts that differ only in outer spaces share an entry here, while the other two caches use
    // the text as given.
    const QPair<QString, double> key(text->trimmed(), kDefaultHexAlpha);
    auto &cache = rgbCache();
    if (const auto *hit = cache.find(key))
        return *hit;
    return cache.insert(key, parseRgbUncached(key.first, kDefaultHexAlpha));
}

std::optional<AppLinearGradient> parseCssLinearGradient(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    auto &cache = gradientCache();
    if (const auto *hit = cache.find(*text))
        return *hit;
    return cache.insert(*text, parseGradientUncached(*text));
}

ColorTextCacheSizes colorTextCacheSizes()
{
    return {hexCache().size(), rgbCache().size(), gradientCache().size()};
}

// Clearing changes no result, since each parse depends on its key alone; later calls simply parse
// again.
void clearColorTextCaches()
{
    hexCache().clear();
    rgbCache().clear();
    gradientCache().clear();
}

} // namespace movra::core
