#pragma once

// The small rules of the detail page's views: the exam stars and ratio
// bars (QML reads them through the singleton ElaborationRules), and the
// lines of the root mnemonic.

#include "features/wordbook/data/models/word_dictionary_beans.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::features::wordbook::word_elaboration {

// The score rounded half away from zero, kept to 0 .. 5.
int examFilledStars(std::optional<double> score);
// The ratio truncated toward zero with "%" (37.9 → "37%"); 0 when missing.
QString examRatioLabel(std::optional<double> ratio);
// The bar's filled part: ratio / 100 kept to 0 .. 1; 0 when missing.
double examRatioFraction(std::optional<double> ratio);
// wordStory, then "后缀: ", "前缀: ", "词根: " with their parts, each only
// when present and not empty.
QStringList affixLines(const std::optional<WordAffixBean> &affix);

class ElaborationRulesQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ElaborationRules)
    QML_SINGLETON

public:
    using QObject::QObject;

    // Undefined or null counts as missing.
    Q_INVOKABLE int filledStars(const QVariant &score) const;
    Q_INVOKABLE QString ratioLabel(const QVariant &ratio) const;
    Q_INVOKABLE double ratioFraction(const QVariant &ratio) const;
};

} // namespace movra::features::wordbook::word_elaboration
