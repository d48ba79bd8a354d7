#pragma once

// Puts course-text sentences and chapter sentences into the records the
// follow, practice and fill-in tabs share, so that they treat both sources
// alike. Pure: nothing is kept.

#include "features/sentence/data/models/outside_reading_beans.h"
#include "features/sentence/data/models/textbook_beans.h"
#include "features/sentence/reading/ai_speaking_detail/data/models/scene_book_beans.h"

#include "shared/models/unit_sentence_info_bean.h"

#include <vector>

namespace movra::features::sentence {

// Per page its blanked sentences when there are any, else its sentences.
std::vector<shared::UnitSentenceInfoBean> flattenUnitPages(const std::vector<UnitPageAllInfoBean> &pages);

// wordList when not empty, else textList, else nothing.
std::vector<shared::SentenceTextWordBean> unitSentenceWords(const shared::UnitSentenceInfoBean &sentence);

BookCatalogueSentenceBean toBookCatalogueSentenceFromUnit(const shared::UnitSentenceInfoBean &sentence);
// The blanks live in wordList only: textList is not a fallback here.
ReadBookSentenceDigWordsBean toDigWordsFromUnit(const shared::UnitSentenceInfoBean &sentence);
ai_speaking_detail::SceneBookSentenceItemBean toSceneSentence(const BookCatalogueSentenceBean &sentence);
// voiceUs carries the sentence's own audio.
ai_speaking_detail::SceneBookSentenceItemBean toSceneSentenceFromUnit(const shared::UnitSentenceInfoBean &sentence);

} // namespace movra::features::sentence
