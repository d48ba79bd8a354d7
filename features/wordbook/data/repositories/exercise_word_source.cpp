/*
 * Turns the source of an exercise into the one repository request that fetches its words, and
 * turns a failed load into the text shown for it. fetchExerciseWords keeps the source and flags
 * alive while startExerciseFetch picks the request. An exercise opened from the home takes its ids
 * from the wordbook storage instead of following selectType.
 */
#include "features/wordbook/data/repositories/exercise_word_source.h"

#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/network/network_error_texts.h"
#include "router/route_query_utils.h"

namespace movra::features::wordbook {

using router::FastSelectType;
using StudyList = core::DataResponse<UserBookWordsStudyBean>;

namespace {

// The row's request, started; planReview's format error is raised here.
QCoro::Task<StudyList> startExerciseFetch(SpellExerciseRepositoryMixin &repository, const ExerciseWordSource &source,
                                          const ExerciseListFlags &flags)
{
    // Only the checked, collected and wrong word lists take the sequence; the other branches
    // ignore it.
    const qint64 sequence = router::sequenceWireValue(source.sequenceType);
    // Tested before the switch, so selectType has no effect for an exercise opened from the home.
    if (source.navType == router::WordbookEntrySource::home)
        return repository.selectWordsExerciseList(checkedExerciseWordIds(), sequence, flags);
    switch (source.selectType) {
    case FastSelectType::bookUnit:
        return repository.getBookCourseWordExerciseList(source.bookId, source.courseId, source.wordsType, flags);
    case FastSelectType::collect:
        return repository.userCollectWordExerciseList(source.wordsType, sequence, flags);
    case FastSelectType::selfBook:
        // A selfBookId of 0 counts as not given: selfBookId 0 with bookId 42 requests book 42,
        // selfBookId 7 with bookId 42 requests book 7.
        return repository.userSelfBookExerciseList(source.selfBookId != 0 ? source.selfBookId : source.bookId,
                                                   source.unitId, flags);
    case FastSelectType::review:
        return repository.userReviewWordExerciseList(source.bookId, source.reviewDay, flags);
    case FastSelectType::plan:
        return repository.userBookPlanWordExerciseList(source.bookId, source.bookType, flags);
    case FastSelectType::planReview: {
        // The review branch passes reviewDay on as text; this request takes a number, so "3"
        // becomes 3 while "0" or an empty text raises the error.
        const qint64 studyDay = router::requiredPositiveRouteInt(source.reviewDay, QStringLiteral("reviewDay"));
        return repository.userPlanReviewWordExerciseList(source.bookId, studyDay, source.bookType, flags);
    }
    case FastSelectType::wrong:
        return repository.userWrongWordExerciseList(source.wordsType, sequence, flags);
    case FastSelectType::exam:
        return repository.bookWordExamExerciseList(source.bookId, source.wordsType, source.frequencyNumType,
                                                   source.frequencyType, flags);
    case FastSelectType::bookStudy:
        return repository.userBookStudyWordExerciseList(source.bookId, source.wordsType, flags);
    case FastSelectType::scene:
        return repository.sceneBookWordExerciseList(source.bookId, source.wordsType, flags);
    case FastSelectType::master:
        return repository.userMasterWordExerciseList(flags.useOptions);
    case FastSelectType::study:
        return repository.userStudyWordExerciseList(source.wordsType, flags.useOptions);
    }
    throw std::logic_error("fetchExerciseWords: unknown word source");
}

} // namespace

QCoro::Task<StudyList> fetchExerciseWords(SpellExerciseRepositoryMixin &repository, ExerciseWordSource source,
                                          ExerciseListFlags flags)
{
    // source and flags are this coroutine's own copies, so the references handed on stay valid
    // until the reply is in. The repository is held by reference and must outlive the task. What
    // startExerciseFetch throws reaches the caller through the awaited task.
    auto fetching = startExerciseFetch(repository, source, flags);
    co_return co_await std::move(fetching);
}

QString exerciseLoadErrorMessage(const std::exception_ptr &error)
{
    const QString failed = QStringLiteral("加载失败");
    const QString told = core::userFacingErrorMessage(error);
    // Without the second test an error told as "加载失败" would read "加载失败：加载失败".
    if (told.isEmpty() || told == failed)
        return failed;
    return failed + QStringLiteral("：") + told;
}

// Keeps the order and any duplicates: "12", "x", "0", "12" gives 12, 12.
std::vector<qint64> exerciseWordIdsOf(const QStringList &texts)
{
    std::vector<qint64> ids;
    for (const QString &text : texts) {
        bool ok = false;
        const qint64 id = text.toLongLong(&ok);
        if (ok && id != 0)
            ids.push_back(id);
    }
    return ids;
}

std::vector<qint64> checkedExerciseWordIds()
{
    return exerciseWordIdsOf(WordbookStudyStorage::checkedWordIds().value_or(QStringList()));
}

} // namespace movra::features::wordbook
