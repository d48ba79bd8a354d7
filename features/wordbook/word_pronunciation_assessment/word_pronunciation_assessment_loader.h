#pragma once

// Fetches the reading test's words through the exercise word-source table
// (spellFlg 0, splitFlag 0, no options): the checked words when opened from
// the home's picker, else the list of the record's source.

#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_state.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::word_pronunciation_assessment {

class WordPronunciationAssessmentLoader
{
public:
    explicit WordPronunciationAssessmentLoader(std::shared_ptr<WordBookRepository> repository);

    // `state` with the words, their drawer entries and the start index,
    // loading false; a failure keeps the rest of `state` and sets
    // errorMessage. Never raises.
    QCoro::Task<WordPronunciationAssessmentState> initList(WordPronunciationAssessmentState state) const;

private:
    std::shared_ptr<WordBookRepository> repository_;
};

} // namespace movra::features::wordbook::word_pronunciation_assessment
