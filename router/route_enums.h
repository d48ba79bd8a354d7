#pragma once

// The enumerations that route values map onto, with their wire values.

#include <QString>

#include <optional>

namespace movra::router {

// The word source of every wordbook exercise and list (query key selectType).
enum class FastSelectType {
    bookUnit = 2,
    collect = 3,
    selfBook = 4,
    review = 6,
    plan = 7,
    planReview = 8,
    wrong = 9,
    exam = 10,
    bookStudy = 11,
    scene = 15,
    master = 16,
    study = 17,
};
std::optional<FastSelectType> fastSelectTypeFromValue(std::optional<qint64> value);
// The plan sources (plan, plan review), which need a book.
bool isPlanSource(FastSelectType type);
bool isPlanSource(qint64 wireValue);

// The word-learning sources (query key type of "/wordbook/detail").
enum class WordLearningType {
    textbook = 1,
    unit = 2,
    collect = 3,
    selfBook = 4,
    singleWord = 5,
    review = 6,
    plan = 7,
    planReview = 8,
    wrong = 9,
    exam = 10,
    studyRecord = 11,
    master = 16,
    study = 17,
};
// The member with that value, none otherwise.
std::optional<WordLearningType> wordLearningTypeOf(std::optional<qint64> value);
// The member with that value, textbook otherwise.
WordLearningType wordLearningTypeFromValue(qint64 value);

// The word source of a word-series article (query key listType).
enum class SeriesWordsListType {
    customBook = 1,
    unit = 2,
    collect = 3,
    selfBook = 4,
    review = 6,
    plan = 7,
    planReview = 8,
    wrong = 9,
    exam = 10,
    bookStudy = 11,
};
std::optional<SeriesWordsListType> seriesWordsListTypeFromValue(std::optional<qint64> value);
// "SeriesWordsListType." and the member's name.
QString toText(SeriesWordsListType type);

// The deep-review sources.
enum class DeepReviewSelectType { unit = 13, plan = 14 };
std::optional<DeepReviewSelectType> deepReviewSelectTypeFromValue(qint64 value);

// Book kinds of the book contents (query key dataType, a text).
enum class BookContentsDataType { textbook, selfCreated, outsideReading };
QString wireText(BookContentsDataType type);
BookContentsDataType bookContentsDataTypeFromValue(const std::optional<QString> &value);

// Where sentence content comes from (query key dataType): "scanthing" is the
// pupil's own scanned book, anything else the textbook.
enum class SentenceContentSource { textbook, selfCreated };
SentenceContentSource sentenceContentSourceFromValue(const std::optional<QString> &value);
QString wireText(SentenceContentSource source);
// "SentenceContentSource." and the member's name.
QString toText(SentenceContentSource source);

// Storage kind of a textbook text (query key storageType).
enum class SentenceStorageType { textbook, selfCreated, unknown };
SentenceStorageType sentenceStorageTypeFromValue(const std::optional<QString> &value);
QString wireText(SentenceStorageType type);
// "SentenceStorageType." and the member's name.
QString toText(SentenceStorageType type);

// Article kind: a system example (query value 1) or the pupil's own.
enum class CourseTestArticleType { systemExample, custom };

enum class SavedWordbookDetailKind { collect, wrong };
enum class GrammarAnalyseType { sentence, savedRecord };
enum class VocabularyProgressListType { learned, mastered };
enum class StudyCalendarKind { study, plan };
enum class WebViewCallbackMode { disabled, customerService };

// navType: 2 opened from the home page, anything else from a modal.
enum class WordbookEntrySource { home, modal };
WordbookEntrySource entrySourceOf(qint64 navType);
// home 2, modal 1 (a value that reads back as modal).
qint64 entrySourceWireValue(WordbookEntrySource source);
// sequenceType: 2 reverse, 3 shuffled, anything else normal.
enum class WordListSequence { normal, reverse, shuffled };
WordListSequence sequenceOf(qint64 sequenceType);
// normal 1, reverse 2, shuffled 3: the query's and the request body's number.
qint64 sequenceWireValue(WordListSequence sequence);

} // namespace movra::router
