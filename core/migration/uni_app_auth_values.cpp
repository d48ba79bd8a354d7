/*
 * Turns the raw key-value content of an old store into the list of preference writes for one
 * session. Each field is looked up, freed from its optional type wrapper and then read as text or
 * integer. Absent values pass through as none, while damaged or unsupported ones raise
 * LegacyFormatError. Conversion reads the fields before it returns, so a bad field stops the
 * migration before the first write.
 */
#include "core/migration/uni_app_auth_values.h"

#include <QRegularExpression>

#include <cmath>

namespace movra::core {

namespace {

LegacyFormatError fieldError(const QString &key, const char *problem)
{
    return LegacyFormatError(QStringLiteral("旧字段 ") + key + QString::fromUtf8(problem));
}

// An absent key, a key holding null and a source that is not an object all give null, so callers
// handle one case.
platform::Json entry(const platform::Json &source, const QString &key)
{
    if (!source.is_object())
        return nullptr;
    const auto it = source.find(key.toStdString());
    return it == source.end() ? platform::Json(nullptr) : *it;
}

// Removes the JSON type wrapper from a stored value. Text that is not a wrapper comes back
// unchanged, and none stands for null or undefined.
std::optional<platform::Json> unwrap(const platform::Json &value, const QString &key)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        return value;
    const QString text = QString::fromStdString(value.get<std::string>());
    if (text.startsWith(QLatin1String("DCDBFile_")))
        throw fieldError(key, " 使用了未支持的外置文件");
    // White space is skipped only to find an opening brace; plain text is returned with its
    // leading spaces.
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    if (start == text.size() || text[start] != u'{')
        return value;

    const platform::Json parsed = platform::Json::parse(value.get<std::string>(), nullptr, false);
    // Broken JSON counts as a damaged wrapper only if it has a "type" key: {"type":"string","da
    // throws, while {abc is ordinary text.
    if (parsed.is_discarded()) {
        static const QRegularExpression typeKey(QStringLiteral("\"type\"\\s*:"));
        if (text.contains(typeKey))
            throw fieldError(key, " 的类型包装损坏");
        return value;
    }
    if (!parsed.is_object() || !parsed.contains("type"))
        return value;
    const platform::Json &type = parsed["type"];
    // Undefined is accepted alone or with null data; {"type":"undefined","data":5} falls through
    // to the final error.
    if (type == "undefined" && parsed.size() == 1)
        return std::nullopt;
    if (!parsed.contains("data"))
        throw fieldError(key, " 的类型包装缺少数据");
    const platform::Json &data = parsed["data"];
    if (data.is_null())
        return std::nullopt;
    if (type == "string" && data.is_string())
        return data;
    // A number may be stored as text: {"type":"number","data":"12"} gives "12", which readInteger
    // then parses.
    if (type == "number" && (data.is_number() || data.is_string()))
        return data;
    throw fieldError(key, " 的类型包装不受支持");
}

bool isBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

} // namespace

LegacyFormatError::LegacyFormatError(const QString &message) : std::runtime_error(message.toStdString()) {}

std::optional<platform::Json> UniAppAuthValues::readValue(const platform::Json &source, const QString &key)
{
    const platform::Json value = entry(source, key);
    // A companion type of "string" means the text is taken literally, even if it looks like a
    // wrapper. The one exception is the exact undefined wrapper, which goes on to unwrap() and
    // becomes none.
    if (entry(source, key + QStringLiteral("__TYPE")) == "string"
        && !(value.is_string() && value.get<std::string>() == R"({"type":"undefined"})")) {
        if (value.is_null())
            return std::nullopt;
        return value;
    }
    return unwrap(value, key);
}

std::optional<QString> UniAppAuthValues::readText(const platform::Json &source, const QString &key)
{
    const std::optional<platform::Json> value = readValue(source, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw fieldError(key, " 不是字符串");
    return QString::fromStdString(value->get<std::string>());
}

std::optional<qint64> UniAppAuthValues::readInteger(const platform::Json &source, const QString &key)
{
    const std::optional<platform::Json> value = readValue(source, key);
    if (!value)
        return std::nullopt;
    double number = 0;
    if (value->is_number_integer())
        return value->get<qint64>();
    if (value->is_number()) {
        number = value->get<double>();
    } else if (value->is_string()) {
        const QString text = QString::fromStdString(value->get<std::string>()).trimmed();
        if (text.isEmpty())
            return std::nullopt;
        bool ok = false;
        // Whole numbers are parsed as integers first, because a double cannot hold every integer
        // above 2^53. The double parse then accepts forms such as "12.0" or "1e3".
        const qint64 integer = text.toLongLong(&ok);
        if (ok)
            return integer;
        number = text.toDouble(&ok);
        if (!ok)
            throw fieldError(key, " 不是有效整数");
    } else {
        throw fieldError(key, " 不是有效整数");
    }
    // Refuses infinities, NaN and fractions such as 12.5. The bound lies just below 2^63, about
    // 9.22e18, so the cast cannot overflow.
    if (!std::isfinite(number) || number != std::trunc(number) || std::fabs(number) >= 9.2e18)
        throw fieldError(key, " 不是有效整数");
    return static_cast<qint64>(number);
}

std::optional<MigratedValues> UniAppAuthValues::convert(const platform::Json &source,
                                                        const std::optional<QString> &legacyDeviceId)
{
    const std::optional<QString> token = readText(source, QStringLiteral("user_token"));
    const std::optional<QString> domainKey = readText(source, QStringLiteral("domain_key"));
    // Both credentials empty or absent means no session. Just one of them, or one of only spaces,
    // is an incomplete session and throws below.
    if ((!token || token->isEmpty()) && (!domainKey || domainKey->isEmpty()))
        return std::nullopt;
    if (isBlank(token) || isBlank(domainKey))
        throw LegacyFormatError(QStringLiteral("旧会话凭证不完整"));
    if (isBlank(legacyDeviceId))
        throw LegacyFormatError(QStringLiteral("旧会话缺少绑定的设备标识"));

    // An absent field becomes a removal, so a value already in the preferences does not survive
    // beside the migrated session. The explicit return type lets both returns yield the variant.
    auto orRemove = [](const auto &value) -> MigratedValue {
        if (!value)
            return std::monostate{};
        return *value;
    };
    // Written in this order, with both token keys last, so an earlier refused write stops before
    // any token is stored. The two keys set to none have no legacy source and are always removed.
    return MigratedValues{
        {QStringLiteral("legacy_uniapp_device_id"), *legacyDeviceId},
        {QStringLiteral("nick_name"), orRemove(readText(source, QStringLiteral("nick_name")))},
        {QStringLiteral("avatar_url"), orRemove(readText(source, QStringLiteral("avatar_url")))},
        {QStringLiteral("studyDayTotal"), orRemove(readInteger(source, QStringLiteral("studyDayTotal")))},
        {QStringLiteral("domain_key"), *domainKey},
        {QStringLiteral("auth_open_id"), std::monostate{}},
        {QStringLiteral("avatarFrameUrl"), std::monostate{}},
        {QStringLiteral("user_token"), *token},
        {QStringLiteral("auth_token"), *token},
    };
}

} // namespace movra::core
