/*
 * Decides what surrounds the study content, from the word's data, its display type and the
 * showVideo setting. The functions are pure, so the model can call them again on each property
 * read. Portrait goes by the display type alone, while landscape looks at which media the word
 * really has.
 */
#include "features/wordbook/word_learning/presentation/widgets/learn_step/learn_step_layout_rules.h"

namespace movra::features::wordbook {

namespace {

// A missing text and an empty one both count as absent.
bool learnStepFilled(const std::optional<QString> &text) { return text && !text->isEmpty(); }

template<typename Split>
bool learnStepHasPieces(const std::optional<Split> &split)
{
    // Three things must hold: the split exists, it has a list, and the list has a piece.
    return split && split->letterSplitDataList && !split->letterSplitDataList->empty();
}

} // namespace

SentenceScenarioLayout sentenceScenarioLayout(WordSentencesShowType type, bool showVideo)
{
    switch (type) {
    case WordSentencesShowType::none:
        return SentenceScenarioLayout::hidden;
    case WordSentencesShowType::sentences:
        return SentenceScenarioLayout::sentenceOnly;
    case WordSentencesShowType::scenario:
        return showVideo ? SentenceScenarioLayout::scenarioOnly : SentenceScenarioLayout::hidden;
    case WordSentencesShowType::both:
        return showVideo ? SentenceScenarioLayout::combined : SentenceScenarioLayout::sentenceOnly;
    }
    // Covers a number cast to the enum that matches no enumerator; such a type shows nothing.
    return SentenceScenarioLayout::hidden;
}

LearnLandscapeMedia learnLandscapeMedia(const BookUnitWordBean &word, bool showVideo)
{
    LearnLandscapeMedia media;
    // The picture gives way to a video that may be shown. A word with both an image and a video
    // has its picture just when showVideo is off. The scenario below depends on the cover instead,
    // so an image and a cover without a video give both.
    media.picture = learnStepFilled(word.wordsImage) && (!learnStepFilled(word.wordsVideo) || !showVideo);
    media.scenario = showVideo && learnStepFilled(word.wordVideoCover);
    media.sentences = word.hasSentences();
    return media;
}

bool learnSyllableStudyAvailable(const BookUnitWordBean &word, StudyMode current)
{
    // Without the second condition, a word lacking syllable data would remove the option that is
    // selected at the moment.
    return learnStepHasPieces(word.enSyllableSplitData) || current == StudyMode::syllable;
}

bool learnPhonicsStudyAvailable(const BookUnitWordBean &word, StudyMode current)
{
    return learnStepHasPieces(word.phonicsSplitData) || current == StudyMode::phonics;
}

} // namespace movra::features::wordbook
