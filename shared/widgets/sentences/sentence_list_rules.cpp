/*
 * Decides whether and where a sentence list scrolls when its current index moves. The caller
 * passes the result of atBottom into follow, which either keeps the list still or defers to
 * target. The QML class translates between optionals and the NaN and -1 that stand for none.
 */
#include "sentence_list_rules.h"

#include <algorithm>
#include <cmath>

namespace movra::shared {

std::optional<int> SentenceListRules::target(int currentIndex, int indexOffset, int itemCount)
{
    if (currentIndex < 0 || itemCount <= 0)
        return std::nullopt;
    // With 10 items, index 9 and offset 2 give 9; index 0 and offset -1 give 0.
    return std::clamp(currentIndex + indexOffset, 0, itemCount - 1);
}

bool SentenceListRules::atBottom(double viewportExtent, int itemCount, std::optional<double> lastTrailingEdge,
                                 double bottomInset)
{
    if (viewportExtent <= 0 || itemCount == 0 || !lastTrailingEdge)
        return false;
    // For a viewport of 800 and an inset of 40, the inset adds 0.05: an edge at 0.95 passes, one
    // at 0.96 does not.
    return *lastTrailingEdge > 0 && *lastTrailingEdge + bottomInset / viewportExtent <= 1.001;
}

std::optional<int> SentenceListRules::follow(int oldIndex, int newIndex, int indexOffset, int itemCount,
                                             bool atBottom)
{
    // Moving backward, or staying on the same index, still yields a target at the bottom.
    if (newIndex > oldIndex && atBottom)
        return std::nullopt;
    return target(newIndex, indexOffset, itemCount);
}

bool SentenceListRulesQml::atBottom(double viewportExtent, int itemCount, double lastTrailingEdge,
                                    double bottomInset) const
{
    const std::optional<double> edge = std::isnan(lastTrailingEdge) ? std::nullopt
                                                                    : std::optional<double>(lastTrailingEdge);
    return SentenceListRules::atBottom(viewportExtent, itemCount, edge, bottomInset);
}

int SentenceListRulesQml::follow(int oldIndex, int newIndex, int indexOffset, int itemCount, bool atBottom) const
{
    // -1 cannot be mistaken for a target, since those are clamped to 0 or above.
    return SentenceListRules::follow(oldIndex, newIndex, indexOffset, itemCount, atBottom).value_or(-1);
}

} // namespace movra::shared

#include "moc_sentence_list_rules.cpp"
