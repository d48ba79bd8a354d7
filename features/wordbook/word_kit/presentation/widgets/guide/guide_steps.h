#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace movra::features::wordbook {

// Which guide a page runs; QML names them "home" and "learning".
enum class FirstUseGuideKind { home, learning };
// The controls a guide step highlights; QML names them "textbook", "study",
// "review" and "learningSteps".
enum class WordbookGuideTarget { textbook, study, review, learningSteps };

std::optional<FirstUseGuideKind> guideKindNamed(const QString &name);
QString guideKindName(FirstUseGuideKind kind);
std::optional<WordbookGuideTarget> guideTargetNamed(const QString &name);
QString guideTargetName(WordbookGuideTarget target);

// home: textbook, study, review; learning: learningSteps.
QList<WordbookGuideTarget> guideStepsOf(FirstUseGuideKind kind);

} // namespace movra::features::wordbook
