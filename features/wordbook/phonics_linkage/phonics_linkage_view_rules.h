#pragma once

// The board's rules for QML (phonics_linkage_rules.h).

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook::phonics_linkage {

class PhonicsLinkageViewRules : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PhonicsLinkageRules)
    QML_SINGLETON
    Q_PROPERTY(double boardInset READ boardInset CONSTANT)
    Q_PROPERTY(double rowAboveRpx READ rowAboveRpx CONSTANT)
    Q_PROPERTY(double rowBelowRpx READ rowBelowRpx CONSTANT)
    Q_PROPERTY(double linksHeightRpx READ linksHeightRpx CONSTANT)

public:
    using QObject::QObject;

    double boardInset() const;
    double rowAboveRpx() const;
    double rowBelowRpx() const;
    double linksHeightRpx() const;

    // { tileWidth, gap, cellHeight, linksBottom } in rpx.
    Q_INVOKABLE QVariantMap boardMeasures(bool bigWords, bool phone) const;
    Q_INVOKABLE double tileX(int index, double tileWidth, double gap) const;
    // { left, width } of the bracket from tile `first` to tile `last`.
    Q_INVOKABLE QVariantMap bracketSpan(int first, int last, double tileWidth, double gap) const;
};

} // namespace movra::features::wordbook::phonics_linkage
