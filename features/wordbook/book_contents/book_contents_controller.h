#pragma once

// The book contents screen's state owner, one per (bookId, kind) while the
// screen lives: the first load by kind, further catalogue pages of an
// outside-reading book, the bookshelf, sharing, and the editing of a
// self-created textbook. Edits ask the server first and change the state
// only after it agreed. One edit is on the wire at a time: an edit started
// meanwhile is refused (nothing sent), so that no move or delete lands at a
// position read before the previous answer.

#include "features/wordbook/book_contents/book_contents_loader.h"
#include "features/wordbook/book_contents/book_contents_state.h"

#include "core/network/response_base.h"
#include "router/route_enums.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <compare>
#include <functional>
#include <optional>
#include <stdexcept>

namespace movra::features::wordbook::book_contents {

struct BookContentsKey
{
    qint64 bookId = 0;
    router::BookContentsDataType dataType = router::BookContentsDataType::textbook;

    auto operator<=>(const BookContentsKey &) const = default;
};

// changeCover started while another edit is on the wire.
class SelfTextbookEditBusy : public std::runtime_error
{
public:
    SelfTextbookEditBusy() : std::runtime_error("another edit is on its way") {}
};

class BookContentsController : public platform::AsyncNotifier<BookContentsState>
{
public:
    explicit BookContentsController(BookContentsKey key);

    QCoro::Task<BookContentsState> build() override;

    qint64 bookId() const { return bookId_; }
    router::BookContentsDataType dataType() const { return dataType_; }
    // An edit is waiting for the server.
    bool editInFlight() const { return editing_; }

    // Outside reading only: appends the next catalogue page. A failure is
    // logged, clears loadingMore and reaches the caller.
    QCoro::Task<void> loadMore();
    // Puts the book on the bookshelf (status 0) or takes it off (1); never fails.
    QCoro::Task<void> toggleCollect();
    // Toasts the server's share text; never fails.
    QCoro::Task<void> share();

    void toggleEdit();
    void startEditUnit(int unitIndex);
    void startEditPage(int unitIndex, int pageIndex);
    QCoro::Task<void> commitUnitName(QString name);
    QCoro::Task<void> commitPageName(QString name);
    // Adds a unit and reloads the book, keeping edit mode.
    QCoro::Task<void> addUnit(QString name);
    // True when the unit was deleted.
    QCoro::Task<bool> deleteUnit(int unitIndex);
    // direction 1 one place up, 2 one place down.
    QCoro::Task<void> moveUnit(int unitIndex, int direction);
    QCoro::Task<void> movePage(int unitIndex, int pageIndex, int direction);
    QCoro::Task<void> renameBook(QString name);
    // Uploads the picture and saves it as the cover. Failures (and
    // SelfTextbookEditBusy) reach the caller.
    QCoro::Task<void> changeCover(QString imagePath);

    // Publishes update(state) when the state holds data.
    void patch(const std::function<BookContentsState(const BookContentsState &)> &update);

private:
    class EditSlot;
    // Awaits the request; a failure is logged, toasted when a text is given, and answers false.
    QCoro::Task<bool> askServer(const char *operation, QCoro::Task<core::ResponseBase> request,
                                QString failureToast = {});
    std::shared_ptr<WordBookRepository> wordbookRepo() const;
    std::shared_ptr<reading::ReadingRepository> readingRepo() const;
    void publish(BookContentsState next);

    qint64 bookId_ = 0;
    router::BookContentsDataType dataType_ = router::BookContentsDataType::textbook;
    std::optional<BookContentsLoader> loader_;
    bool editing_ = false;
};

// Auto-disposed: every opening of the screen loads afresh.
extern const platform::AsyncNotifierProviderFamily<BookContentsController, BookContentsKey>
    bookContentsControllerProvider;

// The disclaimer's rich text, the empty text when the server has none.
extern const platform::FutureProvider<QString> bookDisclaimerProvider;

} // namespace movra::features::wordbook::book_contents
