/*
 * Translates between the names QML uses and the guide enums, and gives each guide its ordered
 * steps. Parsing returns an empty optional for an unknown name, so a caller can tell it from a
 * valid one.
 */
#include "features/wordbook/word_kit/presentation/widgets/guide/guide_steps.h"

namespace movra::features::wordbook {

std::optional<FirstUseGuideKind> guideKindNamed(const QString &name)
{
    if (name == QLatin1String("home"))
        return FirstUseGuideKind::home;
    if (name == QLatin1String("learning"))
        return FirstUseGuideKind::learning;
    return std::nullopt;
}

// Every kind other than home is named "learning", so a third enum value would need its own branch
// here and in guideStepsOf.
QString guideKindName(FirstUseGuideKind kind)
{
    return kind == FirstUseGuideKind::home ? QStringLiteral("home") : QStringLiteral("learning");
}

std::optional<WordbookGuideTarget> guideTargetNamed(const QString &name)
{
    // Compares against guideTargetName, which keeps each spelling in one place; a target missing
    // from this list can't be parsed even when it has a name.
    for (WordbookGuideTarget target : {WordbookGuideTarget::textbook, WordbookGuideTarget::study,
                                       WordbookGuideTarget::review, WordbookGuideTarget::learningSteps}) {
        if (guideTargetName(target) == name)
            return target;
    }
    return std::nullopt;
}

QString guideTargetName(WordbookGuideTarget target)
{
    switch (target) {
    case WordbookGuideTarget::textbook: return QStringLiteral("textbook");
    case WordbookGuideTarget::study: return QStringLiteral("study");
    case WordbookGuideTarget::review: return QStringLiteral("review");
    case WordbookGuideTarget::learningSteps: return QStringLiteral("learningSteps");
    }
    return {};
}

QList<WordbookGuideTarget> guideStepsOf(FirstUseGuideKind kind)
{
    if (kind == FirstUseGuideKind::home)
        return {WordbookGuideTarget::textbook, WordbookGuideTarget::study, WordbookGuideTarget::review};
    return {WordbookGuideTarget::learningSteps};
}

} // namespace movra::features::wordbook
