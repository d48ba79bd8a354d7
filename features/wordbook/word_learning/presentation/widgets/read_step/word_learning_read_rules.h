#pragma once

// The read step's view rules: which results show, when the phones show as
// bubbles, the bubbles' bar heights and the pass split of their colours.

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::features::wordbook {

// Nothing while recording, the score area alone while evaluating, else the
// score area with the results.
enum class WordLearningReadResults { none, scoreOnly, scoreAndResults };
WordLearningReadResults wordLearningReadResults(bool recording, bool evaluating);

// 1 to 8 phones in the phone layout, 1 to 10 in the others.
bool wordLearningReadShowsPhones(int phoneCount, bool phoneLayout);

// In rpx: 40 in tablet landscape when compact; else score × 0.25 + 20 in
// the phone layout and score × 0.4 + 40 in the others (an absent score is 0).
double wordLearningReadBarHeightRpx(std::optional<qint64> phoneScore, bool phoneLayout, bool tabletLandscape,
                                    bool compact);

// The pass pair from 60, the fail pair below.
bool wordLearningReadPasses(qint64 score);

// QML's view: WordLearningReadRules.results(recording, evaluating) → "none",
// "score" or "all"; showsPhones, barHeightRpx, passes.
class WordLearningReadRulesQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WordLearningReadRules)
    QML_SINGLETON

public:
    explicit WordLearningReadRulesQml(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QString results(bool recording, bool evaluating) const;
    Q_INVOKABLE bool showsPhones(int phoneCount, bool phoneLayout) const;
    // phoneScore: a number, or undefined/null when absent.
    Q_INVOKABLE double barHeightRpx(const QVariant &phoneScore, bool phoneLayout, bool tabletLandscape,
                                    bool compact) const;
    Q_INVOKABLE bool passes(const QVariant &score) const;
};

} // namespace movra::features::wordbook
