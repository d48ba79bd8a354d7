/*
 * Passes the page's calls on to the controller that actions() gives. The controller is asked for
 * anew in each call and a missing one makes the call do nothing, so no pointer is kept between
 * calls. Calls about a row first turn it into a word id through wordIdAt(); the async ones hand
 * their task to runAndReport or runLoadMore.
 */
#include "features/wordbook/my_book/presentation/pages/wordbook_detail_page.h"

#include "features/wordbook/my_book/presentation/providers/word_list_detail_controller.h"

#include "platform/async/run_and_report.h"

namespace movra::features::wordbook::my_book {

WordCardSelectionController *WordbookDetailPage::selectionObject() const
{
    WordListDetailActions *owner = actions();
    return owner ? &owner->selection() : nullptr;
}

void WordbookDetailPage::retry()
{
    if (WordListDetailActions *owner = actions()) {
        // The lambda captures nothing because its closure is gone before the coroutine ends;
        // parameters live in the coroutine frame, so `keep` holds the handle until retry() has
        // finished.
        platform::runAndReport([](WordListDetailActions &controller, [[maybe_unused]] std::shared_ptr<void> keep) -> QCoro::Task<void> {
            auto retrying = controller.retry();
            co_await std::move(retrying);
        }(*owner, owner->keepAlive()), reportAs("retry"));
    }
}

void WordbookDetailPage::sectionChange(int showIndex)
{
    if (WordListDetailActions *owner = actions())
        owner->sectionChange(showIndex);
}

void WordbookDetailPage::loadMore(const QJSValue &done)
{
    WordListDetailActions *owner = actions();
    if (!owner)
        return;
    runLoadMore([owner] { return owner->loadMore(); }, owner->keepAlive(), done, [] { return true; });
}

void WordbookDetailPage::selectWord(int row)
{
    WordListDetailActions *owner = actions();
    // The optional is tested, not the number: a row off the list gives none and is ignored.
    if (const auto id = wordIdAt(row); owner && id)
        owner->selectWordChange(*id);
}

void WordbookDetailPage::toggleCheck(int row)
{
    WordListDetailActions *owner = actions();
    if (const auto id = wordIdAt(row); owner && id)
        owner->handleCheck(*id);
}

void WordbookDetailPage::checkAll()
{
    WordListDetailActions *owner = actions();
    // Tests that a mark exists, then inverts it: a shown false calls checkAll(true), and none
    // calls nothing.
    if (const auto checkedAll = shownCheckedAll(); owner && checkedAll)
        owner->checkAll(!*checkedAll);
}

void WordbookDetailPage::confirmChecked()
{
    if (WordListDetailActions *owner = actions())
        platform::runAndReport(owner->selectThemeConfirm(), reportAs("selectThemeConfirm"));
}

void WordbookDetailPage::toggleEditMode()
{
    if (WordListDetailActions *owner = actions())
        owner->toggleEditMode();
}

void WordbookDetailPage::markRemove(int row)
{
    WordListDetailActions *owner = actions();
    if (const auto id = wordIdAt(row); owner && id)
        owner->deleteModalShow(*id);
}

void WordbookDetailPage::cancelRemove()
{
    if (WordListDetailActions *owner = actions())
        owner->delModalCancel();
}

void WordbookDetailPage::removeMarked()
{
    // No row is passed: the word is the one markRemove() handed over before.
    if (WordListDetailActions *owner = actions())
        platform::runAndReport(owner->removeSingle(), reportAs("removeSingle"));
}

} // namespace movra::features::wordbook::my_book

#include "moc_wordbook_detail_page.cpp"
