/*
 * Fetches the word list for an exercise, with one method per source of words. They all take the
 * same path: the keys that name the source go into a JSON object, withExerciseListFlags adds the
 * flags behind them, and postData posts the result and decodes it as a UserBookWordsStudyBean. The
 * methods thus differ only in endpoint, source keys and who sets the flags. No state is held here,
 * and the calls can be made in any order.
 */
#include "features/wordbook/data/repositories/spell_exercise_repository_mixin.h"

namespace movra::features::wordbook {

using platform::Json;
using StudyList = SpellExerciseRepositoryMixin::StudyList;

// spellFlg is fixed at 0 and only useOptions is open to the caller; splitFlag is not named and
// keeps its default from ExerciseListFlags. With wordsType 2 and the default useOptions the body
// is {"wordsType": 2, "spellFlg": 0, "useOptions": 0, "splitFlag": 1}. Designated initializers
// must stay in the order in which the struct declares its members.
QCoro::Task<StudyList> SpellExerciseRepositoryMixin::userStudyWordExerciseList(qint64 wordsType, qint64 useOptions)
{
    return postData<UserBookWordsStudyBean>(
        QStringLiteral("userStudyWord/userStudyWordExerciseList"),
        withExerciseListFlags(Json{{"wordsType", wordsType}}, {.spellFlg = 0, .useOptions = useOptions}));
}

// This source has no keys of its own, so the body starts as an explicit empty object for the flags
// to go into. useOptions 1 gives {"spellFlg": 0, "useOptions": 1, "splitFlag": 1}.
QCoro::Task<StudyList> SpellExerciseRepositoryMixin::userMasterWordExerciseList(qint64 useOptions)
{
    return postData<UserBookWordsStudyBean>(QStringLiteral("userMasterWord/userMasterWordExerciseList"),
                                            withExerciseListFlags(Json::object(),
                                                                  {.spellFlg = 0, .useOptions = useOptions}));
}

// Here the caller sets all the flags; leaving the argument out sends the defaults of
// ExerciseListFlags.
QCoro::Task<StudyList> SpellExerciseRepositoryMixin::sceneBookWordExerciseList(qint64 bookId, qint64 wordsType,
                                                                               ExerciseListFlags flags)
{
    return postData<UserBookWordsStudyBean>(QStringLiteral("sceneBook/sceneBookWordExerciseList"),
                                            withExerciseListFlags(Json{{"bookId", bookId}, {"wordsType", wordsType}},
                                                                  flags));
}

// Sends the same body as sceneBookWordExerciseList, so the path alone decides which source
// answers.
QCoro::Task<StudyList> SpellExerciseRepositoryMixin::userBookStudyWordExerciseList(qint64 bookId, qint64 wordsType,
                                                                                   ExerciseListFlags flags)
{
    return postData<UserBookWordsStudyBean>(QStringLiteral("bookStudy/getUserBookStudyWordExerciseList"),
                                            withExerciseListFlags(Json{{"bookId", bookId}, {"wordsType", wordsType}},
                                                                  flags));
}

// The two frequency keys go in before the flags, which keeps the flags last as in the other lists.
// Four qint64 arguments stand in a row, with frequencyNumType ahead of frequencyType, and the
// compiler can't notice a swap.
QCoro::Task<StudyList> SpellExerciseRepositoryMixin::bookWordExamExerciseList(qint64 bookId, qint64 wordsType,
                                                                              qint64 frequencyNumType,
                                                                              qint64 frequencyType,
                                                                              ExerciseListFlags flags)
{
    return postData<UserBookWordsStudyBean>(
        QStringLiteral("wordExam/getBookWordExamExerciseList"),
        withExerciseListFlags(Json{{"bookId", bookId},
                                   {"wordsType", wordsType},
                                   {"frequencyNumType", frequencyNumType},
                                   {"frequencyType", frequencyType}},
                              flags));
}

// Takes wordsType first, whereas userWrongWordsWalkmanList in the walkman mixin takes sequenceType
// first. To pass flags a caller must also spell out sequenceType, whose default of 1 applies only
// when both are left out.
QCoro::Task<StudyList> SpellExerciseRepositoryMixin::userWrongWordExerciseList(qint64 wordsType, qint64 sequenceType,
                                                                               ExerciseListFlags flags)
{
    return postData<UserBookWordsStudyBean>(
        QStringLiteral("userWrongWord/userWrongWordExerciseList"),
        withExerciseListFlags(Json{{"wordsType", wordsType}, {"sequenceType", sequenceType}}, flags));
}

// studyDay goes out as a JSON number here, 20 and not "20". The playlist for the same source,
// userPlanReviewWordsWalkmanList, sends it as a text, so the two methods can't share a body.
QCoro::Task<StudyList> SpellExerciseRepositoryMixin::userPlanReviewWordExerciseList(qint64 bookId, qint64 studyDay,
                                                                                    qint64 bookType,
                                                                                    ExerciseListFlags flags)
{
    return postData<UserBookWordsStudyBean>(
        QStringLiteral("userBookPlanReview/userPlanReviewWordExerciseList"),
        withExerciseListFlags(Json{{"bookId", bookId}, {"studyDay", studyDay}, {"bookType", bookType}}, flags));
}

// Identifies the list by book and bookType alone; neither a study day nor a wordsType is sent.
QCoro::Task<StudyList> SpellExerciseRepositoryMixin::userBookPlanWordExerciseList(qint64 bookId, qint64 bookType,
                                                                                  ExerciseListFlags flags)
{
    return postData<UserBookWordsStudyBean>(QStringLiteral("userBookPlan/userBookPlanWordExerciseList"),
                                            withExerciseListFlags(Json{{"bookId", bookId}, {"bookType", bookType}},
                                                                  flags));
}

// studyDay is passed on as a JSON string without being parsed or checked, so "20" stays "20" and
// an empty text is sent as "". toStdString converts the QString to UTF-8, the encoding JSON text
// uses.
QCoro::Task<StudyList> SpellExerciseRepositoryMixin::userReviewWordExerciseList(qint64 bookId, QString studyDay,
                                                                                ExerciseListFlags flags)
{
    return postData<UserBookWordsStudyBean>(
        QStringLiteral("userDailyLearn/userReviewWordExerciseList"),
        withExerciseListFlags(Json{{"bookId", bookId}, {"studyDay", studyDay.toStdString()}}, flags));
}

// The last part of the path begins with a capital U, unlike the method name. The path is sent just
// as written, so a rename of the method must leave it alone.
QCoro::Task<StudyList> SpellExerciseRepositoryMixin::userSelfBookExerciseList(qint64 bookId, qint64 unitId,
                                                                              ExerciseListFlags flags)
{
    return postData<UserBookWordsStudyBean>(QStringLiteral("userSelfBookV2/UserSelfBookExerciseList"),
                                            withExerciseListFlags(Json{{"bookId", bookId}, {"unitId", unitId}},
                                                                  flags));
}

// Same keys, argument order and sequenceType default as userWrongWordExerciseList. The matching
// playlist, userCollectWordsWalkmanList, takes its two arguments the other way round.
QCoro::Task<StudyList> SpellExerciseRepositoryMixin::userCollectWordExerciseList(qint64 wordsType,
                                                                                 qint64 sequenceType,
                                                                                 ExerciseListFlags flags)
{
    return postData<UserBookWordsStudyBean>(
        QStringLiteral("userCollectWordV2/userCollectWordExerciseList"),
        withExerciseListFlags(Json{{"wordsType", wordsType}, {"sequenceType", sequenceType}}, flags));
}

// bookId comes before courseId here, but bookUnitWalkmanListV2 in the walkman mixin takes courseId
// first. Both are qint64, so check the order when moving between the two.
QCoro::Task<StudyList> SpellExerciseRepositoryMixin::getBookCourseWordExerciseList(qint64 bookId, qint64 courseId,
                                                                                   qint64 wordsType,
                                                                                   ExerciseListFlags flags)
{
    return postData<UserBookWordsStudyBean>(
        QStringLiteral("bookV2/getBookCourseWordExerciseList"),
        withExerciseListFlags(Json{{"bookId", bookId}, {"courseId", courseId}, {"wordsType", wordsType}}, flags));
}

// The ids themselves are the source, so no book is named. wordIdArray keeps their order and any
// duplicates, and an empty selection is still posted, as []. sequenceType has no default here,
// unlike in the wrong-word and collected-word lists.
QCoro::Task<StudyList> SpellExerciseRepositoryMixin::selectWordsExerciseList(std::vector<qint64> wordsBasicIdList,
                                                                             qint64 sequenceType,
                                                                             ExerciseListFlags flags)
{
    return postData<UserBookWordsStudyBean>(
        QStringLiteral("bookUnit/selectWordsExerciseList"),
        withExerciseListFlags(Json{{"wordsBasicIdList", wordIdArray(wordsBasicIdList)}, {"sequenceType", sequenceType}},
                              flags));
}

} // namespace movra::features::wordbook
