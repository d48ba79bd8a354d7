/*
 * Generates plain request structs from field lists, so a member and its JSON key come from the
 * same entry. MOVRA_PDF_BODY runs a struct's list twice: once to declare the optional members,
 * once to assign them in toJson() through the pdf_body_detail::value() overload for their type. A
 * new field is one more list entry, and a field of a new type also needs an overload. The structs
 * check nothing, so filling the fields a request needs is up to the caller.
 */
#pragma once

// The request bodies of the PDF export. A body is declared once by its key
// list; every key is optional and always written, in the listed order, as
// JSON null when none. The options go as their wire texts, showPhonetic as
// 1 or 0, the word order as its wire number; studyDay and the exam filter
// values are texts. One body serves a source's preview and its create.

#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_options.h"

#include "router/route_enums.h"
#include "platform/json/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook::vocabulary_pdf_export {

namespace pdf_body_detail {

// The overload is picked at compile time from the member's optional type, so these must be
// declared before the structs whose toJson() uses them.
platform::Json value(const std::optional<qint64> &value);
platform::Json value(const std::optional<QString> &value);
platform::Json value(const std::optional<bool> &value);
platform::Json value(const std::optional<VocabularyPdfType> &value);
platform::Json value(const std::optional<VocabularyPdfSettingType> &value);
platform::Json value(const std::optional<router::WordListSequence> &value);
platform::Json value(const std::optional<std::vector<qint64>> &value);

} // namespace pdf_body_detail

// F(qint64, bookId) becomes a std::optional<qint64> named bookId, empty until set. A type with a
// comma of its own, such as a pair, would be split into two macro arguments and needs an alias
// first.
#define MOVRA_PDF_BODY_MEMBER_(type, name) std::optional<type> name;
// The member's spelling is the JSON key, so renaming a member changes what is sent. bookId is
// written under the key bookId with the result of value(bookId).
#define MOVRA_PDF_BODY_WRITE_(type, name) movraBody_[#name] = pdf_body_detail::value(name);

// Goes inside the struct called Name, and the semicolon after its use ends the defaulted
// operator==. That operator compares the members the list declares, so a new field is covered
// without further work. The local's prefixed name keeps it from hiding a field.
#define MOVRA_PDF_BODY(Name, FIELDS)                                                               \
    FIELDS(MOVRA_PDF_BODY_MEMBER_)                                                                 \
    platform::Json toJson() const                                                                  \
    {                                                                                              \
        auto movraBody_ = platform::Json::object();                                                \
        FIELDS(MOVRA_PDF_BODY_WRITE_)                                                              \
        return movraBody_;                                                                         \
    }                                                                                              \
    bool operator==(const Name &) const = default

// The keys every create body of a word list shares.
#define MOVRA_PDF_CHOICE_FIELDS_(F)                                                                \
    F(VocabularyPdfSettingType, settingType) F(VocabularyPdfType, pdfType) F(bool, showPhonetic)

// The shared group can stand anywhere in a list; here the keys run bookId, settingType, pdfType,
// showPhonetic, wordsType.
#define MOVRA_CREATE_SCENE_BOOK_PDF_FIELDS(F)                                                      \
    F(qint64, bookId) MOVRA_PDF_CHOICE_FIELDS_(F) F(qint64, wordsType)
struct CreateSceneBookPdfParams
{
    MOVRA_PDF_BODY(CreateSceneBookPdfParams, MOVRA_CREATE_SCENE_BOOK_PDF_FIELDS);
};

// Both frequency filters are texts here, while the choice practice's state holds them as numbers,
// so a caller that has numbers must convert them.
#define MOVRA_CREATE_BOOK_STUDY_PDF_FIELDS(F)                                                      \
    F(qint64, bookId) F(QString, frequencyNumType) F(QString, frequencyType) MOVRA_PDF_CHOICE_FIELDS_(F) \
    F(qint64, wordsType)
struct CreateBookStudyPdfParams
{
    MOVRA_PDF_BODY(CreateBookStudyPdfParams, MOVRA_CREATE_BOOK_STUDY_PDF_FIELDS);
};

// The book study keys without wordsType: a field that is not listed is left out of the body
// altogether, whereas a listed but unset one goes out as null.
#define MOVRA_CREATE_BOOK_WORD_EXAM_PDF_FIELDS(F)                                                  \
    F(qint64, bookId) F(QString, frequencyNumType) F(QString, frequencyType) MOVRA_PDF_CHOICE_FIELDS_(F)
struct CreateBookWordExamPdfParams
{
    MOVRA_PDF_BODY(CreateBookWordExamPdfParams, MOVRA_CREATE_BOOK_WORD_EXAM_PDF_FIELDS);
};

// Only the shared keys, so this body names no book.
#define MOVRA_CREATE_USER_WRONG_PDF_FIELDS(F) MOVRA_PDF_CHOICE_FIELDS_(F)
struct CreateUserWrongPdfParams
{
    MOVRA_PDF_BODY(CreateUserWrongPdfParams, MOVRA_CREATE_USER_WRONG_PDF_FIELDS);
};

// Same keys as the wrong-words body, but a type of its own, so the compiler rejects one passed in
// place of the other.
#define MOVRA_CREATE_USER_COLLECT_PDF_FIELDS(F) MOVRA_PDF_CHOICE_FIELDS_(F)
struct CreateUserCollectPdfParams
{
    MOVRA_PDF_BODY(CreateUserCollectPdfParams, MOVRA_CREATE_USER_COLLECT_PDF_FIELDS);
};

// studyDay is a non-empty text for a plan review.
#define MOVRA_CREATE_PLAN_REVIEW_PDF_FIELDS(F)                                                     \
    F(qint64, bookId) F(qint64, bookType) F(QString, studyDay) MOVRA_PDF_CHOICE_FIELDS_(F)
// Nothing here enforces the studyDay rule: an unset one is sent as null. CreateBookPlanPdfParams
// has the same keys but lists studyDay last.
struct CreatePlanReviewPdfParams
{
    MOVRA_PDF_BODY(CreatePlanReviewPdfParams, MOVRA_CREATE_PLAN_REVIEW_PDF_FIELDS);
};

// studyDay may be none here.
#define MOVRA_CREATE_BOOK_PLAN_PDF_FIELDS(F)                                                       \
    F(qint64, bookId) F(qint64, bookType) MOVRA_PDF_CHOICE_FIELDS_(F) F(QString, studyDay)
struct CreateBookPlanPdfParams
{
    MOVRA_PDF_BODY(CreateBookPlanPdfParams, MOVRA_CREATE_BOOK_PLAN_PDF_FIELDS);
};

// studyDay is a non-empty text for a review day.
#define MOVRA_CREATE_USER_REVIEW_PDF_FIELDS(F)                                                     \
    F(qint64, bookId) F(QString, studyDay) MOVRA_PDF_CHOICE_FIELDS_(F)
// The plan review's keys without bookType.
struct CreateUserReviewPdfParams
{
    MOVRA_PDF_BODY(CreateUserReviewPdfParams, MOVRA_CREATE_USER_REVIEW_PDF_FIELDS);
};

// unitId is sent as null, not dropped, when it is unset.
#define MOVRA_CREATE_USER_SELF_BOOK_PDF_FIELDS(F)                                                  \
    F(qint64, bookId) MOVRA_PDF_CHOICE_FIELDS_(F) F(qint64, unitId)
struct CreateUserSelfBookPdfParams
{
    MOVRA_PDF_BODY(CreateUserSelfBookPdfParams, MOVRA_CREATE_USER_SELF_BOOK_PDF_FIELDS);
};

// An unset wordsBasicIdList differs from an empty one: the first is sent as null, the second goes
// through wordIdArray().
#define MOVRA_CREATE_SELECT_WORDS_PDF_FIELDS(F)                                                    \
    F(qint64, bookId) MOVRA_PDF_CHOICE_FIELDS_(F) F(std::vector<qint64>, wordsBasicIdList)         \
    F(router::WordListSequence, sequenceType)
struct CreateSelectWordsPdfParams
{
    MOVRA_PDF_BODY(CreateSelectWordsPdfParams, MOVRA_CREATE_SELECT_WORDS_PDF_FIELDS);
};

// The list is identified by courseId; there is no bookId key.
#define MOVRA_CREATE_BOOK_COURSE_PDF_FIELDS(F) F(qint64, courseId) MOVRA_PDF_CHOICE_FIELDS_(F)
struct CreateBookCoursePdfParams
{
    MOVRA_PDF_BODY(CreateBookCoursePdfParams, MOVRA_CREATE_BOOK_COURSE_PDF_FIELDS);
};

// type is "1" or "2".
#define MOVRA_CREATE_WORD_WRITING_PDF_FIELDS(F)                                                    \
    F(qint64, courseTestArticle) F(qint64, writingId) F(QString, type)
// Has none of the shared choice keys, so setting, PDF type and phonetics are not sent. type is
// written as a JSON string, not a number, although its text is a digit.
struct CreateWordWritingPdfParams
{
    MOVRA_PDF_BODY(CreateWordWritingPdfParams, MOVRA_CREATE_WORD_WRITING_PDF_FIELDS);
};

} // namespace movra::features::wordbook::vocabulary_pdf_export
