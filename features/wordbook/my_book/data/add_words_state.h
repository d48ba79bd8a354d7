#pragma once

// What the adding-words page shows: the typed words and unit name, the
// submission and recognition flags, and the counts of the last successful
// submission. Replaced as a whole.

#include <QString>

namespace movra::features::wordbook::my_book {

struct AddWordsState
{
    // Sent as typed: the server reads one word a line.
    QString words;
    // Create-unit mode's name.
    QString unitName;
    bool submitting = false;
    bool ocrLoading = false;
    bool resultShow = false;
    qint64 successNum = 0;
    qint64 haveNum = 0;
    // Not found plus already present.
    qint64 failNum = 0;
    // Not found, then already present, joined with ",".
    QString failWords;

    bool operator==(const AddWordsState &) const = default;
};

} // namespace movra::features::wordbook::my_book
