#pragma once

// What the exercise content picker holds: the exercise to open, the
// textbook's units with the pupil's marks and loaded words, the two word-book
// counts, and the chosen word order; plus what a confirm step hands back.

#include "router/route_enums.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::wordbook::exercise_content_picker {

// The exercise the picker prepares, by the route's exerciseType.
enum class ExerciseContentPickerType {
    dictation = 1,
    chineseWordChoice = 2,
    audioMeaningChoice = 3,
    englishMeaningChoice = 4,
    spelling = 5,
    walkman = 7,
    pdfExport = 8,
    candyRush = 9,
    translation = 10,
    pronunciationAssessment = 13,
};
std::optional<ExerciseContentPickerType> exerciseContentPickerTypeFromValue(qint64 value);

struct SelectUnitWordBean
{
    qint64 wordsBasicId = 0;
    QString wordName;
    bool checked = false;

    bool operator==(const SelectUnitWordBean &) const = default;
};

// checked is the unit's mark: 1 nothing chosen, 2 every loaded word, 3 some.
struct SelectUnitCourseBean
{
    static constexpr int kNone = 1;
    static constexpr int kAll = 2;
    static constexpr int kSome = 3;

    qint64 courseId = 0;
    QString courseName;
    int checked = kNone;
    std::vector<SelectUnitWordBean> words;
    bool wordsLoading = false;
    bool expanded = false;

    bool operator==(const SelectUnitCourseBean &) const = default;
};

struct ExerciseContentPickerState
{
    std::vector<SelectUnitCourseBean> courseList;
    qint64 userCollectNum = 0;
    qint64 userWrongNum = 0;
    router::WordListSequence sequenceType = router::WordListSequence::normal;
    qint64 reviewDay = 0;
    // The source waiting for the order dialog: 0 none, 1 collected, 2 wrong,
    // 3 the checked words.
    int orderType = 0;
    qint64 bookId = 0;
    qint64 bookType = 0;
    qint64 exerciseType = 0;
    QString slsHome;

    // The checked loaded words' ids, unit by unit in list order.
    std::vector<qint64> selectedWordIds() const;
    // The first unit's course id, 0 without units.
    qint64 currentCourseId() const;

    bool operator==(const ExerciseContentPickerState &) const = default;
};

// The exercise page to open.
struct ExerciseContentPickerNavigation
{
    ExerciseContentPickerType exerciseType = ExerciseContentPickerType::dictation;
    router::FastSelectType selectType = router::FastSelectType::bookUnit;
    qint64 bookId = 0;
    qint64 bookType = 0;
    qint64 courseId = 0;
    QString reviewDay;
    router::WordbookEntrySource navType = router::WordbookEntrySource::modal;
    router::WordListSequence sequenceType = router::WordListSequence::normal;
    QString slsHome;

    bool operator==(const ExerciseContentPickerNavigation &) const = default;
};

// A message to show, or a page to open; neither: nothing to do (after
// openOrder: show the order dialog).
struct ExerciseContentPickerActionResult
{
    std::optional<QString> message;
    std::optional<ExerciseContentPickerNavigation> navigation;

    static const ExerciseContentPickerActionResult &empty();
    bool isEmpty() const { return !message && !navigation; }
    bool operator==(const ExerciseContentPickerActionResult &) const = default;
};

} // namespace movra::features::wordbook::exercise_content_picker
