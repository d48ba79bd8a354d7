#pragma once

// The wordbook's own preference keys: the current book, the catalogue's day
// and top picture, the legacy catalogue copy, the unit chosen for unit
// study, the unripe-word list and the word-search history. Getters give
// nothing for an absent key; setters and removers answer the store's
// success flag. A key holding another kind of value throws
// core::AppStorageTypeError; any use before AppStorage::init throws
// core::AppStorageStateError.

#include <QString>

#include <optional>

namespace movra::features::wordbook {

class WordbookStorage
{
public:
    WordbookStorage() = delete;

    static constexpr const char *kCurrentBook = "current_book";
    static constexpr const char *kCatalogFetchedDate = "todayStorageBook";
    static constexpr const char *kCatalogTopImage = "todayStorageBookTopImage";
    static constexpr const char *kAllBookList = "all_book_list";
    static constexpr const char *kStudyUnitList = "bookUnitList";
    static constexpr const char *kUnripeWordIdList = "current_book_unripe_word_id_list";
    static constexpr const char *kSearchHistory = "searchHistory";

    // JSON text of the current book with its classify pair.
    static std::optional<QString> currentBook();
    static bool setCurrentBook(const QString &json);
    // The UTC day of the last catalogue save.
    static std::optional<QString> catalogFetchedDate();
    static bool setCatalogFetchedDate(const QString &day);
    // The catalogue's top picture; empty text when it had none.
    static std::optional<QString> catalogTopImage();
    static bool setCatalogTopImage(const QString &address);
    // The catalogue as earlier versions kept it, to migrate.
    static std::optional<QString> allBookList();
    static bool clearAllBookList();
    // {"selectUnitIndex", "selectCourseId"} of the unit chosen for unit study.
    static std::optional<QString> studyUnitList();
    static bool setStudyUnitList(const QString &json);
    static bool clearStudyUnitList();
    // Writes "[]".
    static bool clearUnripeWordIdList();
    // JSON array of the word-search history.
    static std::optional<QString> searchHistory();
    static bool setSearchHistory(const QString &json);
    static bool clearSearchHistory();
};

} // namespace movra::features::wordbook
