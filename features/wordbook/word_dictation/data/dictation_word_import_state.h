#pragma once

// The word import's page state and the outcomes of its two operations.

#include "router/wordbook_params.h"

#include <QString>

#include <optional>

namespace movra::features::wordbook::word_dictation {

struct DictationWordImportState
{
    // A submit request runs; "确定" takes no taps.
    bool submitting = false;
    // A photo is being read.
    bool recognizing = false;

    bool operator==(const DictationWordImportState &) const = default;
};

// A submit's outcome: a toast (none when empty) or the dictation to open.
struct DictationWordImportActionResult
{
    QString message;
    std::optional<router::WordDictationParams> dictationParams;
};

// A photo's outcome: the recognised words, or a toast (none when empty).
struct WordOcrResult
{
    std::optional<QString> text;
    QString errorMessage;
};

} // namespace movra::features::wordbook::word_dictation
