/*
 * Maps the wire values of route queries onto enum members and back. The numbered source types are
 * looked up in member tables by byValue, which gives none for an unlisted number, while the text
 * kinds compare strings and fall back to a fixed member. Nothing here raises an error, so
 * rejecting a bad value is left to the caller. A value written by a wireText or wire-value
 * function reads back as the same member.
 */
#include "router/route_enums.h"

#include <array>

namespace movra::router {

namespace {

// Scans the table instead of casting, since the numbers have gaps: 5 is no FastSelectType and must
// give none, not an enum value without a name.
template<typename E, std::size_t N>
std::optional<E> byValue(const std::array<E, N> &members, std::optional<qint64> value)
{
    if (!value)
        return std::nullopt;
    for (E member : members)
        if (static_cast<qint64>(member) == *value)
            return member;
    return std::nullopt;
}

// A member missing from this table is never found by fastSelectTypeFromValue, so a new enum member
// must be added here too.
constexpr std::array kFastSelectTypes{
    FastSelectType::bookUnit, FastSelectType::collect, FastSelectType::selfBook, FastSelectType::review,
    FastSelectType::plan,     FastSelectType::planReview, FastSelectType::wrong, FastSelectType::exam,
    FastSelectType::bookStudy, FastSelectType::scene,   FastSelectType::master, FastSelectType::study};

// The numbers overlap with FastSelectType but do not all agree: 5 is singleWord here, and 11 is
// studyRecord where the other has bookStudy.
constexpr std::array kWordLearningTypes{
    WordLearningType::textbook, WordLearningType::unit,   WordLearningType::collect,
    WordLearningType::selfBook, WordLearningType::singleWord, WordLearningType::review,
    WordLearningType::plan,     WordLearningType::planReview, WordLearningType::wrong,
    WordLearningType::exam,     WordLearningType::studyRecord, WordLearningType::master,
    WordLearningType::study};

// The values stop at 11, so 15, 16 and 17, which FastSelectType accepts, give none here.
constexpr std::array kSeriesWordsListTypes{
    SeriesWordsListType::customBook, SeriesWordsListType::unit,   SeriesWordsListType::collect,
    SeriesWordsListType::selfBook,   SeriesWordsListType::review, SeriesWordsListType::plan,
    SeriesWordsListType::planReview, SeriesWordsListType::wrong,  SeriesWordsListType::exam,
    SeriesWordsListType::bookStudy};

} // namespace

std::optional<FastSelectType> fastSelectTypeFromValue(std::optional<qint64> value)
{
    return byValue(kFastSelectTypes, value);
}

bool isPlanSource(FastSelectType type)
{
    return type == FastSelectType::plan || type == FastSelectType::planReview;
}

bool isPlanSource(qint64 wireValue)
{
    // Compares raw numbers, so a value that is no member can be tested without a conversion: 7 and
    // 8 give true, 99 gives false.
    return wireValue == static_cast<qint64>(FastSelectType::plan) ||
           wireValue == static_cast<qint64>(FastSelectType::planReview);
}

std::optional<WordLearningType> wordLearningTypeOf(std::optional<qint64> value)
{
    return byValue(kWordLearningTypes, value);
}

WordLearningType wordLearningTypeFromValue(qint64 value)
{
    // Hides an unknown number, 99 becoming textbook; a caller that must notice it uses
    // wordLearningTypeOf instead.
    return wordLearningTypeOf(value).value_or(WordLearningType::textbook);
}

std::optional<SeriesWordsListType> seriesWordsListTypeFromValue(std::optional<qint64> value)
{
    return byValue(kSeriesWordsListTypes, value);
}

QString toText(SeriesWordsListType type)
{
    // The initial name covers a value that matches no case, so the pointer is always set when the
    // text is built.
    const char *name = "unit";
    switch (type) {
    case SeriesWordsListType::customBook: name = "customBook"; break;
    case SeriesWordsListType::unit: name = "unit"; break;
    case SeriesWordsListType::collect: name = "collect"; break;
    case SeriesWordsListType::selfBook: name = "selfBook"; break;
    case SeriesWordsListType::review: name = "review"; break;
    case SeriesWordsListType::plan: name = "plan"; break;
    case SeriesWordsListType::planReview: name = "planReview"; break;
    case SeriesWordsListType::wrong: name = "wrong"; break;
    case SeriesWordsListType::exam: name = "exam"; break;
    case SeriesWordsListType::bookStudy: name = "bookStudy"; break;
    }
    return QStringLiteral("SeriesWordsListType.") + QLatin1String(name);
}

std::optional<DeepReviewSelectType> deepReviewSelectTypeFromValue(qint64 value)
{
    // Only 13 and 14 match. The plan number of FastSelectType, 7, gives none here.
    return byValue(std::array{DeepReviewSelectType::unit, DeepReviewSelectType::plan}, value);
}

QString wireText(BookContentsDataType type)
{
    // The self-created kind is written as "scanthing", not as its member name.
    switch (type) {
    case BookContentsDataType::selfCreated:
        return QStringLiteral("scanthing");
    case BookContentsDataType::outsideReading:
        return QStringLiteral("outsideReading");
    case BookContentsDataType::textbook:
        break;
    }
    return QStringLiteral("textbook");
}

BookContentsDataType bookContentsDataTypeFromValue(const std::optional<QString> &value)
{
    // Comparing with wireText keeps reading and writing in step when a text changes. An absent or
    // unknown value matches no kind and ends as textbook.
    for (auto type : {BookContentsDataType::textbook, BookContentsDataType::selfCreated,
                      BookContentsDataType::outsideReading})
        if (value && *value == wireText(type))
            return type;
    return BookContentsDataType::textbook;
}

SentenceContentSource sentenceContentSourceFromValue(const std::optional<QString> &value)
{
    // The match is exact, case included: "Scanthing" gives textbook.
    return value && *value == QLatin1String("scanthing") ? SentenceContentSource::selfCreated
                                                         : SentenceContentSource::textbook;
}

QString wireText(SentenceContentSource source)
{
    return source == SentenceContentSource::selfCreated ? QStringLiteral("scanthing") : QStringLiteral("textbook");
}

QString toText(SentenceContentSource source)
{
    return source == SentenceContentSource::selfCreated ? QStringLiteral("SentenceContentSource.selfCreated")
                                                        : QStringLiteral("SentenceContentSource.textbook");
}

SentenceStorageType sentenceStorageTypeFromValue(const std::optional<QString> &value)
{
    // An absent value counts as "1", but an empty text or an unlisted one such as "2" gives
    // unknown.
    if (!value || *value == QLatin1String("1"))
        return SentenceStorageType::textbook;
    if (*value == QLatin1String("3"))
        return SentenceStorageType::selfCreated;
    return SentenceStorageType::unknown;
}

QString wireText(SentenceStorageType type)
{
    switch (type) {
    case SentenceStorageType::textbook:
        return QStringLiteral("1");
    case SentenceStorageType::selfCreated:
        return QStringLiteral("3");
    case SentenceStorageType::unknown:
        break;
    }
    // The reader has no case for "0", so it reads back as unknown. Giving "0" a meaning there
    // would break this round trip.
    return QStringLiteral("0");
}

QString toText(SentenceStorageType type)
{
    switch (type) {
    case SentenceStorageType::textbook:
        return QStringLiteral("SentenceStorageType.textbook");
    case SentenceStorageType::selfCreated:
        return QStringLiteral("SentenceStorageType.selfCreated");
    case SentenceStorageType::unknown:
        break;
    }
    return QStringLiteral("SentenceStorageType.unknown");
}

WordbookEntrySource entrySourceOf(qint64 navType)
{
    // Only 2 is tested, so 0, 1 and 99 all give modal.
    return navType == 2 ? WordbookEntrySource::home : WordbookEntrySource::modal;
}

WordListSequence sequenceOf(qint64 sequenceType)
{
    // Numbers other than 2 and 3 give normal instead of an error, for example 0 or 4.
    if (sequenceType == 2)
        return WordListSequence::reverse;
    if (sequenceType == 3)
        return WordListSequence::shuffled;
    return WordListSequence::normal;
}

qint64 entrySourceWireValue(WordbookEntrySource source)
{
    return source == WordbookEntrySource::home ? 2 : 1;
}

qint64 sequenceWireValue(WordListSequence sequence)
{
    switch (sequence) {
    case WordListSequence::reverse:
        return 2;
    case WordListSequence::shuffled:
        return 3;
    case WordListSequence::normal:
        break;
    }
    // sequenceOf has no test for 1 and reaches normal by its fallback, which completes the round
    // trip.
    return 1;
}

} // namespace movra::router
