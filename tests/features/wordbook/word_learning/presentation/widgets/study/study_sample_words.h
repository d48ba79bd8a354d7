#pragma once

// The stand-in's sample words of the study unit as the views get them: the
// word bean's map.

#include "features/wordbook/data/models/book_unit_word_bean.h"
#include "tools/api_stand_in/word_learning_stand_in.h"

#include <QVariantMap>

namespace movra::test {

inline QVariantMap studySampleWord(const std::string &name)
{
    static const tools::WordbookSampleData data(MOVRA_STAND_IN_DATA_DIR);
    for (const tools::SampleWord *word : data.wordsOfCourse(tools::kWordLearningSampleCourse)) {
        if (word->wordName == name) {
            const platform::Json json =
                tools::wordLearningWordJson(*word, tools::WordbookSampleData::wordJson(*word, false, false));
            return features::wordbook::BookUnitWordBean::fromJson(json).toVariantMap();
        }
    }
    return {};
}

} // namespace movra::test
