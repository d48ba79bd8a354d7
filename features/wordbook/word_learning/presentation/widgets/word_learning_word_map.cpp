/*
 * Rebuilds a word's bean from its map by way of JSON, giving none when the map is empty or parsing
 * throws, so callers need no try block.
 */
#include "features/wordbook/word_learning/presentation/widgets/word_learning_word_map.h"

#include "platform/json/json.h"

namespace movra::features::wordbook {

std::optional<BookUnitWordBean> wordLearningWordFromMap(const QVariantMap &word)
{
    if (word.isEmpty())
        return std::nullopt;
    try {
        return BookUnitWordBean::fromJson(platform::variantToJson(word));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace movra::features::wordbook
