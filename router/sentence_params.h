/*
 * Declares the typed records that carry page parameters for addresses under /sentence, /reading,
 * /ai and /spoken. A field-list macro pairs a codec type with a member name; MOVRA_ROUTE_PARAMS
 * receives that list by its macro name and supplies the record's members, and MOVRA_ROUTE_PAGE
 * supplies the path behind path(). The route tables take a record as template argument together
 * with its path(), so address and parameters stay in one place. Adding, dropping or retyping a
 * parameter is done in the list, not in the struct body.
 */
#pragma once

// Parameter records of the sentence, reading and spoken routes.

#include "router/route_params.h"

namespace movra::router {

using namespace route_params;

// sceneId is text here and in AiChatParams but an integer in AiDialogueParams, so it needs a
// conversion when passed between them.
#define MOVRA_AI_SPEAKING_DETAIL_FIELDS(F)                                                         \
    F(Text<>, autoId) F(Text<>, sceneId) F(Text<>, bookName) F(SparseInt<0>, selectSceneKindIndex)
struct AiSpeakingDetailParams
{
    MOVRA_ROUTE_PARAMS(AiSpeakingDetailParams, MOVRA_AI_SPEAKING_DETAIL_FIELDS);
    MOVRA_ROUTE_PAGE("/sentence/ai-speaking-detail")
};

// unitId and bookId take PosInt whatever the other fields hold, unlike on the follow page below,
// where an article can stand in for them.
#define MOVRA_LECTURE_TEXT_DETAILS_FIELDS(F)                                                       \
    F(PosInt, unitId) F(PosInt, bookId) F(ContentSource, dataType) F(Text<>, bookName)             \
    F(Text<>, title) F(StorageType, storageType)
struct LectureTextDetailsParams
{
    MOVRA_ROUTE_PARAMS(LectureTextDetailsParams, MOVRA_LECTURE_TEXT_DETAILS_FIELDS);
    MOVRA_ROUTE_PAGE("/sentence/lecture-text-details")
};

// With an article (writeId 1 or more) no unit or book is read.
#define MOVRA_LECTURE_TEXT_FOLLOW_FIELDS(F)                                                        \
    F(SparseInt<0>, writeId) F(ArticlePosInt, unitId) F(ArticlePosInt, bookId) F(SparseText, bookName) \
    F(SparseContentSource, dataType) F(SparseArticleType, courseTestArticle) F(SparseInt<0>, pageIndex) \
    F(SparseInt<-1>, sentenceIndex)
// sentenceIndex uses -1 as its left-out value, so index 0 stays a real choice. pageIndex uses 0,
// so page 0 and no page given look the same in the address.
struct LectureTextFollowDetailsParams
{
    MOVRA_ROUTE_PARAMS(LectureTextFollowDetailsParams, MOVRA_LECTURE_TEXT_FOLLOW_FIELDS);
    MOVRA_ROUTE_PAGE("/sentence/lecture-text-follow")
};

// One list serves the four exercise records below, so an edit here changes the parameters of all
// four pages together. A field for just one of them needs a list of its own.
#define MOVRA_SENTENCE_EXERCISE_FIELDS(F)                                                          \
    F(PosInt, unitId) F(PosInt, bookId) F(PosInt, pageId) F(SparseContentSource, dataType)
struct DictationPenPaperShortParams
{
    MOVRA_ROUTE_PARAMS(DictationPenPaperShortParams, MOVRA_SENTENCE_EXERCISE_FIELDS);
    MOVRA_ROUTE_PAGE("/sentence/dictation-pen-paper-short")
};
struct GapFillingDictionShortParams
{
    MOVRA_ROUTE_PARAMS(GapFillingDictionShortParams, MOVRA_SENTENCE_EXERCISE_FIELDS);
    MOVRA_ROUTE_PAGE("/sentence/gap-filling-short")
};
// A type separate from its three siblings although the fields match, because path() and the
// template argument of paramsRoute both hang on the type.
struct ReciteTextParams
{
    MOVRA_ROUTE_PARAMS(ReciteTextParams, MOVRA_SENTENCE_EXERCISE_FIELDS);
    MOVRA_ROUTE_PAGE("/sentence/recite-text")
};
struct OnlineDictationParams
{
    MOVRA_ROUTE_PARAMS(OnlineDictationParams, MOVRA_SENTENCE_EXERCISE_FIELDS);
    MOVRA_ROUTE_PAGE("/sentence/online-dictation")
};

// countLabel and skipUnitLabel carry their default texts in the codec, so a caller that counts
// something other than blanks or sentences has to send its own labels.
#define MOVRA_EXERCISE_SUCCESS_FIELDS(F)                                                           \
    F(OptInt<0>, timeInterval) F(OptInt<0>, spaceCount) F(OptInt<0>, maxRightCount)                \
    F(SparseText, title) F(SparseDefaultText<"空位数">, countLabel) F(UnlessZeroFlag, showCombo)    \
    F(PositiveSparseInt, wrongCount) F(PositiveSparseInt, skippedCount)                            \
    F(SparseDefaultText<"句">, skipUnitLabel)
struct ExerciseSuccessParams
{
    MOVRA_ROUTE_PARAMS(ExerciseSuccessParams, MOVRA_EXERCISE_SUCCESS_FIELDS);
    MOVRA_ROUTE_PAGE("/sentence/exercise-success")
};

// All five values are text, ids included, whereas the exercise records above hold unitId and
// bookId as integers.
#define MOVRA_READING_LESSON_FIELDS(F)                                                             \
    F(ReqText, bookId) F(NullText, catalogueId) F(NullText, pathRouter) F(NullText, unitId)        \
    F(NullText, unitName)
struct ReadingLessonParams
{
    MOVRA_ROUTE_PARAMS(ReadingLessonParams, MOVRA_READING_LESSON_FIELDS);
    MOVRA_ROUTE_PAGE("/sentence/outside-reading-detail")
};

namespace route_params {
using GrammarTypeCodec =
    IntChoice<GrammarAnalyseType, 1, GrammarAnalyseType::sentence, GrammarAnalyseType::savedRecord>;
using CalendarKindCodec =
    TextChoiceOrEmpty<StudyCalendarKind, "plan", StudyCalendarKind::plan, StudyCalendarKind::study>;
using ProgressListCodec = SparseIntChoice<VocabularyProgressListType, 2, VocabularyProgressListType::mastered,
                                          VocabularyProgressListType::learned>;
} // namespace route_params

// GrammarTypeCodec has a name of its own because the preprocessor splits macro arguments at commas
// that only angle brackets enclose: IntChoice<...> with its four arguments, written inside F,
// would count as several macro arguments. The same holds for CalendarKindCodec and
// ProgressListCodec.
#define MOVRA_GRAMMAR_ANALYSE_DETAIL_FIELDS(F) F(Text<>, value) F(GrammarTypeCodec, type) F(NullInt, autoId)
struct GrammarAnalyseDetailParams
{
    MOVRA_ROUTE_PARAMS(GrammarAnalyseDetailParams, MOVRA_GRAMMAR_ANALYSE_DETAIL_FIELDS);
    MOVRA_ROUTE_PAGE("/reading/grammar-analyse-detail")
};

#define MOVRA_SELECT_COURSE_FIELDS(F) F(OptInt<1>, courseOrShelf) F(SparseInt<0>, kindId)
struct SelectCourseParams
{
    MOVRA_ROUTE_PARAMS(SelectCourseParams, MOVRA_SELECT_COURSE_FIELDS);
    MOVRA_ROUTE_PAGE("/reading/select-course")
};

#define MOVRA_COURSE_DETAIL_FIELDS(F) F(Text<>, courseId) F(Text<>, showName)
struct CourseDetailParams
{
    MOVRA_ROUTE_PARAMS(CourseDetailParams, MOVRA_COURSE_DETAIL_FIELDS);
    MOVRA_ROUTE_PAGE("/reading/details")
};

// bookId and bookType are Text<> here, while the progress list below takes them as SparseText,
// which leaves empty ones out of the address.
#define MOVRA_STUDY_CALENDAR_FIELDS(F)                                                             \
    F(CalendarKindCodec, type) F(Text<>, day) F(Text<>, dataTimeYearMonth) F(Text<>, bookId)       \
    F(Text<>, bookType)
struct StudyCalendarParams
{
    MOVRA_ROUTE_PARAMS(StudyCalendarParams, MOVRA_STUDY_CALENDAR_FIELDS);
    MOVRA_ROUTE_PAGE("/reading/calendar")
};

#define MOVRA_VOCABULARY_PROGRESS_LIST_FIELDS(F)                                                   \
    F(ProgressListCodec, studyType) F(SparseText, bookId) F(SparseText, bookType)
struct VocabularyProgressListParams
{
    MOVRA_ROUTE_PARAMS(VocabularyProgressListParams, MOVRA_VOCABULARY_PROGRESS_LIST_FIELDS);
    MOVRA_ROUTE_PAGE("/reading/list")
};

#define MOVRA_AI_COMPANION_STUDY_FIELDS(F) F(Text<>, wordName)
struct AiCompanionStudyParams
{
    MOVRA_ROUTE_PARAMS(AiCompanionStudyParams, MOVRA_AI_COMPANION_STUDY_FIELDS);
    MOVRA_ROUTE_PAGE("/ai/companion-study")
};

#define MOVRA_AI_CHAT_FIELDS(F)                                                                    \
    F(Text<>, sceneId) F(Text<>, sceneAiId) F(Text<>, name) F(Text<>, prologue) F(Text<>, icon)    \
    F(JsonTextList, prologueList)
struct AiChatParams
{
    MOVRA_ROUTE_PARAMS(AiChatParams, MOVRA_AI_CHAT_FIELDS);
    MOVRA_ROUTE_PAGE("/spoken/index")
};

#define MOVRA_AI_DIALOGUE_FIELDS(F) F(OptInt<0>, sceneId) F(Text<>, openSentence) F(JsonTextList, openSentenceList)
struct AiDialogueParams
{
    MOVRA_ROUTE_PARAMS(AiDialogueParams, MOVRA_AI_DIALOGUE_FIELDS);
    MOVRA_ROUTE_PAGE("/spoken/dialogue")
};

#define MOVRA_AI_COMPANION_SENTENCE_FIELDS(F) F(Text<>, sentence)
struct AiCompanionSentenceParams
{
    MOVRA_ROUTE_PARAMS(AiCompanionSentenceParams, MOVRA_AI_COMPANION_SENTENCE_FIELDS);
    MOVRA_ROUTE_PAGE("/spoken/companion-sentence")
};

} // namespace movra::router
