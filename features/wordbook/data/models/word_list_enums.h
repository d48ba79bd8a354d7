#pragma once

// Two small enumerations that word lists and the matching games share.

#include <QString>

namespace movra::features::wordbook {

// The state of the current pick in the matching games.
enum class WordMatchStatus { idle, correct, incorrect };

// "WordMatchStatus.idle" and so on.
QString toText(WordMatchStatus status);

// Which side of every word card a word list hides until the card is revealed;
// the value is the cover index.
enum class WordShowType { all = 0, coverChinese = 1, coverEnglish = 2 };

// "WordShowType.all" and so on.
QString toText(WordShowType type);
int coverIndexOf(WordShowType type);
// The cover tab index of a word-list page: 1 and 2 hide a side, any other
// index hides nothing.
WordShowType wordShowTypeOfCoverIndex(int index);

} // namespace movra::features::wordbook
