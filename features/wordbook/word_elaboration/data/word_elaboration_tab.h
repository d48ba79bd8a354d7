#pragma once

// The sections of the word detail page, each with its tab, and the rule that
// picks them from an entry.

#include "features/wordbook/data/models/word_dictionary_beans.h"

#include <QString>

#include <vector>

namespace movra::features::wordbook::word_elaboration {

struct WordElaborationTab
{
    QString title;
    int type = 0; // the section id

    static WordElaborationTab word();
    static WordElaborationTab sentences();
    static WordElaborationTab tenses();
    static WordElaborationTab affix();
    static WordElaborationTab story();
    static WordElaborationTab derivatives();
    static WordElaborationTab phrases();
    static WordElaborationTab exam();

    bool operator==(const WordElaborationTab &) const = default;
};

// The tabs the entry fills, in page order: word (a wordName, empty text
// included), exam (a non-empty tabList), tenses, phrases, affix (present,
// whatever it holds), sentences, story (a text of non-zero length,
// untrimmed), derivatives. An empty list gives no tab. A new list each call.
std::vector<WordElaborationTab> elaborationTabs(const WordDictionaryDetailBean &entry);

} // namespace movra::features::wordbook::word_elaboration
