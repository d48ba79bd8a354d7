#pragma once

// What the text page shows of one unit: its pages, each page's sentences
// (loading, loaded or failed on its own), the book's units for moving on,
// the cover mode, the English size and the sentences uncovered by a tap.
// Replaced as a whole on every change.

#include "features/sentence/data/models/textbook_beans.h"

#include "shared/models/book_unit_info_bean.h"
#include "shared/models/unit_sentence_info_bean.h"
#include "platform/state/async_value.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::sentence {

using SentenceList = std::vector<shared::UnitSentenceInfoBean>;
using SentencePage = platform::AsyncValue<SentenceList>;

struct LectureTextDetailsState
{
    static constexpr double kDefaultWordSize = 25.0;

    std::optional<QString> unitName;
    std::vector<UnitPageInfoBean> pageList;
    // One per page.
    std::vector<SentencePage> sentencePages;
    std::vector<shared::UnitInfoBean> unitList;
    int coverIndex = 0;
    double wordSize = kDefaultWordSize;
    std::vector<qint64> revealedSentenceIds;

    // Every page's loaded sentences; empty while it loads or after it failed.
    std::vector<SentenceList> sentenceData() const;
    bool isRevealed(qint64 sentenceId) const;

    bool operator==(const LectureTextDetailsState &) const = default;
};

} // namespace movra::features::sentence
