/*
 * Declares the parameter records of the pages under /wordbook, with two codecs for structured
 * values packed into a single query key. Most records are a field-list macro and a path: the list
 * pairs a codec with a member name, and the codec sets how the value is read and whether a default
 * is written. DeepReviewParams and WordLearningParams are written out by hand instead, as their
 * source type decides which keys are read. An opening page fills a record and goes through
 * toLocation or push, and fromQuery rebuilds it, which makes the key names a contract between the
 * two sides.
 */
#pragma once

// Parameter records of the wordbook routes.

#include "router/route_params.h"
#include "core/models/book_unit_words_phonics_data_bean.h"

namespace movra::router {

using namespace route_params;

// ---- sources and word lists ------------------------------------------------

#define MOVRA_SELECT_TEXTBOOK_FIELDS(F) F(Text<>, type)
// planMode compares the whole text with case, so "plan" gives true while "Plan" gives false.
struct SelectTextbookParams
{
    MOVRA_ROUTE_PARAMS(SelectTextbookParams, MOVRA_SELECT_TEXTBOOK_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/select-book")
    bool planMode() const { return type == QLatin1String("plan"); }
};

// exerciseType falls back to -1, not 0, so 0 can be told apart from a value that was not given.
#define MOVRA_EXERCISE_CONTENT_PICKER_FIELDS(F) F(OptInt<-1>, exerciseType) F(Text<>, slsHome)
struct ExerciseContentPickerParams
{
    MOVRA_ROUTE_PARAMS(ExerciseContentPickerParams, MOVRA_EXERCISE_CONTENT_PICKER_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/select-unit")
};

#define MOVRA_CUSTOM_WORDBOOK_DETAIL_FIELDS(F) F(PosInt, bookId) F(Text<>, bookName)
struct CustomWordbookDetailParams
{
    MOVRA_ROUTE_PARAMS(CustomWordbookDetailParams, MOVRA_CUSTOM_WORDBOOK_DETAIL_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/my-book-detail")
};

// unitId is text in this record but an integer in UnitWordEditListParams, so it needs a conversion
// when passed between the two.
#define MOVRA_ADD_WORDS_FIELDS(F) F(PosInt, bookId) F(Text<>, unitId) F(Text<>, unitName)
struct AddWordsParams
{
    MOVRA_ROUTE_PARAMS(AddWordsParams, MOVRA_ADD_WORDS_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/add-words")
};

// All seven keys always written, zeros and an empty reviewDay included.
#define MOVRA_VOCABULARY_CHOICE_PRACTICE_FIELDS(F)                                                 \
    F(FastSource<"无效的专项练习来源类型">, selectType)                                            \
    F(OptInt<2>, exerciseType) F(CtxInt, bookId) F(CtxInt, bookType) F(ReqInt, wordsType)          \
    F(OptInt<0>, courseId) F(Text<>, reviewDay)
// planSource is worked out from selectType at each call. It is not in the field list, so it has no
// query key and cannot disagree with the source.
struct VocabularyChoicePracticeParams
{
    MOVRA_ROUTE_PARAMS(VocabularyChoicePracticeParams, MOVRA_VOCABULARY_CHOICE_PRACTICE_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/select-exercise")
    bool planSource() const { return isPlanSource(selectType); }
};

// The source and the book always written; zeros, an empty reviewDay, modal
// and the normal order left out.
#define MOVRA_WALKMAN_FIELDS(F)                                                                    \
    F(FastSource<"无效的刷词来源类型">, selectType) F(ReqInt, bookId) F(ReqInt, bookType)          \
    F(SparseInt<>, wordsType) F(SparseInt<>, courseId) F(SparseInt<>, selfBookId)                  \
    F(SparseInt<>, unitId) F(SparseText, reviewDay) F(SparseInt<>, frequencyNumType)               \
    F(SparseInt<>, frequencyType) F(EntrySource, navType) F(Sequence, sequenceType)
// The left-out value of wordsType is 0 here but 1 in the PDF export record below: wordsType 1 is
// written for this page and omitted for the export, and 0 the other way round. Copy fields between
// the records, not query text.
struct WalkmanParams
{
    MOVRA_ROUTE_PARAMS(WalkmanParams, MOVRA_WALKMAN_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/walkman")
};

// The source and the book always written; the rest left out when default
// (modal, wordsType 1, zeros, empty texts, the normal order).
#define MOVRA_VOCABULARY_PDF_EXPORT_FIELDS(F)                                                      \
    F(ReqInt, selectType) F(ReqInt, bookId) F(ReqInt, bookType) F(EntrySource, navType)            \
    F(SparseInt<1>, wordsType) F(SparseInt<>, writingId) F(SparseInt<>, courseTestArticle)         \
    F(SparseInt<>, courseId) F(SparseInt<>, selfBookId) F(SparseNullText, reviewDay)               \
    F(SparseNullText, frequencyNumType) F(SparseNullText, frequencyType) F(Sequence, sequenceType) \
    F(SparseInt<>, unitId)
// selectType is a plain integer here, not a FastSource value, and both frequency fields are
// nullable texts where WalkmanParams has integers. Values moved over from that record therefore
// need converting.
struct VocabularyPdfExportRouteParams
{
    MOVRA_ROUTE_PARAMS(VocabularyPdfExportRouteParams, MOVRA_VOCABULARY_PDF_EXPORT_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/export-pdf")
};

// The exercise records below leave out zeros, empty texts, modal and the
// normal order; the source, the book and the word type are always written.
#define MOVRA_CANDY_RUSH_FIELDS(F)                                                                 \
    F(FastSource<"无效的刷词来源类型">, selectType) F(CtxInt, bookId) F(CtxInt, bookType)          \
    F(ReqInt, wordsType) F(SparseInt<>, courseId) F(SparseInt<>, selfBookId) F(SparseInt<>, unitId) \
    F(SparseText, reviewDay) F(SparseInt<>, frequencyNumType) F(SparseInt<>, frequencyType)        \
    F(EntrySource, navType) F(SparseInt<>, slsHome)
struct CandyRushParams
{
    MOVRA_ROUTE_PARAMS(CandyRushParams, MOVRA_CANDY_RUSH_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/candy-rush")
    bool planSource() const { return isPlanSource(selectType); }
};

#define MOVRA_WORD_PRONUNCIATION_ASSESSMENT_FIELDS(F)                                              \
    F(FastSource<"无效的刷词来源类型">, selectType) F(CtxInt, bookId) F(OptInt<0>, wordsType)      \
    F(CtxInt, bookType) F(SparseInt<>, courseId) F(SparseInt<>, selfBookId) F(SparseInt<>, unitId) \
    F(SparseText, reviewDay) F(SparseInt<>, frequencyNumType) F(SparseInt<>, frequencyType)        \
    F(SparseInt<>, wordsBasicId) F(SparseInt<>, slsHome) F(EntrySource, navType) F(Sequence, sequenceType)
// wordsType is OptInt<0> here and in WordDictationParams, while CandyRushParams,
// SpellExerciseParams and EnglishChineseSelectionParams take it as ReqInt. Keep that difference in
// mind when lining the lists up.
struct WordPronunciationAssessmentParams
{
    MOVRA_ROUTE_PARAMS(WordPronunciationAssessmentParams, MOVRA_WORD_PRONUNCIATION_ASSESSMENT_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/reading-test")
    bool planSource() const { return isPlanSource(selectType); }
};

#define MOVRA_FREQUENCY_HEATMAP_FIELDS(F) F(PosInt, bookId)
struct FrequencyHeatmapParams
{
    MOVRA_ROUTE_PARAMS(FrequencyHeatmapParams, MOVRA_FREQUENCY_HEATMAP_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/frequency-heatmap")
};

// tabIndex is left out at -1, so index 0 is written like any other tab and is not confused with no
// choice.
#define MOVRA_LEARN_RECORD_FIELDS(F) F(PosInt, bookId) F(Text<>, title) F(SparseInt<-1>, tabIndex)
struct LearnRecordParams
{
    MOVRA_ROUTE_PARAMS(LearnRecordParams, MOVRA_LEARN_RECORD_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/learning-record")
};

#define MOVRA_BOOK_CONTENTS_FIELDS(F)                                                              \
    F(PosInt, bookId) F(BookContentsType, dataType) F(Text<"听课文">, name)                       \
    F(Text<"免责声明">, disclaimer) F(NullText, pathRouter)
struct BookContentsRouteParams
{
    MOVRA_ROUTE_PARAMS(BookContentsRouteParams, MOVRA_BOOK_CONTENTS_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/lecture-text")
};

#define MOVRA_SENTENCE_CONTENT_EDITOR_FIELDS(F)                                                    \
    F(PosInt, unitId) F(PosInt, bookId) F(Text<>, bookName) F(Text<>, title)
struct SentenceContentEditorParams
{
    MOVRA_ROUTE_PARAMS(SentenceContentEditorParams, MOVRA_SENTENCE_CONTENT_EDITOR_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/lecture-editorial")
};

#define MOVRA_UNIT_LIST_EDIT_FIELDS(F) F(PosInt, bookId)
struct UnitListEditParams
{
    MOVRA_ROUTE_PARAMS(UnitListEditParams, MOVRA_UNIT_LIST_EDIT_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/unit-list-edit")
};

#define MOVRA_UNIT_WORD_EDIT_LIST_FIELDS(F)                                                        \
    F(PosInt, bookId) F(ReqInt, unitId) F(Text<>, unitName) F(OptInt<1>, unitType)
struct UnitWordEditListParams
{
    MOVRA_ROUTE_PARAMS(UnitWordEditListParams, MOVRA_UNIT_WORD_EDIT_LIST_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/unit-word-edit-list")
};

#define MOVRA_TEXTBOOK_RECOGNITION_RESULT_FIELDS(F) F(Text<>, imgUrl)
struct TextbookRecognitionResultParams
{
    MOVRA_ROUTE_PARAMS(TextbookRecognitionResultParams, MOVRA_TEXTBOOK_RECOGNITION_RESULT_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/take-pictures")
};

// The book of "/wordbook/add-sentence", carried as one JSON object text.
struct AddSentenceBookData
{
    // The six names double as the JSON keys in BookDataJson, and parse fills the struct by
    // position in this order. Moving a field here means moving it in parse as well.
    QString bookId;
    QString bookName;
    QString unitName;
    QString pageName;
    QString type;
    QString pageKey;
    bool operator==(const AddSentenceBookData &) const = default;
};

namespace route_params {
// bookData: a JSON object text; not JSON or not an object gives empty fields.
struct BookDataJson
{
    using Type = AddSentenceBookData;
    static Type initial() { return {}; }
    static Type parse(const std::optional<QString> &raw);
    // The record argument is unnamed and unused: this value depends on no other field of the
    // record.
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return parse(queryValue(q, key));
    }
    static void write(QueryItems &items, const QString &key, const Type &value);
    static QVariant variant(const Type &value);
};

// phonicsSplitData: base64url of the UTF-8 JSON text of a phonics split; a
// failure at any step (also a value of the wrong kind inside the object)
// gives the empty split.
struct PhonicsSplitData
{
    using Type = core::BookUnitWordsPhonicsDataBean;
    // Serves both as the starting value and as parse's answer to a failed step, so a page cannot
    // tell a broken value from one that was not sent.
    static Type initial() { return {}; }
    static Type parse(const std::optional<QString> &raw);
    template<typename R>
    static Type read(const QueryParameters &q, const QString &key, const R &)
    {
        return parse(queryValue(q, key));
    }
    static void write(QueryItems &items, const QString &key, const Type &value);
    // Delegates to the bean's own map, where BookDataJson lists its keys by hand.
    static QVariant variant(const Type &value) { return value.toVariantMap(); }
};
} // namespace route_params

#define MOVRA_ADD_SENTENCE_FIELDS(F) F(BookDataJson, bookData) F(Text<>, sentence)
struct AddSentenceParams
{
    MOVRA_ROUTE_PARAMS(AddSentenceParams, MOVRA_ADD_SENTENCE_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/add-sentence")
};

#define MOVRA_PHOTO_READING_LIBRARY_FIELDS(F) F(Text<>, disclaimer)
struct PhotoReadingLibraryParams
{
    MOVRA_ROUTE_PARAMS(PhotoReadingLibraryParams, MOVRA_PHOTO_READING_LIBRARY_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/learn-sentences")
};

// The source, the book and the word type always written; zeros and an
// empty reviewDay left out.
#define MOVRA_FAST_LEARNING_FIELDS(F)                                                              \
    F(FastSource<"无效的刷词来源类型">, selectType) F(CtxInt, bookId) F(CtxInt, bookType)          \
    F(ReqInt, wordsType) F(SparseInt<>, courseId) F(SparseInt<>, selfBookId) F(SparseInt<>, unitId) \
    F(SparseText, reviewDay) F(SparseInt<>, frequencyNumType) F(SparseInt<>, frequencyType)        \
    F(SparseInt<>, initWordsBasicId) F(SparseInt<>, index)
// Has initWordsBasicId and index where SpellExerciseParams has wordsBasicId, and takes neither
// navType nor sequenceType.
struct FastLearningParams
{
    MOVRA_ROUTE_PARAMS(FastLearningParams, MOVRA_FAST_LEARNING_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/fast-learning")
    bool planSource() const { return isPlanSource(selectType); }
};

// selectType here is a plain integer (not mapped onto the word sources);
// showKnow is left out at 1.
#define MOVRA_COMPLETE_EXERCISE_FIELDS(F)                                                          \
    F(ReqInt, selectType) F(CtxInt, bookId) F(CtxInt, bookType) F(SparseInt<>, courseId)           \
    F(SparseInt<>, unitId) F(SparseInt<>, wordsType) F(SparseText, reviewDay)                      \
    F(SparseInt<>, frequencyNumType) F(SparseInt<>, frequencyType) F(SparseInt<>, selfBookId)      \
    F(EntrySource, navType) F(SparseInt<1>, showKnow) F(SparseText, times)
// isPlanSource is called with an integer here and with a mapped source in the other records, so it
// has to accept both forms. wordsType is SparseInt<>, so a 0 is not written, unlike in the records
// that take it as ReqInt.
struct CompleteExerciseParams
{
    MOVRA_ROUTE_PARAMS(CompleteExerciseParams, MOVRA_COMPLETE_EXERCISE_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/complete-exercise")
    bool planSource() const { return isPlanSource(selectType); }
};

// Differs from the dictation list below in wordsType alone: ReqInt here, OptInt<0> there. A field
// that both pages need has to be added to both lists.
#define MOVRA_SPELL_EXERCISE_FIELDS(F)                                                             \
    F(FastSource<"无效的刷词来源类型">, selectType) F(CtxInt, bookId) F(CtxInt, bookType)          \
    F(ReqInt, wordsType) F(SparseInt<>, courseId) F(SparseInt<>, selfBookId) F(SparseInt<>, unitId) \
    F(SparseText, reviewDay) F(SparseInt<>, frequencyNumType) F(SparseInt<>, frequencyType)        \
    F(SparseInt<>, wordsBasicId) F(EntrySource, navType) F(Sequence, sequenceType)                 \
    F(SparseInt<>, tabSelectIndex)
struct SpellExerciseParams
{
    MOVRA_ROUTE_PARAMS(SpellExerciseParams, MOVRA_SPELL_EXERCISE_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/spell-exercise")
    bool planSource() const { return isPlanSource(selectType); }
};

// Matches the pronunciation list, except that tabSelectIndex takes the place of slsHome.
#define MOVRA_WORD_DICTATION_FIELDS(F)                                                             \
    F(FastSource<"无效的刷词来源类型">, selectType) F(CtxInt, bookId) F(OptInt<0>, wordsType)      \
    F(CtxInt, bookType) F(SparseInt<>, courseId) F(SparseInt<>, selfBookId) F(SparseInt<>, unitId) \
    F(SparseText, reviewDay) F(SparseInt<>, frequencyNumType) F(SparseInt<>, frequencyType)        \
    F(SparseInt<>, wordsBasicId) F(EntrySource, navType) F(Sequence, sequenceType)                 \
    F(SparseInt<>, tabSelectIndex)
struct WordDictationParams
{
    MOVRA_ROUTE_PARAMS(WordDictationParams, MOVRA_WORD_DICTATION_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/dictation")
    bool planSource() const { return isPlanSource(selectType); }
};

// Holds the same fields as the pronunciation list, with wordsType as ReqInt instead of OptInt<0>.
#define MOVRA_ENGLISH_CHINESE_SELECTION_FIELDS(F)                                                  \
    F(FastSource<"无效的刷词来源类型">, selectType) F(CtxInt, bookId) F(CtxInt, bookType)          \
    F(ReqInt, wordsType) F(SparseInt<>, courseId) F(SparseInt<>, selfBookId) F(SparseInt<>, unitId) \
    F(SparseText, reviewDay) F(SparseInt<>, frequencyNumType) F(SparseInt<>, frequencyType)        \
    F(SparseInt<>, wordsBasicId) F(SparseInt<>, slsHome) F(EntrySource, navType) F(Sequence, sequenceType)
struct EnglishChineseSelectionParams
{
    MOVRA_ROUTE_PARAMS(EnglishChineseSelectionParams, MOVRA_ENGLISH_CHINESE_SELECTION_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/english-chinese-selection")
    bool planSource() const { return isPlanSource(selectType); }
};

// bookId and bookType both take PosInt here and in the unit review and plan book records, so the
// pair can move between the three unchanged.
#define MOVRA_UNIT_STUDY_FIELDS(F) F(PosInt, bookId) F(PosInt, bookType) F(Text<>, title)
struct UnitStudyParams
{
    MOVRA_ROUTE_PARAMS(UnitStudyParams, MOVRA_UNIT_STUDY_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/unit-study")
};

#define MOVRA_UNIT_REVIEW_FIELDS(F) F(PosInt, bookId) F(PosInt, bookType)
struct UnitReviewParams
{
    MOVRA_ROUTE_PARAMS(UnitReviewParams, MOVRA_UNIT_REVIEW_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/unit-review")
};

// The book of the planned study ("/wordbook/work-plan") and the plan review
// ("/wordbook/plan-review").
#define MOVRA_PLAN_BOOK_FIELDS(F) F(PosInt, bookId) F(PosInt, bookType)
// Two pages share this record, so it has two named path functions in place of MOVRA_ROUTE_PAGE,
// which is given a single path. The caller has to say which page it means.
struct PlanBookParams
{
    MOVRA_ROUTE_PARAMS(PlanBookParams, MOVRA_PLAN_BOOK_FIELDS);
    static QString workPlanPath() { return QStringLiteral("/wordbook/work-plan"); }
    static QString planReviewPath() { return QStringLiteral("/wordbook/plan-review"); }
};

// "/wordbook/new-review": read, then validated (each failure a format error
// with the offending value as source).
struct DeepReviewParams
{
    DeepReviewSelectType selectType = DeepReviewSelectType::unit;
    // The starting 0 is below the limit of 1 that fromQuery enforces for bookId and reviewDay, so
    // a record left unfilled produces a location that is refused.
    qint64 bookId = 0;
    qint64 reviewDay = 0;
    // Read only for the plan review (selectType 14).
    qint64 bookType = 0;

    // Sets bookType to 0, which toQuery leaves out for this source.
    static DeepReviewParams unit(qint64 bookId, qint64 reviewDay)
    {
        return {DeepReviewSelectType::unit, bookId, reviewDay, 0};
    }
    // Arguments come as book, type, day, while the struct stores the day before the type. All
    // three are qint64, so a mix-up compiles: plan(7, 2, 3) means bookType 2 and reviewDay 3.
    static DeepReviewParams plan(qint64 bookId, qint64 bookType, qint64 reviewDay)
    {
        return {DeepReviewSelectType::plan, bookId, reviewDay, bookType};
    }
    static DeepReviewParams fromQuery(const QueryParameters &query);
    platform::QueryItems toQuery() const;
    // Puts the same query behind a path of the caller's choice; the overload without an argument
    // uses path().
    QString toLocation(const QString &routePath) const { return platform::buildLocation(routePath, toQuery()); }
    QString toLocation() const { return toLocation(path()); }
    QVariantMap toVariantMap() const;
    static QString path() { return QStringLiteral("/wordbook/new-review"); }
    // No extra object is handed over, so what the page gets from this record is in the query.
    QCoro::Task<QVariant> push(platform::Router &router) const
    {
        return navigate(router, NavMode::push, toLocation());
    }
    // Covers bookType, so two unit records that differ only there are unequal although their
    // queries are the same.
    bool operator==(const DeepReviewParams &) const = default;
};

// selectType is a plain ReqInt here, so the mapping onto DeepReviewSelectType that
// DeepReviewParams::fromQuery performs is not part of this record.
#define MOVRA_REVIEW_RESULT_FIELDS(F)                                                              \
    F(ReqInt, selectType) F(PosInt, bookId) F(PosInt, reviewDay) F(ReqInt, wordsType) F(Text<>, allIdList)
struct ReviewResultParams
{
    MOVRA_ROUTE_PARAMS(ReviewResultParams, MOVRA_REVIEW_RESULT_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/review-result")
};

#define MOVRA_PHONICS_LINKAGE_FIELDS(F)                                                            \
    F(PhonicsSplitData, phonicsSplitData) F(Text<>, wordName) F(ReqInt, bookId) F(LearningTypeInt<1>, type)
struct PhonicsLinkageArgs
{
    MOVRA_ROUTE_PARAMS(PhonicsLinkageArgs, MOVRA_PHONICS_LINKAGE_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/phonics-linkage")
};

// The first word and tabs an opening page hands to "/wordbook/detail" as the
// navigation's extra object.
struct WordLearningPrefill
{
    qint64 tabsIndex = 0;
    QVariantList tabsList;
    QVariantMap word;
    // WordLearningParams needs this: its defaulted comparison covers an optional of this type and
    // would be deleted if the type had no operator==.
    bool operator==(const WordLearningPrefill &) const = default;
};

// "/wordbook/detail": the word source decides which keys are read.
struct WordLearningParams
{
    // Ignored for collect, wrong, master and study, read but not checked for singleWord, and
    // required above 0 for the others.
    qint64 bookId = 0;
    // Read for textbook and unit, and required to be above 0 for unit alone.
    qint64 courseId = 0;
    // Read for each source and always required to be above 0.
    qint64 wordsBasicId = 0;
    // Fixed at 1 for singleWord and selfBook; validate puts no range on it.
    qint64 wordsType = 0;
    // Decides which of the other keys fromQuery reads and which limits validate applies.
    WordLearningType type = WordLearningType::textbook;
    // Read and checked for review and planReview; stays 0 for the rest.
    qint64 studyDay = 0;
    // This and frequencyType are read just for exam, where both go through requiredQueryInt.
    qint64 frequencyNumType = 0;
    qint64 frequencyType = 0;
    // For plan, planReview, review and exam, fromQuery sets a fixed title and the query's text has
    // no effect.
    QString unitTitle;
    // Read and checked for plan and planReview; stays 0 otherwise.
    qint64 bookType = 0;
    // Read for selfBook through requiredQueryInt, while validate sets no lower limit.
    qint64 unitId = 0;
    // Travels beside the address as the extra object and is absent from toQuery, so a page opened
    // from the address text alone has none.
    std::optional<WordLearningPrefill> prefill;

    // The extra object counts when it holds a WordLearningPrefill.
    static WordLearningParams fromQuery(const QueryParameters &query, const QVariant &extra = {});
    // Raises the format error of the first field the source needs that is
    // not above 0.
    void validate() const;
    platform::QueryItems toQuery() const;
    QString toLocation(const QString &routePath) const { return platform::buildLocation(routePath, toQuery()); }
    QString toLocation() const { return toLocation(path()); }
    QVariantMap toVariantMap() const;
    static QString path() { return QStringLiteral("/wordbook/detail"); }
    // Pushes the page with the prefill as the extra object.
    QCoro::Task<QVariant> push(platform::Router &router) const;
    // Compares prefill too, so a record read back from its own location can differ from the one
    // that made it.
    bool operator==(const WordLearningParams &) const = default;
};

#define MOVRA_WORD_ELABORATION_FIELDS(F) F(PosInt, bookWordId)
struct WordElaborationParams
{
    MOVRA_ROUTE_PARAMS(WordElaborationParams, MOVRA_WORD_ELABORATION_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/elaboration")
};

// type is Text<> in this record, without the WordLearningType mapping that /wordbook/detail
// applies to its own type key.
#define MOVRA_WORD_EXAM_DETAILS_FIELDS(F) F(PosInt, bookWordId) F(Text<>, type)
struct WordExamDetailsParams
{
    MOVRA_ROUTE_PARAMS(WordExamDetailsParams, MOVRA_WORD_EXAM_DETAILS_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/elaboration-details")
};

// The word list of the article home ("/wordbook/series-index") and the
// article list ("/wordbook/series-list").
#define MOVRA_SERIES_LIST_FIELDS(F)                                                                \
    F(SeriesListSource, listType) F(NullInt, courseId) F(NullInt, bookId) F(NullInt, bookType)     \
    F(NullInt, unitId) F(NullInt, wordsType) F(NullInt, frequencyNumType) F(NullInt, frequencyType) \
    F(NullInt, studyDay) F(NullInt, reGenerate)
// The factories start from a blank record and set just the fields their list needs; the others
// keep their initial state. Two pages share the record, hence homePath and listPath.
struct SeriesListParams
{
    MOVRA_ROUTE_PARAMS(SeriesListParams, MOVRA_SERIES_LIST_FIELDS);
    static QString homePath() { return QStringLiteral("/wordbook/series-index"); }
    static QString listPath() { return QStringLiteral("/wordbook/series-list"); }

    // The lists the study and review pages open; the review kinds also send
    // bookId as courseId.
    static SeriesListParams unit(qint64 bookId, qint64 bookType, qint64 courseId, qint64 wordsType)
    {
        // The only factory that takes a courseId of its own; the other four repeat bookId.
        SeriesListParams params;
        params.listType = SeriesWordsListType::unit;
        params.bookId = bookId;
        params.bookType = bookType;
        params.courseId = courseId;
        params.wordsType = wordsType;
        return params;
    }
    static SeriesListParams review(qint64 bookId, qint64 studyDay)
    {
        SeriesListParams params;
        params.listType = SeriesWordsListType::review;
        params.bookId = bookId;
        // review(5, 3) yields bookId 5, courseId 5 and studyDay 3, with bookType and wordsType
        // untouched.
        params.courseId = bookId;
        params.studyDay = studyDay;
        return params;
    }
    static SeriesListParams plan(qint64 bookId, qint64 bookType)
    {
        SeriesListParams params;
        params.listType = SeriesWordsListType::plan;
        params.bookId = bookId;
        // courseId repeats bookId for this kind as well, though it is not a review.
        params.courseId = bookId;
        params.bookType = bookType;
        // An explicit 0, whereas review, selfBook and planReview leave wordsType as initialised.
        params.wordsType = 0;
        return params;
    }
    static SeriesListParams selfBook(qint64 bookId, qint64 unitId)
    {
        SeriesListParams params;
        params.listType = SeriesWordsListType::selfBook;
        params.bookId = bookId;
        params.courseId = bookId;
        // No other factory sets unitId, and this one leaves bookType alone.
        params.unitId = unitId;
        return params;
    }
    static SeriesListParams planReview(qint64 bookId, qint64 bookType, qint64 studyDay)
    {
        SeriesListParams params;
        params.listType = SeriesWordsListType::planReview;
        params.bookId = bookId;
        params.courseId = bookId;
        params.bookType = bookType;
        params.studyDay = studyDay;
        return params;
    }
};

#define MOVRA_SERIES_DETAIL_FIELDS(F)                                                              \
    F(SeriesListTypeOrUnit, listType) F(NullInt, writeId) F(NullArticleType, courseTestArticle)
// The field is writeId and nullable here, but writingId and PosInt in
// SeriesArticlePdfExportParams, so going from this page to the export needs a value that is
// present and copied under the other name.
struct SeriesDetailParams
{
    MOVRA_ROUTE_PARAMS(SeriesDetailParams, MOVRA_SERIES_DETAIL_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/series-detail")
};

// reGenerate left out at 0.
#define MOVRA_SERIES_WORD_SELECTION_FIELDS(F)                                                      \
    F(SeriesListSource, listType) F(NullInt, bookId) F(NullInt, courseId) F(NullInt, wordsType)    \
    F(NullInt, unitId) F(NullInt, studyDay) F(NullInt, bookType) F(NullInt, frequencyNumType)      \
    F(NullInt, frequencyType) F(SparseInt<>, reGenerate)
// Holds the same ten fields as SeriesListParams. reGenerate alone has another codec, SparseInt<>
// here and NullInt there, so hand the values over field by field.
struct SeriesWordSelectionParams
{
    MOVRA_ROUTE_PARAMS(SeriesWordSelectionParams, MOVRA_SERIES_WORD_SELECTION_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/series-create")
};

#define MOVRA_SERIES_ARTICLE_PDF_EXPORT_FIELDS(F)                                                  \
    F(PosInt, writingId) F(OptInt<0>, courseTestArticle) F(SparseText, title)
struct SeriesArticlePdfExportParams
{
    MOVRA_ROUTE_PARAMS(SeriesArticlePdfExportParams, MOVRA_SERIES_ARTICLE_PDF_EXPORT_FIELDS);
    MOVRA_ROUTE_PAGE("/wordbook/export-serie-pdf")
};

} // namespace movra::router

// Lets QVariant hold the prefill, which push and fromQuery rely on. The macro has to stand outside
// the namespaces and after the full definition of the type.
Q_DECLARE_METATYPE(movra::router::WordLearningPrefill)
