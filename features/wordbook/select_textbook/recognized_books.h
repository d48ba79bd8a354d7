#pragma once

// Hands the books found for a cover photo from the selection page to the
// recognition result page. It also keeps every photo address this run
// uploaded for a search, so that the result page searches again only for
// one of those and never for an address a link brought in.

#include "features/wordbook/data/models/catalogue_beans.h"

#include "platform/state/provider.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace movra::features::wordbook {

struct RecognizedBooksState
{
    // Nothing until the selection page hands candidates over, and after clear().
    std::optional<std::vector<TextbookEnglishBean>> books;
    // The photo the candidates were found for.
    QString imageUrl;
    // Every address this run uploaded for a search, oldest first.
    QStringList uploadedAddresses;

    bool operator==(const RecognizedBooksState &) const = default;
};

class RecognizedBooks : public platform::Notifier<RecognizedBooksState>
{
public:
    RecognizedBooksState build(platform::Ref &ref) override;

    // The candidates of the photo at imageUrl; the address is remembered too.
    void set(std::vector<TextbookEnglishBean> books, const QString &imageUrl);
    // Remembers an address this run uploaded (with no candidates handed over).
    void rememberUpload(const QString &imageUrl);
    // Sets the candidates back to nothing; the uploaded addresses stay.
    void clear();

    // Whether this run uploaded imageUrl for a search.
    bool wasUploaded(const QString &imageUrl) const;
    // The handed-over candidates when they belong to imageUrl.
    std::optional<std::vector<TextbookEnglishBean>> booksFor(const QString &imageUrl) const;
};

// Kept for the whole run.
extern const platform::NotifierProvider<RecognizedBooks> recognizedBooksProvider;

} // namespace movra::features::wordbook
