/*
 * Computes the home book card's figures: progress fractions, knobs, stacking, tab size and title.
 * The functions keep no state, and bookProgressBar puts both counts through bookProgressFraction
 * so that they round alike.
 */
#include "features/wordbook/home/book_progress.h"

#include <algorithm>

namespace movra::features::wordbook {

namespace {

constexpr double kLearnedKnobAbove = 0.03;
constexpr double kMasteredKnobAbove = 0.1;
constexpr double kMinTabTapHeight = 44;

} // namespace

double bookProgressFraction(qint64 count, qint64 total)
{
    // Must come before the next test, which would show 0 of 0 as complete.
    if (total == 0)
        return 0.01;
    if (count >= total)
        return 1.0;
    if (count <= 0 || total < 0)
        return 0.0;
    // Whole percent, halves up, in integers: 29 of 200 is 14.5 and shows 15,
    // which a division in doubles first (0.145 * 100 = 14.499...) loses.
    const qint64 percent = (count * 200 + total) / (total * 2);
    // Rounding can fill the bar early: 199 of 200 gives (39800 + 200) / 400 = 100.
    return static_cast<double>(std::min<qint64>(percent, 100)) / 100.0;
}

BookProgressBar bookProgressBar(qint64 learned, qint64 mastered, qint64 total)
{
    BookProgressBar bar;
    bar.learned = bookProgressFraction(learned, total);
    bar.mastered = bookProgressFraction(mastered, total);
    // The rounded fraction is compared strictly, so 3 percent has no learned knob and 4 percent
    // has one.
    bar.learnedKnob = bar.learned > kLearnedKnobAbove;
    bar.masteredKnob = bar.mastered > kMasteredKnobAbove;
    // Raw counts decide, since 50 and 51 of 1000 both round to 0.05.
    bar.masteredOnTop = mastered <= learned;
    return bar;
}

CardTabSize cardTabSize(double labelWidth, double labelHeight, const CardFrameDimensions &frame)
{
    CardTabSize tab;
    tab.slope = frame.iconSize + frame.iconGap + 2 * frame.edgeInset;
    tab.width = std::max(frame.minTabWidth, labelWidth + frame.iconSize + frame.iconGap + frame.innerSpacing +
                                                frame.edgeInset + tab.slope);
    tab.height = std::max(frame.minTabHeight, labelHeight + frame.innerSpacing + 2 * frame.edgeInset);
    // The slope was added to the width above. With label 60, icon 16, gap 4, spacing 8 and inset
    // 2, the slope is 24, the width 114 and the tap width 90, given a smaller minimum.
    tab.tapWidth = tab.width - tab.slope;
    tab.tapHeight = std::max(tab.height, kMinTabTapHeight);
    return tab;
}

QString normalizeBookTitle(const std::optional<QString> &name)
{
    QString shown = name.value_or(QString());
    shown.replace(QLatin1Char('-'), QLatin1Char(' '));
    return shown;
}

} // namespace movra::features::wordbook
