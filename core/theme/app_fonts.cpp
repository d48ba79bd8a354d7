#include "core/theme/app_fonts.h"

#include "core/theme/app_text_style.h"

#include <QFont>
#include <QGuiApplication>

namespace movra::core {

QStringList applicationFontFamilies()
{
    return {QString::fromLatin1(AppTextStyle::kFontFamily), QString::fromLatin1(kCjkFallbackFontFamily)};
}

void installApplicationFonts()
{
    const QStringList families = applicationFontFamilies();
    // Adds nothing when the substitution is there already.
    QFont::insertSubstitution(families.front(), families.back());
    QFont font = QGuiApplication::font();
    font.setFamilies(families);
    QGuiApplication::setFont(font);
}

} // namespace movra::core
