// The exercise page each confirmed choice opens: the exact location per
// exercise type for the checked words, the collected and the wrong words,
// and the walkman record's writer.

#include "features/wordbook/exercise_content_picker/exercise_content_picker_destination.h"

#include "router/wordbook_params.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::exercise_content_picker {
namespace {

using Type = ExerciseContentPickerType;
using router::FastSelectType;
using router::WordbookEntrySource;
using router::WordListSequence;

// Each value here differs from what a location may leave out: a unit, the home source and the
// reversed order. A page whose location lacks one of these keys therefore does not take it.
ExerciseContentPickerNavigation checkedWords(Type type)
{
    return {type, FastSelectType::bookUnit, 101, 1, 1011, QStringLiteral("3"), WordbookEntrySource::home,
            WordListSequence::reverse, QStringLiteral("1")};
}

// The opposite of checkedWords: courseId 0, the modal source and the normal order are the values
// that most locations leave out. slsHome can be changed to try values that are not a number.
ExerciseContentPickerNavigation collected(Type type, QString slsHome = QStringLiteral("1"))
{
    return {type, FastSelectType::collect, 101, 1, 0, QStringLiteral("3"), WordbookEntrySource::modal,
            WordListSequence::normal, std::move(slsHome)};
}

// A mix of both: courseId 0 and the modal source drop out while the shuffled order is still
// written, so each key is left out on its own account. The "0" of reviewDay is written, unlike a
// courseId of 0.
ExerciseContentPickerNavigation wrong(Type type)
{
    return {type, FastSelectType::wrong, 101, 1, 0, QStringLiteral("0"), WordbookEntrySource::modal,
            WordListSequence::shuffled, QStringLiteral("1")};
}

TEST(ExerciseContentPickerDestination, EachExerciseGetsExactlyItsKeys)
{
    // In the locations, selectType is 2 for checked words, 3 for collected and 9 for wrong ones;
    // navType 2 is home; sequenceType 2 is reversed and 3 shuffled. Candy rush gets no
    // sequenceType even for a reversed choice, in line with the picker skipping the order step for
    // it.
    const struct
    {
        ExerciseContentPickerNavigation navigation;
        // The whole text is compared, so the order of the keys counts too, and it differs by page:
        // dictation has wordsType before bookType, spelling has it after. An slsHome of "home" is
        // left out just like an empty one.
        const char *location;
    } cases[] = {
        {checkedWords(Type::dictation), "/wordbook/dictation?selectType=2&bookId=101&wordsType=0&bookType=1"
                                        "&courseId=1011&reviewDay=3&navType=2&sequenceType=2"},
        {collected(Type::dictation), "/wordbook/dictation?selectType=3&bookId=101&wordsType=0&bookType=1&reviewDay=3"},
        // The choice practice: every key, courseId 0 too; neither navType nor sequenceType.
        {checkedWords(Type::chineseWordChoice), "/wordbook/select-exercise?selectType=2&exerciseType=2&bookId=101"
                                                "&bookType=1&wordsType=0&courseId=1011&reviewDay=3"},
        {collected(Type::audioMeaningChoice), "/wordbook/select-exercise?selectType=3&exerciseType=3&bookId=101"
                                              "&bookType=1&wordsType=0&courseId=0&reviewDay=3"},
        {wrong(Type::englishMeaningChoice), "/wordbook/select-exercise?selectType=9&exerciseType=4&bookId=101"
                                            "&bookType=1&wordsType=0&courseId=0&reviewDay=0"},
        {checkedWords(Type::spelling), "/wordbook/spell-exercise?selectType=2&bookId=101&bookType=1&wordsType=0"
                                       "&courseId=1011&reviewDay=3&navType=2&sequenceType=2"},
        {wrong(Type::spelling), "/wordbook/spell-exercise?selectType=9&bookId=101&bookType=1&wordsType=0"
                                "&reviewDay=0&sequenceType=3"},
        {checkedWords(Type::walkman), "/wordbook/walkman?selectType=2&bookId=101&bookType=1&courseId=1011"
                                      "&reviewDay=3&navType=2&sequenceType=2"},
        {collected(Type::walkman), "/wordbook/walkman?selectType=3&bookId=101&bookType=1&reviewDay=3"},
        {checkedWords(Type::pdfExport), "/wordbook/export-pdf?selectType=2&bookId=101&bookType=1&navType=2"
                                        "&courseId=1011&reviewDay=3&sequenceType=2"},
        {wrong(Type::pdfExport), "/wordbook/export-pdf?selectType=9&bookId=101&bookType=1&reviewDay=0&sequenceType=3"},
        // slsHome only to the last three, and only when its number is not 0.
        {checkedWords(Type::candyRush), "/wordbook/candy-rush?selectType=2&bookId=101&bookType=1&wordsType=0"
                                        "&courseId=1011&reviewDay=3&navType=2&slsHome=1"},
        {collected(Type::candyRush, QString()), "/wordbook/candy-rush?selectType=3&bookId=101&bookType=1&wordsType=0"
                                                "&reviewDay=3"},
        {checkedWords(Type::translation), "/wordbook/english-chinese-selection?selectType=2&bookId=101&bookType=1"
                                          "&wordsType=0&courseId=1011&reviewDay=3&slsHome=1&navType=2&sequenceType=2"},
        {collected(Type::translation, QStringLiteral("home")), "/wordbook/english-chinese-selection?selectType=3"
                                                               "&bookId=101&bookType=1&wordsType=0&reviewDay=3"},
        {wrong(Type::pronunciationAssessment), "/wordbook/reading-test?selectType=9&bookId=101&wordsType=0&bookType=1"
                                               "&reviewDay=0&slsHome=1&sequenceType=3"},
    };
    for (const auto &c : cases) {
        // Names the row in a failure message, as the loop would otherwise not tell which one
        // failed.
        SCOPED_TRACE(c.location);
        EXPECT_EQ(exerciseDestinationLocation(c.navigation), QString::fromUtf8(c.location));
    }
}

TEST(ExerciseContentPickerDestination, TheWalkmanRecordWritesOnlyWhatIsSet)
{
    // Only three fields are set, so the location must hold just those three keys; the untouched
    // ones stay out and are not written as 0.
    router::WalkmanParams params;
    params.selectType = FastSelectType::collect;
    params.bookId = 7;
    params.bookType = 2;
    EXPECT_EQ(params.toLocation(router::WalkmanParams::path()),
              QStringLiteral("/wordbook/walkman?selectType=3&bookId=7&bookType=2"));
    // What it wrote reads back to the same record.
    params.courseId = 4;
    // None of these may be a default value: it would be left out of the location, and the reading
    // back could not show that the field was lost.
    params.unitId = 5;
    params.wordsType = 1;
    params.frequencyType = 2;
    params.navType = WordbookEntrySource::home;
    params.sequenceType = WordListSequence::shuffled;
    const QString location = params.toLocation(router::WalkmanParams::path());
    // The picker's own walkman locations never hold wordsType, unitId or frequencyType, so this is
    // where their names and places are pinned down.
    EXPECT_EQ(location, QStringLiteral("/wordbook/walkman?selectType=3&bookId=7&bookType=2&wordsType=1&courseId=4"
                                       "&unitId=5&frequencyType=2"
                                       "&navType=2&sequenceType=3"));
    // Goes through the real parser and compares whole records. A key that is written but not read
    // back, or read under another name, leaves its field at the default and breaks the equality.
    EXPECT_EQ(router::WalkmanParams::fromQuery(platform::RouteUri::parse(location).queryParameters()), params);
}

} // namespace
} // namespace movra::features::wordbook::exercise_content_picker
