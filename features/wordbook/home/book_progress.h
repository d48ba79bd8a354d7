#pragma once

// The progress bar of the home book card: how far each segment reaches,
// which ends carry a knob, and which segment lies on top.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace movra::features::wordbook {

// count of total as a fraction in hundredths (halves up); a
// total of 0 gives 0.01 whatever the count, a count at or above the total 1.
double bookProgressFraction(qint64 count, qint64 total);

struct BookProgressBar
{
    double learned = 0;
    double mastered = 0;
    // A knob at the segment's end: learned above 0.03, mastered above 0.1.
    bool learnedKnob = false;
    bool masteredKnob = false;
    // The shorter segment lies on top: the mastered one unless more words
    // are mastered than learned.
    bool masteredOnTop = true;

    bool operator==(const BookProgressBar &) const = default;
};

BookProgressBar bookProgressBar(qint64 learned, qint64 mastered, qint64 total);

// The "切换教材" tab of the card frame, from its measured label; sizes in
// logical pixels.
struct CardFrameDimensions
{
    double edgeInset = 0;
    double iconSize = 0;
    double iconGap = 0;
    double innerSpacing = 0;
    double minTabHeight = 0;
    double minTabWidth = 0;
};

struct CardTabSize
{
    double slope = 0;
    double width = 0;
    double height = 0;
    // The tap target: the tab without its slope, never lower than 44.
    double tapWidth = 0;
    double tapHeight = 0;

    bool operator==(const CardTabSize &) const = default;
};

CardTabSize cardTabSize(double labelWidth, double labelHeight, const CardFrameDimensions &frame);

// The book name as the card shows it: absent is empty, every "-" a blank.
QString normalizeBookTitle(const std::optional<QString> &name);

} // namespace movra::features::wordbook
