#pragma once

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::features::wordbook {

// How one answer box looks, the first that applies: a result (1 correct,
// 2 incorrect) colours every box; else a box with text is filled; else the
// box under the cursor is current; else it is empty.
enum class SpellBoxLook { correct, incorrect, filled, current, empty };
SpellBoxLook spellBoxLook(int result, bool filled, bool current);

// An option's colour: letterSymbolColor of its colour text, else `fallback`
// (the theme's secondary text colour).
QColor spellSymbolColor(const std::optional<QString> &colorText, const QColor &fallback);

// An option is used while its use entry (the box it went into) is not -1.
bool spellOptionUsed(const QVariantList &uses, int index);

// The same rules for the views.
class SpellRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "correct", "incorrect", "filled", "current" or "empty".
    Q_INVOKABLE QString boxLook(int result, const QString &text, bool current) const;
    Q_INVOKABLE QColor symbolColor(const QVariant &colorText, const QColor &fallback) const;
    Q_INVOKABLE bool optionUsed(const QVariantList &uses, int index) const { return spellOptionUsed(uses, index); }
    // The centred wrap of items of `sizes` (list of sizes): { positions, height }.
    Q_INVOKABLE QVariantMap wrap(const QVariantList &sizes, double width, double spacing, double runSpacing) const;
};

} // namespace movra::features::wordbook
