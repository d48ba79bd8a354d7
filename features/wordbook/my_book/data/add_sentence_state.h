#pragma once

// The adding-sentences controller's value and the outcome of one photo
// recognition.

#include <QString>

#include <optional>

namespace movra::features::wordbook::my_book {

struct AddSentenceState
{
    // The title and the name sent with the sentences.
    QString bookName;

    bool operator==(const AddSentenceState &) const = default;
};

// Exactly one of the two is set.
struct SentenceOcrResult
{
    std::optional<QString> text;
    // The toast; an empty one shows nothing.
    std::optional<QString> message;

    bool operator==(const SentenceOcrResult &) const = default;
};

} // namespace movra::features::wordbook::my_book
