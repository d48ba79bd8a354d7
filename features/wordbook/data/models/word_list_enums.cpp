/*
 * Turns the two enumerations into text and maps the show type to and from its cover index. The
 * index mapping gives back the same type for 0, 1 and 2.
 */
#include "features/wordbook/data/models/word_list_enums.h"

namespace movra::features::wordbook {

QString toText(WordMatchStatus status)
{
    switch (status) {
    case WordMatchStatus::idle:
        return QStringLiteral("WordMatchStatus.idle");
    case WordMatchStatus::correct:
        return QStringLiteral("WordMatchStatus.correct");
    case WordMatchStatus::incorrect:
        return QStringLiteral("WordMatchStatus.incorrect");
    }
    // Reached only by a value outside the enumerators, for example one cast from a number; the
    // result is a null QString.
    return {};
}

QString toText(WordShowType type)
{
    switch (type) {
    case WordShowType::all:
        return QStringLiteral("WordShowType.all");
    case WordShowType::coverChinese:
        return QStringLiteral("WordShowType.coverChinese");
    case WordShowType::coverEnglish:
        return QStringLiteral("WordShowType.coverEnglish");
    }
    return {};
}

int coverIndexOf(WordShowType type)
{
    // Relies on the explicit values in the enum, so renumbering them breaks the match with the
    // switch below.
    return static_cast<int>(type);
}

WordShowType wordShowTypeOfCoverIndex(int index)
{
    switch (index) {
    case 1:
        return WordShowType::coverChinese;
    case 2:
        return WordShowType::coverEnglish;
    default:
        return WordShowType::all;
    }
}

} // namespace movra::features::wordbook
