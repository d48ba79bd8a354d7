#pragma once

// The textbook the pupil studies now, kept under "current_book" as the
// book's JSON object, with "classify" [stageId, typeId] when it was chosen
// under a catalogue pair. An unreadable entry reads as nothing and is left
// as it is.

#include "features/wordbook/data/models/catalogue_beans.h"

#include <optional>
#include <vector>

namespace movra::features::wordbook {

class CurrentBookStore
{
public:
    CurrentBookStore() = delete;

    // The store's success flag.
    static bool save(const TextbookEnglishBean &book, std::optional<std::vector<qint64>> classify = std::nullopt);
    static std::optional<TextbookEnglishBean> read();
    // The numbers of the stored "classify" list, cut toward zero; other
    // elements are dropped. Nothing when the entry or the list is missing.
    static std::optional<std::vector<qint64>> readClassify();
};

} // namespace movra::features::wordbook
