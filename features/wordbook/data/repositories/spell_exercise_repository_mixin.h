#pragma once

// The exercise word lists of spelling, dictation, English-Chinese selection,
// choice practice and the pronunciation test, one per word source. POST with
// a JSON body; the last three keys are the flags (ExerciseListFlags) unless a
// comment fixes them. A text studyDay is the route's reviewDay as it came.

#include "features/wordbook/data/models/reply_beans.h"
#include "features/wordbook/data/repositories/exercise_list_flags.h"
#include "features/wordbook/data/repositories/word_book_api.h"

#include <vector>

namespace movra::features::wordbook {

class SpellExerciseRepositoryMixin : public virtual WordBookApi
{
public:
    using StudyList = core::DataResponse<UserBookWordsStudyBean>;

    // {wordsType, spellFlg: 0, useOptions, splitFlag: 1}
    virtual QCoro::Task<StudyList> userStudyWordExerciseList(qint64 wordsType, qint64 useOptions = 0);
    // {spellFlg: 0, useOptions, splitFlag: 1}
    virtual QCoro::Task<StudyList> userMasterWordExerciseList(qint64 useOptions = 0);
    // {bookId, wordsType, flags}
    virtual QCoro::Task<StudyList> sceneBookWordExerciseList(qint64 bookId, qint64 wordsType,
                                                             ExerciseListFlags flags = {});
    // {bookId, wordsType, flags}
    virtual QCoro::Task<StudyList> userBookStudyWordExerciseList(qint64 bookId, qint64 wordsType,
                                                                 ExerciseListFlags flags = {});
    // {bookId, wordsType, frequencyNumType, frequencyType, flags}
    virtual QCoro::Task<StudyList> bookWordExamExerciseList(qint64 bookId, qint64 wordsType, qint64 frequencyNumType,
                                                            qint64 frequencyType, ExerciseListFlags flags = {});
    // {wordsType, sequenceType, flags}
    virtual QCoro::Task<StudyList> userWrongWordExerciseList(qint64 wordsType, qint64 sequenceType = 1,
                                                             ExerciseListFlags flags = {});
    // {bookId, studyDay (a number), bookType, flags}
    virtual QCoro::Task<StudyList> userPlanReviewWordExerciseList(qint64 bookId, qint64 studyDay, qint64 bookType,
                                                                  ExerciseListFlags flags = {});
    // {bookId, bookType, flags}
    virtual QCoro::Task<StudyList> userBookPlanWordExerciseList(qint64 bookId, qint64 bookType,
                                                                ExerciseListFlags flags = {});
    // {bookId, studyDay (a text), flags}
    virtual QCoro::Task<StudyList> userReviewWordExerciseList(qint64 bookId, QString studyDay,
                                                              ExerciseListFlags flags = {});
    // {bookId, unitId, flags} to "userSelfBookV2/UserSelfBookExerciseList".
    virtual QCoro::Task<StudyList> userSelfBookExerciseList(qint64 bookId, qint64 unitId,
                                                            ExerciseListFlags flags = {});
    // {wordsType, sequenceType, flags}
    virtual QCoro::Task<StudyList> userCollectWordExerciseList(qint64 wordsType, qint64 sequenceType = 1,
                                                               ExerciseListFlags flags = {});
    // {bookId, courseId, wordsType, flags}
    virtual QCoro::Task<StudyList> getBookCourseWordExerciseList(qint64 bookId, qint64 courseId, qint64 wordsType,
                                                                 ExerciseListFlags flags = {});
    // The checked words: {wordsBasicIdList, sequenceType, flags}
    virtual QCoro::Task<StudyList> selectWordsExerciseList(std::vector<qint64> wordsBasicIdList,
                                                           qint64 sequenceType, ExerciseListFlags flags = {});
};

} // namespace movra::features::wordbook
