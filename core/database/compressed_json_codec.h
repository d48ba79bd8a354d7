#pragma once

#include "core/database/compressed_json_migration.h"
#include "core/database/gzip.h"
#include "platform/async/async.h"
#include "platform/json/json.h"
#include "platform/json/json_parse.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <utility>

namespace movra::core {

// Stores values of T as gzip-compressed compact JSON text (UTF-8). A concrete
// codec supplies toJson and fromJson and holds no state; the codec must
// outlive the tasks it returns (codecs are long-lived constants).
//
// encode, decode and migrateLegacy run on a worker thread. Failures
// (malformed gzip, UTF-8 or JSON, a fromJson type error) fail the task.
template<typename T>
class CompressedJsonCodec
{
public:
    virtual ~CompressedJsonCodec() = default;

    virtual platform::Json toJson(const T &value) const = 0;
    // Throws (e.g. nlohmann's type_error) when the JSON does not describe a T.
    virtual T fromJson(platform::Json json) const = 0;

    // Move large values in: the copy would be made on the calling thread.
    QCoro::Task<QByteArray> encode(T value) const
    {
        return platform::runOnWorker([this, value = std::move(value)] { return encodeNow(value); });
    }

    QCoro::Task<T> decode(QByteArray bytes) const
    {
        return platform::runOnWorker([this, bytes = std::move(bytes)] { return decodeNow(bytes); });
    }

    // Moves JSON text kept by older versions: the value is decoded from the
    // text, and the bytes compress the text itself as it stands (spaces
    // included), not a re-encoding of the value.
    QCoro::Task<CompressedJsonMigration<T>> migrateLegacy(QString legacyText) const
    {
        return platform::runOnWorker([this, text = std::move(legacyText)] { return migrateNow(text); });
    }

    // The same work on the calling thread.
    QByteArray encodeNow(const T &value) const
    {
        // dump() writes compact text and throws on strings that are not UTF-8.
        const std::string text = toJson(value).dump();
        return Gzip::compress(QByteArrayView(text.data(), qsizetype(text.size())));
    }

    T decodeNow(QByteArrayView bytes) const
    {
        const QByteArray text = Gzip::decompress(bytes);
        // The parser accepts only well-formed UTF-8 (no overlong forms,
        // surrogates or stray continuation bytes).
        return fromJson(platform::parseJson(std::string_view(text.constData(), std::size_t(text.size()))));
    }

    CompressedJsonMigration<T> migrateNow(const QString &legacyText) const
    {
        const QByteArray utf8 = legacyText.toUtf8();
        T value = fromJson(platform::parseJson(std::string_view(utf8.constData(), std::size_t(utf8.size()))));
        return {std::move(value), Gzip::compress(utf8)};
    }
};

} // namespace movra::core
