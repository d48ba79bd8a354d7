/*
 * Hands the board's constants and calculations to QML by forwarding to the free functions of the
 * rules, holding no state of its own. The structs become maps here, because QML reads their values
 * by key.
 */
#include "features/wordbook/phonics_linkage/phonics_linkage_view_rules.h"

#include "features/wordbook/phonics_linkage/phonics_linkage_rules.h"

namespace movra::features::wordbook::phonics_linkage {

double PhonicsLinkageViewRules::boardInset() const { return kPhonicsBoardInset; }
double PhonicsLinkageViewRules::rowAboveRpx() const { return kPhonicsRowAboveRpx; }
double PhonicsLinkageViewRules::rowBelowRpx() const { return kPhonicsRowBelowRpx; }
double PhonicsLinkageViewRules::linksHeightRpx() const { return kPhonicsLinksHeightRpx; }

QVariantMap PhonicsLinkageViewRules::boardMeasures(bool bigWords, bool phone) const
{
    const PhonicsBoardMeasures measures = phonicsBoardMeasures(bigWords, phone);
    // The keys are the names QML looks up, so a renamed key turns into undefined in a binding
    // instead of a compile error. The Rpx suffix is dropped, but the numbers are still rpx.
    return {{QStringLiteral("tileWidth"), measures.tileWidthRpx},
            {QStringLiteral("gap"), measures.gapRpx},
            {QStringLiteral("cellHeight"), measures.cellHeightRpx},
            {QStringLiteral("linksBottom"), measures.linksBottomRpx}};
}

double PhonicsLinkageViewRules::tileX(int index, double tileWidth, double gap) const
{
    return phonicsTileX(index, tileWidth, gap);
}

QVariantMap PhonicsLinkageViewRules::bracketSpan(int first, int last, double tileWidth, double gap) const
{
    // Left and width come back in the unit of the given tileWidth and gap, so both arguments must
    // use the same one.
    const PhonicsBracketSpan span = phonicsBracketSpan(first, last, tileWidth, gap);
    return {{QStringLiteral("left"), span.left}, {QStringLiteral("width"), span.width}};
}

} // namespace movra::features::wordbook::phonics_linkage

#include "moc_phonics_linkage_view_rules.cpp"
