#pragma once

// The sizes of a word row. `workList` is the preset of the wordbook lists;
// QML reads it as a map: WordListItemStyles.workList(Sizing.units,
// Theme.bigWords, selected[, meaningFontSize[, phoneticFontSize]]).

#include "core/sizing/size_units.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::features::wordbook {

struct WordListItemStyle
{
    double wordFontSize = 0;
    int wordFontWeight = 700;
    double meaningFontSize = 0;
    double phoneticFontSize = 0;
    // Left and right insets of the two columns.
    double wordPadding = 0;
    double meaningPadding = 0;
    bool selected = false;
    // Not selected: the left border and the bottom line; selected: the
    // border on every side.
    double leftBorderWidth = 0;
    double bottomLineWidth = 0;
    double selectedBorderWidth = 0;
    double actionIconMarginRight = 0;
    double actionRowPadding = 0;
    std::optional<double> minHeight;

    static WordListItemStyle workList(const core::SizeUnits &units, bool bigWords, bool selected = false,
                                      std::optional<double> meaningFontSize = std::nullopt,
                                      std::optional<double> phoneticFontSize = std::nullopt);
    QVariantMap toVariantMap() const;
};

class WordListItemStyles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit WordListItemStyles(QObject *parent = nullptr);

    // Undefined sizes take the preset's.
    Q_INVOKABLE QVariantMap workList(const movra::core::SizeUnits &units, bool bigWords, bool selected,
                                     const QVariant &meaningFontSize = {},
                                     const QVariant &phoneticFontSize = {}) const;
};

} // namespace movra::features::wordbook
