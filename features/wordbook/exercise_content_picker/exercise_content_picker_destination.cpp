/*
 * Turns the picker's navigation record into the location of the exercise page to open. The
 * exercise type selects a route record, the shared fields are copied into it, and the record
 * itself writes its path and parameters. Small templates do the copying for records with the same
 * field names; the others are filled field by field.
 */
#include "features/wordbook/exercise_content_picker/exercise_content_picker_destination.h"

#include "router/route_query_utils.h"
#include "router/wordbook_params.h"

namespace movra::features::wordbook::exercise_content_picker {

namespace {

using Navigation = ExerciseContentPickerNavigation;
using Type = ExerciseContentPickerType;

// The source, the book, the unit and the study day every exercise record
// takes; wordsType 0.
template<typename Params>
Params sourceOf(const Navigation &navigation)
{
    Params params;
    params.selectType = navigation.selectType;
    params.bookId = navigation.bookId;
    params.bookType = navigation.bookType;
    params.wordsType = 0;
    params.courseId = navigation.courseId;
    params.reviewDay = navigation.reviewDay;
    params.navType = navigation.navType;
    return params;
}

// For records that also carry a word order. It builds on sourceOf, so a field added there reaches
// these records too.
template<typename Params>
Params orderedSourceOf(const Navigation &navigation)
{
    auto params = sourceOf<Params>(navigation);
    params.sequenceType = navigation.sequenceType;
    return params;
}

// The navigation holds this value as text while the records take a number; text that does not
// parse becomes 0.
qint64 slsHomeNumber(const Navigation &navigation)
{
    return router::parseRouteInt(navigation.slsHome).value_or(0);
}

// Takes the path from the record's own type, so a location cannot pair one record with another's
// path.
template<typename Params>
QString locationOf(const Params &params)
{
    return params.toLocation(Params::path());
}

} // namespace

QString exerciseDestinationLocation(const Navigation &navigation)
{
    switch (navigation.exerciseType) {
    case Type::dictation:
        return locationOf(orderedSourceOf<router::WordDictationParams>(navigation));
    case Type::chineseWordChoice:
    case Type::audioMeaningChoice:
    // Three exercises share this record and are told apart by the number in exerciseType. sourceOf
    // would also set navType, which stays at its default here.
    case Type::englishMeaningChoice: {
        router::VocabularyChoicePracticeParams params;
        params.selectType = navigation.selectType;
        params.exerciseType = static_cast<qint64>(navigation.exerciseType);
        params.bookId = navigation.bookId;
        params.bookType = navigation.bookType;
        params.wordsType = 0;
        params.courseId = navigation.courseId;
        params.reviewDay = navigation.reviewDay;
        return locationOf(params);
    }
    case Type::spelling:
        return locationOf(orderedSourceOf<router::SpellExerciseParams>(navigation));
    case Type::walkman:
        return locationOf(orderedSourceOf<router::WalkmanParams>(navigation));
    case Type::pdfExport: {
        router::VocabularyPdfExportRouteParams params;
        // This record takes the source as a number, hence the cast, and no wordsType is set.
        params.selectType = static_cast<qint64>(navigation.selectType);
        params.bookId = navigation.bookId;
        params.bookType = navigation.bookType;
        params.navType = navigation.navType;
        params.courseId = navigation.courseId;
        params.reviewDay = navigation.reviewDay;
        params.sequenceType = navigation.sequenceType;
        return locationOf(params);
    }
    case Type::candyRush: {
        // Uses the unordered copy, matching the picker, which skips the order step for this
        // exercise.
        auto params = sourceOf<router::CandyRushParams>(navigation);
        params.slsHome = slsHomeNumber(navigation);
        return locationOf(params);
    }
    case Type::translation: {
        auto params = orderedSourceOf<router::EnglishChineseSelectionParams>(navigation);
        params.slsHome = slsHomeNumber(navigation);
        return locationOf(params);
    }
    case Type::pronunciationAssessment: {
        auto params = orderedSourceOf<router::WordPronunciationAssessmentParams>(navigation);
        params.slsHome = slsHomeNumber(navigation);
        return locationOf(params);
    }
    }
    // Reached only by a value outside the cases above; the caller gets an empty location.
    return {};
}

} // namespace movra::features::wordbook::exercise_content_picker
