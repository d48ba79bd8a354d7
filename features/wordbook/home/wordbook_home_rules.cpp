/*
 * Lets QML use the C++ layout and text rules by converting between its loose types and theirs.
 * Each method unpacks its arguments, calls one rule function and returns a plain value or a map
 * with named entries; no state is kept between calls.
 */
#include "features/wordbook/home/wordbook_home_rules.h"

#include "features/wordbook/home/book_progress.h"

namespace movra::features::wordbook {

QVariantMap WordbookHomeRules::progressBar(double learned, double mastered, double total) const
{
    // Counts arrive from QML as doubles, and the casts cut off any fraction: 12.9 becomes 12.
    const BookProgressBar bar =
        bookProgressBar(static_cast<qint64>(learned), static_cast<qint64>(mastered), static_cast<qint64>(total));
    return {{QStringLiteral("learned"), bar.learned},
            {QStringLiteral("mastered"), bar.mastered},
            {QStringLiteral("learnedKnob"), bar.learnedKnob},
            {QStringLiteral("masteredKnob"), bar.masteredKnob},
            {QStringLiteral("masteredOnTop"), bar.masteredOnTop}};
}

QString WordbookHomeRules::normalizeTitle(const QVariant &name) const
{
    // An undefined or null name is passed on as absent, while an empty string still goes through
    // as text.
    if (!name.isValid() || name.isNull())
        return normalizeBookTitle(std::nullopt);
    return normalizeBookTitle(name.toString());
}

QVariantMap WordbookHomeRules::tabSize(double labelWidth, double labelHeight, const QVariantMap &frame) const
{
    CardFrameDimensions dims;
    dims.edgeInset = frame.value(QStringLiteral("edgeInset")).toDouble();
    dims.iconSize = frame.value(QStringLiteral("iconSize")).toDouble();
    dims.iconGap = frame.value(QStringLiteral("iconGap")).toDouble();
    dims.innerSpacing = frame.value(QStringLiteral("innerSpacing")).toDouble();
    dims.minTabHeight = frame.value(QStringLiteral("minTabHeight")).toDouble();
    dims.minTabWidth = frame.value(QStringLiteral("minTabWidth")).toDouble();
    const CardTabSize tab = cardTabSize(labelWidth, labelHeight, dims);
    return {{QStringLiteral("slope"), tab.slope},
            {QStringLiteral("width"), tab.width},
            {QStringLiteral("height"), tab.height},
            {QStringLiteral("tapWidth"), tab.tapWidth},
            {QStringLiteral("tapHeight"), tab.tapHeight}};
}

} // namespace movra::features::wordbook

#include "moc_wordbook_home_rules.cpp"
