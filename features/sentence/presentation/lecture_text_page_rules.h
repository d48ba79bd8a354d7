#pragma once

// The text page's decisions that need no window: which route an exercise
// or the follow reading opens (or the toast instead), the own book's edit
// and add routes, and what a word tap does.

#include "features/sentence/data/models/lecture_text_details_state.h"

#include "router/sentence_params.h"
#include "router/wordbook_params.h"

#include <QString>

#include <optional>

namespace movra::features::sentence {

// What every route the page opens is built from: the unit now shown (after
// a whole-book advance, the unit moved to, with its name), the route's book
// and whether it is an own book.
struct LectureTextRouteBasis
{
    qint64 unitId = 0;
    qint64 bookId = 0;
    QString unitName;
    QString bookTitle;
    router::SentenceContentSource dataType = router::SentenceContentSource::textbook;

    // The unit's name is the state's once known, the route's bookName before;
    // the unit id is the one the controller shows now.
    static LectureTextRouteBasis of(const router::LectureTextDetailsParams &params, qint64 currentUnitId,
                                    const LectureTextDetailsState *state);
};

// The player's place: page index and sentence index (-1 none).
struct LectureTextCursor
{
    int page = 0;
    int sentence = -1;
};

// A route record's location at its own page.
template<typename Params>
QString pageLocation(const Params &params)
{
    return params.toLocation(Params::path());
}

inline const QString kLecturePageInfoToast = QStringLiteral("课文页面信息异常，请刷新后重试");

// The follow reading page on the cursor's sentence.
router::LectureTextFollowDetailsParams lectureFollowParams(const LectureTextRouteBasis &basis,
                                                           LectureTextCursor cursor);

// Where an exercise id leads: a location to push, or a toast.
struct LectureExerciseTarget
{
    QString location;
    QString toast;
    bool operator==(const LectureExerciseTarget &) const = default;
};
// None for an id outside 1 to 5, or while there is no data or no page.
std::optional<LectureExerciseTarget> lectureExerciseTarget(int id, const LectureTextRouteBasis &basis,
                                                           const LectureTextDetailsState *state,
                                                           LectureTextCursor cursor);

router::SentenceContentEditorParams lectureEditorParams(const LectureTextRouteBasis &basis);
// A new page after the loaded ones ("p1" while nothing is loaded).
router::AddSentenceParams lectureAddPageParams(const LectureTextRouteBasis &basis,
                                               const LectureTextDetailsState *state);

// The cover mode a sentence is shown in: 0 once uncovered by a tap.
int lectureSentenceCoverMode(const LectureTextDetailsState &state, const shared::UnitSentenceInfoBean &sentence);

enum class LectureWordTapAction { none, reveal, lookUp, play };
struct LectureWordTap
{
    LectureWordTapAction action = LectureWordTapAction::none;
    // The sentence's index on the cursor's page.
    int index = -1;
    bool operator==(const LectureWordTap &) const = default;
};
// A word of the sentence at `index` on page `page` tapped. It is looked for
// on the cursor's page (at that place, else by its sentenceId).
LectureWordTap lectureWordTap(const LectureTextDetailsState *state, LectureTextCursor cursor, bool playing,
                              int page, int index, const QString &word);

} // namespace movra::features::sentence
