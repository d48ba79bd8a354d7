/*
 * Answers the page's two lookups from the state's lists without changing them.
 */
#include "features/sentence/data/models/lecture_text_details_state.h"

#include <algorithm>

namespace movra::features::sentence {

std::vector<SentenceList> LectureTextDetailsState::sentenceData() const
{
    std::vector<SentenceList> pages;
    pages.reserve(pageList.size());
    for (size_t i = 0; i < pageList.size(); ++i) {
        // The bound is tested first because sentencePages may be shorter: three pages with two
        // slots give three lists, the last empty. A slot with a value that is also loading or
        // failed counts as not loaded.
        const bool loaded = i < sentencePages.size() && sentencePages[i].hasValue() && !sentencePages[i].hasError()
                            && !sentencePages[i].isLoading();
        pages.push_back(loaded ? sentencePages[i].value() : SentenceList{});
    }
    return pages;
}

bool LectureTextDetailsState::isRevealed(qint64 sentenceId) const
{
    return std::find(revealedSentenceIds.begin(), revealedSentenceIds.end(), sentenceId)
           != revealedSentenceIds.end();
}

} // namespace movra::features::sentence
