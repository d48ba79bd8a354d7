/*
 * Computes the navigation bar's sizes, clamping the wanted tab width to what the window leaves.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/widgets/reading_detail_nav_metrics.h"

#include "shared/widgets/tabs/tab_bar_metrics.h"

#include <algorithm>

namespace movra::features::sentence::ai_speaking_detail {

double readingDetailTabsWidth(const QStringList &labels, const QFont &selected, const QFont &unselected,
                              double sidePadding, double windowWidth)
{
    QList<std::optional<shared::TabLabelLayout>> tabs;
    for (const QString &label : labels)
        tabs.append(shared::TabLabelLayout{.text = label});
    // With a side padding of 20 each tab gets 42 extra. If 306 is wanted in a 400 wide window, 288
    // is returned; a window of 100 gives 0, not -12.
    const double wanted = shared::requiredTabBarWidth(tabs, selected, unselected, 2 * sidePadding + 2, 0, false);
    return std::max(0.0, std::min(wanted, windowWidth - 112));
}

double readingDetailBarHeight(double height)
{
    return std::max(height, 48.0);
}

} // namespace movra::features::sentence::ai_speaking_detail

#include "moc_reading_detail_nav_metrics.cpp"
