/*
 * Checks a tab type number before it becomes an enum value, and looks up the label of such a
 * value.
 */
#include "features/wordbook/learn_record/learn_record_state.h"

#include <array>

namespace movra::features::wordbook::learn_record {

std::optional<BookStudyWordType> bookStudyWordTypeFromValue(std::optional<qint64> value)
{
    if (!value || *value < 1 || *value > 6)
        return std::nullopt;
    return static_cast<BookStudyWordType>(*value);
}

QString bookStudyWordTypeLabel(BookStudyWordType type)
{
    static const std::array kLabels{"已学习", "未学习", "已掌握", "已收藏", "字母正序", "未掌握"};
    // The enum starts at 1 and the array at 0, so mastered (3) reads index 2; the labels must keep
    // the enum's order.
    return QString::fromUtf8(kLabels[static_cast<std::size_t>(type) - 1]);
}

} // namespace movra::features::wordbook::learn_record
