#pragma once

// The rules of the read-after views and the follow-reading page: the
// record bar's button state and taps, the score level colours, the stars,
// the progress bar's value, the cover cycle, the current sentence's key and
// the word a tap highlights. QML reads them through the singleton
// FollowReadingRules.

#include "shared/models/unit_sentence_info_bean.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::features::sentence {

enum class FollowRecordState { idle, preparing, recording, identifying };

struct FollowRecordBarRules
{
    bool recording = false;
    bool preparing = false;
    bool evaluating = false;

    // Recording, else preparing, else identifying while evaluating, else idle.
    FollowRecordState recordState() const;
    // "点击停止" while recording, "准备中" while preparing, else "点击录音".
    QString recordLabel() const;
    bool standardTaps() const { return !recording && !preparing; }
    bool ownRecordingTaps() const { return !recording; }
    // The record button ignores taps while preparing or identifying.
    bool recordTaps() const;
};

// The theme colour of a score: "correctGreen" from 81, "brandOrange" from
// 61, else "wrongRed".
QString followLevelColorRole(qint64 value);
// The stars shown: the rate when present, else total × 5 ÷ 100 unrounded.
double followStars(std::optional<double> rate, qint64 total);
// Five entries, "full" at stars ≥ i + 1, else "half" when stars > i, else
// "empty".
QStringList followStarKinds(double stars);
// "<n>分", or empty for an absent or negative value.
QString followScoreText(std::optional<qint64> value);
// The progress bar's target: (current + fraction) ÷ total kept to 0..1 and
// never below current ÷ total; fraction 1 when absent; 0 without sentences.
double sentenceProgressValue(int current, int total, std::optional<double> fraction);
// 1 → 2 → 3 → 1.
int nextFollowEyeType(int eyeType);
// "<page>:<sentence>:<voiceUsUrl>".
QString followSentenceKey(int pageIndex, int sentenceIndex, const shared::UnitSentenceInfoBean &sentence);
// The first word equal to `word` in the sentence's words; 0 when none.
int followFirstEqualWord(const shared::UnitSentenceInfoBean &sentence, const shared::SentenceTextWordBean &word);

class FollowReadingRulesQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FollowReadingRules)
    QML_SINGLETON

public:
    using QObject::QObject;

    // "idle", "preparing", "recording" or "identifying".
    Q_INVOKABLE QString recordState(bool recording, bool preparing, bool evaluating) const;
    Q_INVOKABLE QString recordLabel(bool recording, bool preparing, bool evaluating) const;
    Q_INVOKABLE bool standardTaps(bool recording, bool preparing) const;
    Q_INVOKABLE bool ownRecordingTaps(bool recording) const;
    Q_INVOKABLE bool recordTaps(bool recording, bool preparing, bool evaluating) const;
    Q_INVOKABLE QString levelColorRole(int value) const { return followLevelColorRole(value); }
    // Undefined or null rate counts as absent.
    Q_INVOKABLE QStringList starKinds(const QVariant &rate, int total) const;
    // Undefined, null or negative: empty.
    Q_INVOKABLE QString scoreText(const QVariant &value) const;
    // Undefined or null fraction counts as absent.
    Q_INVOKABLE double progressValue(int current, int total, const QVariant &fraction) const;
};

} // namespace movra::features::sentence
