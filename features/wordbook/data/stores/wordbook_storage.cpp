/*
 * Gives the wordbook's preference entries typed access through AppStorage, one fixed key for each.
 * Values pass through as plain text: JSON, dates and addresses are neither parsed nor checked
 * here, so callers handle absent, empty or malformed text themselves. Writes and removals hand
 * AppStorage's flag back to the caller. Nothing is cached in this layer, so each read asks the
 * store again.
 */
#include "features/wordbook/data/stores/wordbook_storage.h"

#include "core/storage/app_storage.h"

namespace movra::features::wordbook {

using core::AppStorage;

namespace {

QString wordbookKey(const char *key)
{
    return QString::fromLatin1(key);
}

} // namespace

std::optional<QString> WordbookStorage::currentBook() { return AppStorage::getString(wordbookKey(kCurrentBook)); }

bool WordbookStorage::setCurrentBook(const QString &json)
{
    return AppStorage::setString(wordbookKey(kCurrentBook), json);
}

std::optional<QString> WordbookStorage::catalogFetchedDate()
{
    return AppStorage::getString(wordbookKey(kCatalogFetchedDate));
}

bool WordbookStorage::setCatalogFetchedDate(const QString &day)
{
    return AppStorage::setString(wordbookKey(kCatalogFetchedDate), day);
}

std::optional<QString> WordbookStorage::catalogTopImage()
{
    return AppStorage::getString(wordbookKey(kCatalogTopImage));
}

bool WordbookStorage::setCatalogTopImage(const QString &address)
{
    return AppStorage::setString(wordbookKey(kCatalogTopImage), address);
}

// The old text form of the catalogue; BookCatalogCache reads it for migration and removes it once
// the blob has taken over.
std::optional<QString> WordbookStorage::allBookList() { return AppStorage::getString(wordbookKey(kAllBookList)); }

bool WordbookStorage::clearAllBookList() { return AppStorage::remove(wordbookKey(kAllBookList)); }

std::optional<QString> WordbookStorage::studyUnitList() { return AppStorage::getString(wordbookKey(kStudyUnitList)); }

bool WordbookStorage::setStudyUnitList(const QString &json)
{
    return AppStorage::setString(wordbookKey(kStudyUnitList), json);
}

bool WordbookStorage::clearStudyUnitList() { return AppStorage::remove(wordbookKey(kStudyUnitList)); }

bool WordbookStorage::clearUnripeWordIdList()
{
    // Unlike the other clears, this one keeps the entry and stores an empty JSON array, so a later
    // read finds a list without elements rather than no entry.
    return AppStorage::setString(wordbookKey(kUnripeWordIdList), QStringLiteral("[]"));
}

std::optional<QString> WordbookStorage::searchHistory() { return AppStorage::getString(wordbookKey(kSearchHistory)); }

bool WordbookStorage::setSearchHistory(const QString &json)
{
    return AppStorage::setString(wordbookKey(kSearchHistory), json);
}

bool WordbookStorage::clearSearchHistory() { return AppStorage::remove(wordbookKey(kSearchHistory)); }

} // namespace movra::features::wordbook
