/*
 * Keeps the current textbook as one JSON object in the preferences and reads the book and its
 * classify list from it separately. Both readers go through storedCurrentBookObject, so a missing
 * or damaged entry looks the same to them, while a bad book does not stop the classify list from
 * being read.
 */
#include "features/wordbook/data/stores/current_book_store.h"

#include "features/wordbook/data/stores/wordbook_storage.h"

#include "core/storage/app_storage.h"
#include "platform/json/json.h"

#include <cmath>
#include <limits>

namespace movra::features::wordbook {

using platform::Json;

namespace {

constexpr const char *kClassifyKey = "classify";

// The stored object, or nothing for an absent, empty or unreadable entry.
std::optional<Json> storedCurrentBookObject()
{
    std::optional<QString> text;
    try {
        text = WordbookStorage::currentBook();
    } catch (const core::AppStorageTypeError &) {
        return std::nullopt;
    }
    if (!text || text->isEmpty())
        return std::nullopt;
    const QByteArray utf8 = text->toUtf8();
    // With exceptions turned off, malformed text gives a discarded value, which is tested next.
    Json object = Json::parse(utf8.cbegin(), utf8.cend(), nullptr, false);
    if (object.is_discarded() || !object.is_object())
        return std::nullopt;
    return object;
}

std::optional<qint64> classifyNumber(const Json &value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (!value.is_number_float())
        return std::nullopt;
    // The fraction goes first: 4.7 becomes 4 and -4.7 becomes -4. The upper bound is exclusive
    // because the largest qint64 rounds up to 2^63 as a double, which no longer fits. The negated
    // test also rejects NaN, for which both comparisons are false.
    const double number = std::trunc(value.get<double>());
    // Out of range or not finite: not a usable id.
    if (!(number >= double(std::numeric_limits<qint64>::min()) && number < double(std::numeric_limits<qint64>::max())))
        return std::nullopt;
    return static_cast<qint64>(number);
}

} // namespace

bool CurrentBookStore::save(const TextbookEnglishBean &book, std::optional<std::vector<qint64>> classify)
{
    Json object = book.toJson();
    // The entry is replaced whole, so saving without a list does not carry over the earlier one.
    if (classify)
        object[kClassifyKey] = Json(*classify);
    return WordbookStorage::setCurrentBook(QString::fromStdString(object.dump()));
}

std::optional<TextbookEnglishBean> CurrentBookStore::read()
{
    const std::optional<Json> object = storedCurrentBookObject();
    if (!object)
        return std::nullopt;
    try {
        return TextbookEnglishBean::fromJson(*object);
    } catch (const platform::JsonTypeError &) {
        return std::nullopt;
    }
}

std::optional<std::vector<qint64>> CurrentBookStore::readClassify()
{
    const std::optional<Json> object = storedCurrentBookObject();
    if (!object)
        return std::nullopt;
    const auto entry = object->find(kClassifyKey);
    if (entry == object->end() || !entry->is_array())
        return std::nullopt;
    std::vector<qint64> ids;
    for (const Json &element : *entry) {
        // Dropped elements leave no gap: [3, "x", 4.7] gives 3 and 4. The result can therefore be
        // empty or shorter than the stored list.
        if (const std::optional<qint64> id = classifyNumber(element))
            ids.push_back(*id);
    }
    return ids;
}

} // namespace movra::features::wordbook
