#pragma once

// The textbook catalogue as the blob "all_book_list" keeps it: gzip of the
// compact JSON array of the stages. Decoding takes only an array of stage
// objects.

#include "features/wordbook/data/models/catalogue_beans.h"

#include "core/database/compressed_json_codec.h"

#include <vector>

namespace movra::features::wordbook {

using BookCatalog = std::vector<BookStageResultBean>;

class BookCatalogCodec final : public core::CompressedJsonCodec<BookCatalog>
{
public:
    // The one codec; it outlives every task it hands out.
    static const BookCatalogCodec &instance();

    platform::Json toJson(const BookCatalog &catalog) const override;
    BookCatalog fromJson(platform::Json json) const override;

    // decode, reading the text straight into the stages (BookCatalogReader)
    // without a JSON value of the whole catalogue in between.
    QCoro::Task<BookCatalog> decodeStages(QByteArray bytes) const;
};

} // namespace movra::features::wordbook
