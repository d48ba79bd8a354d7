/*
 * Turns recording flags, scores and positions into the labels, colour names, star lists and
 * numbers that a view shows. The functions keep no state, and the record bar's label and record
 * tap rule both go through recordState, so the order of its checks decides which flag wins. The
 * QML class on top converts loose QVariant arguments into optionals and hands them on.
 */
#include "features/sentence/presentation/follow_reading_rules.h"

#include <algorithm>

namespace movra::features::sentence {

FollowRecordState FollowRecordBarRules::recordState() const
{
    if (recording)
        return FollowRecordState::recording;
    if (preparing)
        return FollowRecordState::preparing;
    if (evaluating)
        return FollowRecordState::identifying;
    return FollowRecordState::idle;
}

QString FollowRecordBarRules::recordLabel() const
{
    switch (recordState()) {
    case FollowRecordState::recording: return QStringLiteral("点击停止");
    case FollowRecordState::preparing: return QStringLiteral("准备中");
    // Identifying shares this label with idle, although recordTaps refuses a tap in that state.
    default: return QStringLiteral("点击录音");
    }
}

bool FollowRecordBarRules::recordTaps() const
{
    const FollowRecordState state = recordState();
    return state != FollowRecordState::preparing && state != FollowRecordState::identifying;
}

QString followLevelColorRole(qint64 value)
{
    if (value >= 81)
        return QStringLiteral("correctGreen");
    if (value >= 61)
        return QStringLiteral("brandOrange");
    return QStringLiteral("wrongRed");
}

double followStars(std::optional<double> rate, qint64 total)
{
    // A total of 70 gives 3.5 stars. A rate that is present wins even when it is 0.
    return rate ? *rate : double(total) * 5.0 / 100.0;
}

QStringList followStarKinds(double stars)
{
    QStringList kinds;
    // For 3.5 stars the first three are full, the fourth is half as 3.5 > 3, and the fifth is
    // empty. Any fraction gives a half, so 3.1 looks the same; values above 5 fill all five.
    for (int i = 0; i < 5; ++i)
        kinds << (stars >= i + 1 ? QStringLiteral("full") : stars > i ? QStringLiteral("half") : QStringLiteral("empty"));
    return kinds;
}

QString followScoreText(std::optional<qint64> value)
{
    // Zero is a real score and shows as "0分".
    if (!value || *value < 0)
        return {};
    return QString::number(*value) + QStringLiteral("分");
}

double sentenceProgressValue(int current, int total, std::optional<double> fraction)
{
    if (total <= 0)
        return 0.0;
    // The cast keeps the division from dropping its fraction. For sentence 3 of 10, start is 0.3;
    // a fraction of 0.5 makes end 0.35, and an absent one makes it 0.4.
    const double start = std::clamp(double(current) / total, 0.0, 1.0);
    const double end = std::clamp((current + fraction.value_or(1.0)) / total, 0.0, 1.0);
    // A negative fraction cannot pull the bar below the sentence's start.
    return std::max(start, end);
}

int nextFollowEyeType(int eyeType)
{
    // Any value outside the cycle comes back in at 1.
    return eyeType == 1 ? 2 : eyeType == 2 ? 3 : 1;
}

QString followSentenceKey(int pageIndex, int sentenceIndex, const shared::UnitSentenceInfoBean &sentence)
{
    // The colons keep page 1, sentence 12 apart from page 11, sentence 2. A missing address leaves
    // the last part empty.
    return QString::number(pageIndex) + QLatin1Char(':') + QString::number(sentenceIndex) + QLatin1Char(':')
        + sentence.voiceUsUrl.value_or(QString());
}

int followFirstEqualWord(const shared::UnitSentenceInfoBean &sentence, const shared::SentenceTextWordBean &word)
{
    const auto &words = sentence.textList;
    if (!words)
        return 0;
    const auto found = std::find(words->begin(), words->end(), word);
    // A result of 0 stands for a match on the first word as well as for no match or no word list.
    return found == words->end() ? 0 : int(found - words->begin());
}

namespace {

std::optional<double> followOptionalReal(const QVariant &value)
{
    // Undefined from QML arrives as an invalid variant and null as a null one. Other values count
    // as present, and text that is not a number becomes 0.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toDouble();
}

} // namespace

QString FollowReadingRulesQml::recordState(bool recording, bool preparing, bool evaluating) const
{
    switch (FollowRecordBarRules{recording, preparing, evaluating}.recordState()) {
    case FollowRecordState::recording: return QStringLiteral("recording");
    case FollowRecordState::preparing: return QStringLiteral("preparing");
    case FollowRecordState::identifying: return QStringLiteral("identifying");
    case FollowRecordState::idle: break;
    }
    return QStringLiteral("idle");
}

QString FollowReadingRulesQml::recordLabel(bool recording, bool preparing, bool evaluating) const
{
    return FollowRecordBarRules{recording, preparing, evaluating}.recordLabel();
}

bool FollowReadingRulesQml::standardTaps(bool recording, bool preparing) const
{
    // The standard tap rule does not read evaluating, so false is passed for it.
    return FollowRecordBarRules{recording, preparing, false}.standardTaps();
}

bool FollowReadingRulesQml::ownRecordingTaps(bool recording) const
{
    return FollowRecordBarRules{recording, false, false}.ownRecordingTaps();
}

bool FollowReadingRulesQml::recordTaps(bool recording, bool preparing, bool evaluating) const
{
    return FollowRecordBarRules{recording, preparing, evaluating}.recordTaps();
}

QStringList FollowReadingRulesQml::starKinds(const QVariant &rate, int total) const
{
    return followStarKinds(followStars(followOptionalReal(rate), total));
}

QString FollowReadingRulesQml::scoreText(const QVariant &value) const
{
    const auto number = followOptionalReal(value);
    // The cast drops the fraction: 87.9 shows as "87分".
    return followScoreText(number ? std::optional<qint64>(qint64(*number)) : std::nullopt);
}

double FollowReadingRulesQml::progressValue(int current, int total, const QVariant &fraction) const
{
    return sentenceProgressValue(current, total, followOptionalReal(fraction));
}

} // namespace movra::features::sentence

#include "moc_follow_reading_rules.cpp"
