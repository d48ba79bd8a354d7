/*
 * Makes a new state from an old one and a set of changes: copyWith copies the whole state, then
 * overwrites just the fields whose change is present, leaving the original untouched.
 */
#include "features/wordbook/book_contents/book_contents_state.h"

namespace movra::features::wordbook::book_contents {

namespace {

// Only the outer optional is tested, so a present change that holds null clears the field: for a
// nullable int of 3, an absent change keeps 3, setNull makes it null and a value of 5 makes it 5.
template <class T, class C>
void applyBookContentsChange(T &field, const C &change)
{
    if (change)
        field = *change;
}

} // namespace

// A field added to the state needs its line here as well as its member in BookContentsChanges, or
// a change to it would be dropped silently.
BookContentsState BookContentsState::copyWith(const BookContentsChanges &c) const
{
    BookContentsState next = *this;
    applyBookContentsChange(next.bookCover, c.bookCover);
    applyBookContentsChange(next.bookName, c.bookName);
    applyBookContentsChange(next.bookVersionName, c.bookVersionName);
    applyBookContentsChange(next.uploadUser, c.uploadUser);
    applyBookContentsChange(next.uploadDesc, c.uploadDesc);
    applyBookContentsChange(next.collectStatus, c.collectStatus);
    applyBookContentsChange(next.bottomText, c.bottomText);
    applyBookContentsChange(next.unitList, c.unitList);
    applyBookContentsChange(next.selfUnitList, c.selfUnitList);
    applyBookContentsChange(next.editShow, c.editShow);
    applyBookContentsChange(next.editingUnitIndex, c.editingUnitIndex);
    applyBookContentsChange(next.pageEditingUnitIndex, c.pageEditingUnitIndex);
    applyBookContentsChange(next.pageEditingPageIndex, c.pageEditingPageIndex);
    applyBookContentsChange(next.catalogueList, c.catalogueList);
    applyBookContentsChange(next.chapterNum, c.chapterNum);
    applyBookContentsChange(next.startNum, c.startNum);
    applyBookContentsChange(next.wordNum, c.wordNum);
    applyBookContentsChange(next.clickNum, c.clickNum);
    applyBookContentsChange(next.pageNumber, c.pageNumber);
    applyBookContentsChange(next.loadingMore, c.loadingMore);
    applyBookContentsChange(next.hasMore, c.hasMore);
    return next;
}

} // namespace movra::features::wordbook::book_contents
