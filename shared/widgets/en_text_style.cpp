/*
 * Builds a font that tries Inter first and then the base font's families.
 */
#include "shared/widgets/en_text_style.h"

#include <QStringList>

namespace movra::shared {

QFont englishFont(const QFont &base)
{
    const QString inter = QStringLiteral("Inter");
    QStringList families{inter};
    QStringList given = base.families();
    if (!base.family().isEmpty())
        given.prepend(base.family());
    // Base families A, B with family A give Inter, A, B: repeats and empty names are skipped.
    for (const QString &family : given)
        if (!family.isEmpty() && !families.contains(family))
            families.append(family);
    QFont font = base;
    font.setFamilies(families);
    return font;
}

} // namespace movra::shared

#include "moc_en_text_style.cpp"
