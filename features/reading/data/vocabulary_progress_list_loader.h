#pragma once

// One page of the learned or the mastered list through the reading
// repository: ten words after `cursor` (0: the first page) of a words type
// (0 all, 4 not mastered, 3 mastered). An envelope code 1 is an empty
// list; every other failure reaches the caller.

#include "features/reading/data/models/vocabulary_progress_beans.h"

#include "router/route_enums.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace movra::features::reading {

class ReadingRepository;

using VocabularyProgressListType = router::VocabularyProgressListType;

struct StudyListPageData
{
    std::vector<UserMasterWordBean> words;
    bool hasMore = false;
    qint64 totalSize = 0;
    // The cursor of the next page.
    qint64 nextCursor = 0;

    bool operator==(const StudyListPageData &) const = default;
};

class VocabularyProgressListLoader
{
public:
    explicit VocabularyProgressListLoader(std::shared_ptr<ReadingRepository> repository);

    QCoro::Task<StudyListPageData> loadPage(qint64 cursor, VocabularyProgressListType type, qint64 wordsType) const;

private:
    std::shared_ptr<ReadingRepository> repository_;
};

} // namespace movra::features::reading
