/*
 * Decides where the text page's actions lead and what a tap on a word does, as functions of the
 * state, cursor and route values passed in. LectureTextRouteBasis::of first settles the unit, book
 * and names, and the builders of route parameters copy from that basis. Exercise choices and word
 * taps return a description of the action and leave carrying it out to the caller.
 */
#include "features/sentence/presentation/lecture_text_page_rules.h"

#include <algorithm>

namespace movra::features::sentence {

namespace {

// Null covers both a page out of range and a page whose sentences have no value yet, so callers
// need only one check.
const SentenceList *loadedSentences(const LectureTextDetailsState &state, int page)
{
    if (page < 0 || page >= int(state.sentencePages.size()))
        return nullptr;
    return state.sentencePages[page].valueOrNull();
}

} // namespace

LectureTextRouteBasis LectureTextRouteBasis::of(const router::LectureTextDetailsParams &params,
                                                qint64 currentUnitId, const LectureTextDetailsState *state)
{
    LectureTextRouteBasis basis;
    // A current unit of 0 or less counts as unknown, and the route's unit is used instead.
    basis.unitId = currentUnitId > 0 ? currentUnitId : params.unitId;
    basis.bookId = params.bookId;
    basis.unitName = state && state->unitName ? *state->unitName : params.bookName;
    basis.bookTitle = params.title;
    basis.dataType = params.dataType;
    return basis;
}

router::LectureTextFollowDetailsParams lectureFollowParams(const LectureTextRouteBasis &basis,
                                                           LectureTextCursor cursor)
{
    router::LectureTextFollowDetailsParams params;
    params.unitId = basis.unitId;
    params.bookId = basis.bookId;
    // The follow page shows bookName as its title, so it receives the unit name and not the book
    // title.
    params.bookName = basis.unitName;
    params.dataType = basis.dataType;
    params.pageIndex = cursor.page;
    params.sentenceIndex = cursor.sentence;
    return params;
}

std::optional<LectureExerciseTarget> lectureExerciseTarget(int id, const LectureTextRouteBasis &basis,
                                                           const LectureTextDetailsState *state,
                                                           LectureTextCursor cursor)
{
    // Handled before the state checks because this route needs only the basis and the cursor, not
    // a page id.
    if (id == 2)
        return LectureExerciseTarget{pageLocation(lectureFollowParams(basis, cursor)), {}};
    if (id < 1 || id > 5 || !state || state->pageList.empty())
        return std::nullopt;
    const bool onPage = cursor.page >= 0 && cursor.page < int(state->pageList.size());
    // A cursor off the list and a page without an id both end as 0, which leads to the toast: with
    // 3 pages, cursor.page 3 gives 0.
    const qint64 pageId = onPage ? state->pageList[cursor.page].pageId.value_or(0) : 0;
    if (pageId <= 0)
        return LectureExerciseTarget{{}, kLecturePageInfoToast};
    // Generic because the four exercise routes have separate parameter types that share these
    // field names.
    const auto locationOf = [&](auto params) {
        params.unitId = basis.unitId;
        params.bookId = basis.bookId;
        params.pageId = pageId;
        params.dataType = basis.dataType;
        return LectureExerciseTarget{pageLocation(params), {}};
    };
    switch (id) {
    case 1:
        return locationOf(router::ReciteTextParams{});
    case 3:
        return locationOf(router::OnlineDictationParams{});
    case 4:
        return locationOf(router::DictationPenPaperShortParams{});
    // Only id 5 gets here: 2 has returned above and the range check removed the rest.
    default:
        return locationOf(router::GapFillingDictionShortParams{});
    }
}

router::SentenceContentEditorParams lectureEditorParams(const LectureTextRouteBasis &basis)
{
    router::SentenceContentEditorParams params;
    params.unitId = basis.unitId;
    params.bookId = basis.bookId;
    params.bookName = basis.unitName;
    params.title = basis.bookTitle;
    return params;
}

router::AddSentenceParams lectureAddPageParams(const LectureTextRouteBasis &basis,
                                               const LectureTextDetailsState *state)
{
    router::AddSentenceParams params;
    params.bookData.bookId = QString::number(basis.bookId);
    params.bookData.bookName = basis.bookTitle;
    params.bookData.unitName = basis.unitName;
    // Names the page after the last one: 3 existing pages give "p4", and no state gives "p1".
    params.bookData.pageName = QStringLiteral("p%1").arg((state ? state->pageList.size() : 0) + 1);
    params.bookData.type = QStringLiteral("1");
    params.bookData.pageKey = QStringLiteral("1");
    return params;
}

int lectureSentenceCoverMode(const LectureTextDetailsState &state, const shared::UnitSentenceInfoBean &sentence)
{
    // A sentence without an id cannot be looked up as revealed, so it keeps the page's cover mode.
    if (sentence.sentenceId && state.isRevealed(*sentence.sentenceId))
        return 0;
    return state.coverIndex;
}

// The tapped page may differ from the cursor's page. The returned index always refers to the
// cursor's page, so a sentence tapped elsewhere is first matched there by id, and without a match
// the default result is returned.
LectureWordTap lectureWordTap(const LectureTextDetailsState *state, LectureTextCursor cursor, bool playing,
                              int page, int index, const QString &word)
{
    if (word.isEmpty() || !state)
        return {};
    const SentenceList *shown = loadedSentences(*state, page);
    const SentenceList *onCursorPage = loadedSentences(*state, cursor.page);
    if (!shown || !onCursorPage || index < 0 || index >= int(shown->size()))
        return {};
    const shared::UnitSentenceInfoBean &tapped = (*shown)[index];
    int found = -1;
    if (page == cursor.page) {
        found = index;
    } else if (tapped.sentenceId) {
        for (int i = 0; i < int(onCursorPage->size()); ++i)
            if ((*onCursorPage)[i].sentenceId == tapped.sentenceId) {
                found = i;
                break;
            }
    }
    if (found < 0)
        return {};
    const shared::UnitSentenceInfoBean &sentence = (*onCursorPage)[found];
    // Only the sentence being played reveals or looks up; any other tap, even on the current
    // sentence while paused, asks to play it.
    if (found == cursor.sentence && playing) {
        const int cover = lectureSentenceCoverMode(*state, sentence);
        // Modes 2 and 3 hide the English, so the first tap uncovers it; once revealed, the mode is
        // 0 and the next tap looks the word up. Without an id nothing could be marked as revealed,
        // so the lookup follows at once.
        if ((cover == 2 || cover == 3) && sentence.sentenceId)
            return {LectureWordTapAction::reveal, found};
        return {LectureWordTapAction::lookUp, found};
    }
    return {LectureWordTapAction::play, found};
}

} // namespace movra::features::sentence
