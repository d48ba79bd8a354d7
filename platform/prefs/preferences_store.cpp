/*
 * Keeps preferences in a map in memory and mirrors that map to one JSON file. The constructor
 * fills the map through load(), and lookups read the map alone. setValue() and remove() change a
 * copy, pass it to write(), and adopt it only once the file is committed, so memory never runs
 * ahead of the disk. toJson() and fromJson() translate between the variant and JSON; a kind added
 * to one needs its counterpart in the other, or the value is lost at the next load.
 */
#include "platform/prefs/preferences_store.h"

#include "platform/json/json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

#include <limits>

namespace movra::platform {

namespace {

Q_LOGGING_CATEGORY(lcPrefs, "movra.platform.prefs")

std::string utf8(const QString &text)
{
    return text.toStdString();
}

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

Json toJson(const PreferenceValue &value)
{
    return std::visit(
        [](const auto &v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>) {
                return utf8(v);
            } else if constexpr (std::is_same_v<T, QStringList>) {
                Json list = Json::array();
                for (const QString &item : v)
                    list.push_back(utf8(item));
                return list;
            } else {
                return v; // qint64 stays a JSON integer, bool a JSON boolean
            }
        },
        value);
}

// Gives nothing for kinds the variant cannot hold: null, objects and floating-point numbers, so
// 1.0 is refused where 1 is taken.
std::optional<PreferenceValue> fromJson(const Json &json)
{
    switch (json.type()) {
    case Json::value_t::string:
        return PreferenceValue(fromUtf8(json.get<std::string>()));
    case Json::value_t::boolean:
        return PreferenceValue(json.get<bool>());
    case Json::value_t::number_integer:
        return PreferenceValue(qint64(json.get<std::int64_t>()));
    case Json::value_t::number_unsigned: {
        // The parser reads every non-negative integer as unsigned.
        const auto n = json.get<std::uint64_t>();
        // The largest qint64 is 9223372036854775807. One more than that still fits the unsigned
        // type but not the signed one, so it is refused rather than wrapped to a negative number.
        if (n > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return PreferenceValue(qint64(n));
    }
    case Json::value_t::array: {
        QStringList list;
        for (const Json &item : json) {
            // One item of another kind refuses the whole list: ["a", 1] gives nothing, not ["a"].
            if (!item.is_string())
                return std::nullopt;
            list.append(fromUtf8(item.get<std::string>()));
        }
        return PreferenceValue(list);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

PreferencesStore::PreferencesStore(const QString &filePath)
    : path_(filePath.isEmpty() ? defaultFilePath() : filePath)
{
    load();
}

PreferencesStore::~PreferencesStore() = default;

QString PreferencesStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/preferences.json");
}

std::optional<PreferenceValue> PreferencesStore::value(const QString &key) const
{
    const auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

bool PreferencesStore::contains(const QString &key) const
{
    return values_.count(key) != 0;
}

QStringList PreferencesStore::keys() const
{
    QStringList result;
    for (const auto &entry : values_)
        result.append(entry.first);
    return result;
}

bool PreferencesStore::setValue(const QString &key, const PreferenceValue &value)
{
    const auto it = values_.find(key);
    // Variants compare their type before their content, so replacing 1 with true or "1" counts as
    // a change and is written.
    if (it != values_.end() && it->second == value)
        return true;
    Values next = values_;
    next[key] = value;
    if (!write(next))
        return false;
    values_ = std::move(next);
    return true;
}

bool PreferencesStore::remove(const QString &key)
{
    if (!contains(key))
        return true;
    Values next = values_;
    next.erase(key);
    if (!write(next))
        return false;
    values_ = std::move(next);
    return true;
}

void PreferencesStore::load()
{
    QFile file(path_);
    // A missing file is the normal first start, hence no warning.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPrefs) << "偏好设置文件无法读取，按空设置处理:" << path_ << file.errorString();
        return;
    }
    const QByteArray bytes = file.readAll();
    // The parser's own messages quote the file's content, which may hold
    // private values, so they are not logged.
    const Json root = Json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    // With exceptions turned off, a syntax error (an empty file included) comes back as a
    // discarded value. Valid JSON such as [1] is turned away too, since only an object has keys to
    // load.
    if (root.is_discarded() || !root.is_object()) {
        qCWarning(lcPrefs) << "偏好设置文件已损坏，按空设置处理（文件保留至下次写入）:" << path_;
        return;
    }
    for (const auto &[key, json] : root.items()) {
        if (auto value = fromJson(json))
            values_[fromUtf8(key)] = std::move(*value);
        else
            qCWarning(lcPrefs) << "偏好设置中的值类型不受支持，已忽略:" << fromUtf8(key);
    }
}

bool PreferencesStore::write(const Values &values) const
{
    Json root = Json::object();
    for (const auto &[key, value] : values)
        root[utf8(key)] = toJson(value);
    // Invalid UTF-8 is replaced in the output instead of making dump() throw, and non-ASCII text
    // is written unescaped.
    const std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';

    const QString folder = QFileInfo(path_).absolutePath();
    // mkpath() also succeeds when the folder is already there. It runs before the open because
    // QSaveFile does not create folders.
    if (!QDir().mkpath(folder)) {
        qCWarning(lcPrefs) << "偏好设置写入失败：无法创建目录" << folder;
        return false;
    }
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcPrefs) << "偏好设置写入失败:" << path_ << file.errorString();
        return false;
    }
    // A short write counts as a failure too, and cancelling drops the temporary file so that a
    // truncated text cannot replace the old one.
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        qCWarning(lcPrefs) << "偏好设置写入失败:" << path_ << file.errorString();
        file.cancelWriting();
        return false;
    }
    // The target file changes only here; until then the earlier content is still in place.
    if (!file.commit()) {
        qCWarning(lcPrefs) << "偏好设置写入失败:" << path_ << file.errorString();
        return false;
    }
    return true;
}

} // namespace movra::platform
