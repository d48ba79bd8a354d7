#pragma once

// The import field's text rules: photo words are appended after a line
// break (alone in an empty field), never cut; typing stops at the limit,
// which a longer text from a photo keeps but does not grow past.

#include <QString>

namespace movra::features::wordbook::word_dictation {

inline constexpr int kImportTypedLimit = 2000;

// The field's text with the photo's words after it.
QString appendedImportText(const QString &field, const QString &recognized);

struct LimitedImportText
{
    QString text;
    int cursor = 0;

    bool operator==(const LimitedImportText &) const = default;
};

// `edited` as typing may leave it: an edit that makes `before` longer past
// `limit` (or past its own length, when already longer) loses the end of
// what it inserted before `cursor` (the caret after the edit).
LimitedImportText limitTypedImportText(const QString &before, const QString &edited, int cursor,
                                       int limit = kImportTypedLimit);

} // namespace movra::features::wordbook::word_dictation
