#pragma once

// The textbook catalogue of the selection page, over the sample books: one
// stage per primary grade (三年级 to 六年级, stage id = the grade, stageType
// 1) with the editions that have books of that grade, and the pupil's own
// books (我的教材, stageType 2, no editions; the sample's stageType 2 books).
// Books carry the stage they are listed under; covers and the top picture
// are the build's generated cover_<bookId>.png and catalogue_top.png under
// /static/image/.

#include "tools/api_stand_in/wordbook_sample_data.h"

namespace movra::tools {

class SelectTextbookStandIn
{
public:
    static constexpr qint64 kOwnBooksStageId = 90;

    // BookStageAllBean with `currentBook` (null for none) as textbookEnglish.
    static platform::Json catalogue(const WordbookSampleData &data, const platform::Json &currentBook);
};

} // namespace movra::tools
