#pragma once

// The catalogue's stages read straight from JSON text into the beans, with
// no JSON value of the whole text in between: the same stages, defaults and
// errors as parsing the text and reading each stage with
// BookStageResultBean::fromJson (a repeated key takes its last value, keys
// not in a bean are skipped). Lenient fields read their scalars leniently.

#include "features/wordbook/data/models/catalogue_beans.h"

#include <string_view>
#include <vector>

namespace movra::features::wordbook {

class BookCatalogReader
{
public:
    BookCatalogReader() = delete;

    // Throws nlohmann's parse_error for text that is not one JSON value and
    // JsonTypeError (with its path, "[0].bookTypeList[1].autoId") for a value
    // of the wrong kind, or when the text is not a list of stages.
    static std::vector<BookStageResultBean> read(std::string_view text);
};

} // namespace movra::features::wordbook
