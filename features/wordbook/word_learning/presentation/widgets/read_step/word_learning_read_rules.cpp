/*
 * Turns the recording state, phone counts and scores into what the read step displays. The free
 * functions hold the rules, and the QML singleton's methods forward to them, so C++ and QML
 * callers get the same answers. QML may pass a score as undefined or null, so those methods first
 * convert it to an optional integer. Nothing here keeps state, so calls may come in any order.
 */
#include "features/wordbook/word_learning/presentation/widgets/read_step/word_learning_read_rules.h"

namespace movra::features::wordbook {

namespace {

// Gives none for undefined, null or a value that does not convert, such as the text "abc"; the
// text "86" gives 86.
std::optional<qint64> readRulesScoreOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 score = value.toLongLong(&ok);
    return ok ? std::optional<qint64>(score) : std::nullopt;
}

} // namespace

WordLearningReadResults wordLearningReadResults(bool recording, bool evaluating)
{
    // Recording is tested first, so it wins when both flags are set.
    if (recording)
        return WordLearningReadResults::none;
    return evaluating ? WordLearningReadResults::scoreOnly : WordLearningReadResults::scoreAndResults;
}

bool wordLearningReadShowsPhones(int phoneCount, bool phoneLayout)
{
    // Nine phones give false in the phone layout and true in the others; zero gives false in both.
    return phoneCount > 0 && phoneCount <= (phoneLayout ? 8 : 10);
}

double wordLearningReadBarHeightRpx(std::optional<qint64> phoneScore, bool phoneLayout, bool tabletLandscape,
                                    bool compact)
{
    // Tested before the layout and the score, so neither affects the height here.
    if (tabletLandscape && compact)
        return 40;
    const double score = double(phoneScore.value_or(0));
    // A score of 80 gives 40 in the phone layout and 72 in the others; an absent score still
    // leaves a bar of 20 or 40. The result is not clamped.
    return phoneLayout ? score * 0.25 + 20 : score * 0.4 + 40;
}

bool wordLearningReadPasses(qint64 score)
{
    return score >= 60;
}

QString WordLearningReadRulesQml::results(bool recording, bool evaluating) const
{
    switch (wordLearningReadResults(recording, evaluating)) {
    case WordLearningReadResults::none: return QStringLiteral("none");
    case WordLearningReadResults::scoreOnly: return QStringLiteral("score");
    // Leaves the switch for the final return, so each path yields a string.
    case WordLearningReadResults::scoreAndResults: break;
    }
    return QStringLiteral("all");
}

bool WordLearningReadRulesQml::showsPhones(int phoneCount, bool phoneLayout) const
{
    return wordLearningReadShowsPhones(phoneCount, phoneLayout);
}

double WordLearningReadRulesQml::barHeightRpx(const QVariant &phoneScore, bool phoneLayout, bool tabletLandscape,
                                              bool compact) const
{
    return wordLearningReadBarHeightRpx(readRulesScoreOf(phoneScore), phoneLayout, tabletLandscape, compact);
}

bool WordLearningReadRulesQml::passes(const QVariant &score) const
{
    // A score that is absent or unreadable counts as 0 and so does not pass.
    return wordLearningReadPasses(readRulesScoreOf(score).value_or(0));
}

} // namespace movra::features::wordbook

#include "moc_word_learning_read_rules.cpp"
