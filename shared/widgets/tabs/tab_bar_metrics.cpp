/*
 * Measures how wide a tab bar must be for its widest label, and keeps a tab controller in step
 * with a count and an index. Tab entries from QML become layouts first, and one entry that cannot
 * be measured makes the whole width infinite. ControlledTabs stores the index as given and clamps
 * it on use, so count and index may be set in either order.
 */
#include "tab_bar_metrics.h"

#include "en_text_style.h"
#include "tab_controller.h"

#include "core/sizing/text_measure.h"

#include <QVariantMap>

#include <algorithm>
#include <limits>

namespace movra::shared {

double requiredTabBarWidth(const QList<std::optional<TabLabelLayout>> &tabs, const QFont &selected,
                           const QFont &unselected, double horizontalLabelInsets, double horizontalBarInsets,
                           bool boldText)
{
    double widest = 0;
    for (const std::optional<TabLabelLayout> &tab : tabs) {
        if (!tab || tab->rich)
            return std::numeric_limits<double>::infinity();
        // Both styles are measured, since either can be the wider one. Each font is a copy, so the
        // changes below stay local.
        for (QFont font : {selected, unselected}) {
            if (boldText)
                font.setWeight(QFont::Bold);
            if (tab->english)
                font = englishFont(font);
            const double measured = core::measureMaxSingleLineTextSize({tab->text}, font).width();
            // The minimum covers text plus extra, and the trailing width comes on top: 40
            // measured, 10 extra, 60 minimum and 8 trailing give 68.
            widest = std::max(widest, std::max(measured + tab->extraWidth, tab->minWidth) + tab->trailingWidth);
        }
    }
    // Each tab gets the room of the widest: (68 + 32) * 3 + 16 = 316.
    return (widest + horizontalLabelInsets) * tabs.size() + horizontalBarInsets;
}

namespace {
std::optional<TabLabelLayout> tabLabelLayoutOf(const QVariant &tab)
{
    if (tab.typeId() == QMetaType::QString)
        return TabLabelLayout{.text = tab.toString()};
    const QVariantMap map = tab.toMap();
    // A value that is no map converts to an empty one and ends here too.
    if (!map.contains(QStringLiteral("text")))
        return std::nullopt;
    return TabLabelLayout{.text = map.value(QStringLiteral("text")).toString(),
                          .rich = map.value(QStringLiteral("rich")).toBool(),
                          .english = map.value(QStringLiteral("english")).toBool(),
                          .extraWidth = map.value(QStringLiteral("extraWidth")).toDouble(),
                          .minWidth = map.value(QStringLiteral("minWidth")).toDouble(),
                          .trailingWidth = map.value(QStringLiteral("trailingWidth")).toDouble()};
}
} // namespace

double TabBarMetrics::requiredWidth(const QVariantList &tabs, const QFont &selected, const QFont &unselected,
                                    double horizontalLabelInsets, double horizontalBarInsets) const
{
    QList<std::optional<TabLabelLayout>> layouts;
    for (const QVariant &tab : tabs)
        layouts.append(tabLabelLayoutOf(tab));
    // The bold-text setting is folded into the fonts by the view.
    return requiredTabBarWidth(layouts, selected, unselected, horizontalLabelInsets, horizontalBarInsets, false);
}

QString TabBarMetrics::labelText(const QVariant &tab) const
{
    const std::optional<TabLabelLayout> layout = tabLabelLayoutOf(tab);
    return layout ? layout->text : QString();
}

ControlledTabs::ControlledTabs(QObject *parent)
    : QObject(parent)
{
}

int ControlledTabs::clamped() const
{
    // The inner maximum keeps the range valid at a count of 0. Index 7 with 3 tabs gives 2.
    return std::clamp(index_, 0, std::max(0, count_ - 1));
}

void ControlledTabs::rebuild()
{
    controller_ = replaceTabController(count_, controller_, this, clamped());
    emit controllerChanged();
}

void ControlledTabs::setCount(int count)
{
    // Without a controller even an unchanged count of 0 goes on, so that one is built.
    if (count == count_ && controller_)
        return;
    count_ = count;
    rebuild();
    emit countChanged();
}

void ControlledTabs::setIndex(int index)
{
    if (index == index_)
        return;
    index_ = index;
    // Clamped values are compared: with 3 tabs, going from 5 to 9 leaves the controller at 2.
    if (controller_ && controller_->index() != clamped())
        controller_->select(clamped());
    emit indexChanged();
}

} // namespace movra::shared

#include "moc_tab_bar_metrics.cpp"
