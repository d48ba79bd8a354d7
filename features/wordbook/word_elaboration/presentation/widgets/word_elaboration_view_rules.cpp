/*
 * Turns exam scores, ratios and word parts into what the views show. The QML methods pass their
 * values through elaborationNumber(), which reduces whatever is not a finite number to "missing",
 * and then call the plain functions, so C++ and QML share the same rules.
 */
#include "word_elaboration_view_rules.h"

#include <algorithm>
#include <cmath>

namespace movra::features::wordbook::word_elaboration {

namespace {

std::optional<double> elaborationNumber(const QVariant &value)
{
    bool ok = false;
    // For null or invalid values `ok` stays false, so the 0 is never returned as a number.
    const double number = value.isNull() || !value.isValid() ? 0 : value.toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

} // namespace

int examFilledStars(std::optional<double> score)
{
    if (!score || !std::isfinite(*score))
        return 0;
    // Clamped before the cast, so a huge score still fits an int; 4.5 gives 5 and -2 gives 0.
    return static_cast<int>(std::clamp(std::round(*score), 0.0, 5.0));
}

QString examRatioLabel(std::optional<double> ratio)
{
    // Not limited to 100: a ratio of 120 reads "120%", while examRatioFraction() stops at 1.
    const double value = ratio && std::isfinite(*ratio) ? std::trunc(*ratio) : 0;
    return QString::number(static_cast<qint64>(value)) + QLatin1Char('%');
}

double examRatioFraction(std::optional<double> ratio)
{
    if (!ratio || !std::isfinite(*ratio))
        return 0;
    return std::clamp(*ratio / 100.0, 0.0, 1.0);
}

QStringList affixLines(const std::optional<WordAffixBean> &affix)
{
    QStringList lines;
    if (!affix)
        return lines;
    const auto add = [&lines](const QString &prefix, const std::optional<QString> &part) {
        if (part && !part->isEmpty())
            lines.append(prefix + *part);
    };
    add(QString(), affix->wordStory);
    add(QStringLiteral("后缀: "), affix->wordSuffix);
    add(QStringLiteral("前缀: "), affix->wordPrefix);
    add(QStringLiteral("词根: "), affix->wordRoot);
    return lines;
}

int ElaborationRulesQml::filledStars(const QVariant &score) const
{
    return examFilledStars(elaborationNumber(score));
}

QString ElaborationRulesQml::ratioLabel(const QVariant &ratio) const
{
    return examRatioLabel(elaborationNumber(ratio));
}

double ElaborationRulesQml::ratioFraction(const QVariant &ratio) const
{
    return examRatioFraction(elaborationNumber(ratio));
}

} // namespace movra::features::wordbook::word_elaboration
