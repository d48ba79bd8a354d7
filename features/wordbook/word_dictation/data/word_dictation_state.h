#pragma once

// The whole state of one dictation page, replaced as a whole on every change.

#include "features/wordbook/data/models/exercise_word_beans.h"
#include "features/wordbook/word_kit/presentation/widgets/bars/spell_left_nav_item.h"
#include "features/wordbook/word_dictation/data/dictation_form.h"

#include "router/wordbook_params.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook::word_dictation {

struct WordDictationState
{
    // As loaded: a scene source's bookId is its selfBookId when one is given.
    router::WordDictationParams params;
    std::vector<UserBookWordsStudyItemBean> list;
    std::vector<SpellLeftNavItem> leftNavList;
    int initialIndex = 0;
    // The current word with phonetics and meanings; false shows only the
    // playback picture.
    bool eyesShow = true;
    DictationForm form;
    bool showCompleteDialog = false;
    bool loading = true;
    std::optional<QString> errorMessage;

    bool operator==(const WordDictationState &) const = default;
};

// What a photo check gives back: whether the cloud bot read the sheet, and
// the bot's reply.
struct DictationOcrResult
{
    bool clientRecognized = false;
    QString text;

    bool operator==(const DictationOcrResult &) const = default;
};

} // namespace movra::features::wordbook::word_dictation
