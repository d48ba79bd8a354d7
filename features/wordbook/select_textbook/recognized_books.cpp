/*
 * Keeps the latest photo's candidates together with its address, beside a list of uploaded
 * addresses without duplicates. Changes are made on a copy of the state and published through
 * setState(). booksFor() answers only for the address last given to set(), until clear() removes
 * it.
 */
#include "features/wordbook/select_textbook/recognized_books.h"

namespace movra::features::wordbook {

const platform::NotifierProvider<RecognizedBooks> recognizedBooksProvider{{.name = "recognizedBooksProvider"}};

RecognizedBooksState RecognizedBooks::build(platform::Ref &)
{
    return {};
}

void RecognizedBooks::set(std::vector<TextbookEnglishBean> books, const QString &imageUrl)
{
    RecognizedBooksState next = state();
    next.books = std::move(books);
    next.imageUrl = imageUrl;
    if (!imageUrl.isEmpty() && !next.uploadedAddresses.contains(imageUrl))
        next.uploadedAddresses.append(imageUrl);
    setState(std::move(next));
}

void RecognizedBooks::rememberUpload(const QString &imageUrl)
{
    // Returning early for a known address also avoids publishing an unchanged state.
    if (imageUrl.isEmpty() || state().uploadedAddresses.contains(imageUrl))
        return;
    RecognizedBooksState next = state();
    next.uploadedAddresses.append(imageUrl);
    setState(std::move(next));
}

void RecognizedBooks::clear()
{
    RecognizedBooksState next = state();
    next.books.reset();
    next.imageUrl.clear();
    setState(std::move(next));
}

bool RecognizedBooks::wasUploaded(const QString &imageUrl) const
{
    return !imageUrl.isEmpty() && state().uploadedAddresses.contains(imageUrl);
}

std::optional<std::vector<TextbookEnglishBean>> RecognizedBooks::booksFor(const QString &imageUrl) const
{
    const RecognizedBooksState &current = state();
    // An empty list is still an answer, a search that found no book; nullopt means that no
    // candidates are held for this address.
    if (!current.books || imageUrl.isEmpty() || current.imageUrl != imageUrl)
        return std::nullopt;
    return current.books;
}

} // namespace movra::features::wordbook
