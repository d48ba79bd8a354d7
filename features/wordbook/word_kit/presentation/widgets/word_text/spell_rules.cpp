/*
 * Holds the display rules of the spelling boxes and options as free functions, with a QML
 * singleton that translates variants and enums around them. The results depend on the arguments
 * alone, so QML has to pass in whatever state a binding should react to.
 */
#include "features/wordbook/word_kit/presentation/widgets/word_text/spell_rules.h"

#include "core/theme/color_text_parser.h"
#include "features/wordbook/word_kit/presentation/widgets/word_text/centred_wrap.h"

#include <QSizeF>
#include <QVariantMap>

namespace movra::features::wordbook {

SpellBoxLook spellBoxLook(int result, bool filled, bool current)
{
    if (result == 1)
        return SpellBoxLook::correct;
    if (result == 2)
        return SpellBoxLook::incorrect;
    if (filled)
        return SpellBoxLook::filled;
    if (current)
        return SpellBoxLook::current;
    return SpellBoxLook::empty;
}

QColor spellSymbolColor(const std::optional<QString> &colorText, const QColor &fallback)
{
    return core::letterSymbolColor(colorText, fallback);
}

bool spellOptionUsed(const QVariantList &uses, int index)
{
    if (index < 0 || index >= uses.size())
        return false;
    bool ok = false;
    const int box = uses[index].toInt(&ok);
    // An entry that is not a number counts as unused, as does an index outside the list. For uses
    // 3, -1 option 0 is used and option 1 is not.
    return ok && box != -1;
}

QString SpellRules::boxLook(int result, const QString &text, bool current) const
{
    switch (spellBoxLook(result, !text.isEmpty(), current)) {
    case SpellBoxLook::correct:
        return QStringLiteral("correct");
    case SpellBoxLook::incorrect:
        return QStringLiteral("incorrect");
    case SpellBoxLook::filled:
        return QStringLiteral("filled");
    case SpellBoxLook::current:
        return QStringLiteral("current");
    case SpellBoxLook::empty:
        break;
    }
    return QStringLiteral("empty");
}

QColor SpellRules::symbolColor(const QVariant &colorText, const QColor &fallback) const
{
    // An undefined or null colour is passed on as absent; toString would turn it into an empty
    // text.
    if (!colorText.isValid() || colorText.isNull())
        return spellSymbolColor(std::nullopt, fallback);
    return spellSymbolColor(colorText.toString(), fallback);
}

QVariantMap SpellRules::wrap(const QVariantList &sizes, double width, double spacing, double runSpacing) const
{
    QList<QSizeF> items;
    for (const QVariant &size : sizes)
        items.append(size.toSizeF());
    // Positions come back in the order of `sizes`, so a view can match them by index.
    const CentredWrapLayout layout = centredWrap(items, width, spacing, runSpacing);
    QVariantList positions;
    for (const QPointF &position : layout.positions)
        positions.append(position);
    // This width is that of the widest row, not the available width passed in.
    return {{QStringLiteral("positions"), positions}, {QStringLiteral("height"), layout.size.height()},
            {QStringLiteral("width"), layout.size.width()}};
}

} // namespace movra::features::wordbook

#include "moc_spell_rules.cpp"
