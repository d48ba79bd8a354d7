/*
 * Converts the catalogue between stage beans and a JSON array for the base codec, and adds a
 * decoding path of its own. That path unpacks the gzip bytes and lets BookCatalogReader fill the
 * stages directly, both on a worker.
 */
#include "features/wordbook/data/stores/book_catalog_codec.h"

#include "features/wordbook/data/stores/book_catalog_reader.h"

#include "core/database/gzip.h"
#include "platform/async/async.h"
#include "platform/json/json_type_error.h"

#include <string>

namespace movra::features::wordbook {

const BookCatalogCodec &BookCatalogCodec::instance()
{
    static const BookCatalogCodec codec;
    return codec;
}

platform::Json BookCatalogCodec::toJson(const BookCatalog &catalog) const
{
    platform::Json array = platform::Json::array();
    for (const BookStageResultBean &stage : catalog)
        array.push_back(stage.toJson());
    return array;
}

BookCatalog BookCatalogCodec::fromJson(platform::Json json) const
{
    // Checked first, since an object also has a size and would otherwise reach the indexing below.
    if (!json.is_array())
        throw platform::JsonTypeError(std::string("expected a list of stages, got ") + json.type_name());
    BookCatalog catalog;
    catalog.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        try {
            catalog.push_back(BookStageResultBean::fromJson(json[i]));
        } catch (const platform::JsonTypeError &error) {
            // Adds the position to the error's path, so a fault in the third stage is reported
            // under "[2]".
            throw error.inside("[" + std::to_string(i) + "]");
        }
    }
    return catalog;
}

QCoro::Task<BookCatalog> BookCatalogCodec::decodeStages(QByteArray bytes) const
{
    // The closure owns the bytes, so the work does not depend on the caller's buffer.
    auto reading = [stored = std::move(bytes)] {
        const QByteArray text = core::Gzip::decompress(stored);
        return BookCatalogReader::read(std::string_view(text.constData(), std::size_t(text.size())));
    };
    return platform::runOnWorker(std::move(reading));
}

} // namespace movra::features::wordbook
