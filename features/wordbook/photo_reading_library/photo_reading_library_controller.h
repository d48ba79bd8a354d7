#pragma once

// The photo-reading library: the pupil's photographed textbooks and whether
// another may be added. One gate orders the list's writers: build, delete
// and rename invalidate it, so a refresh or move-up still waiting for the
// server publishes nothing; a newer refresh or move-up supersedes an older
// one. Rename publishes its own edit whatever the gate says.

#include "features/wordbook/data/models/user_self_text_book_beans.h"

#include "platform/async/request_gate.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <vector>

namespace movra::features::wordbook::photo_reading_library {

struct PhotoReadingLibraryState
{
    // 0 when the server leaves it out; 1 shows the upload card.
    qint64 canAddBook = 0;
    // In the server's order.
    std::vector<UserSelfTextBookBean> bookList;

    bool operator==(const PhotoReadingLibraryState &) const = default;

    static PhotoReadingLibraryState of(const UserSelfTextBookHomBean &reply);
};

class PhotoReadingLibraryController : public platform::AsyncNotifier<PhotoReadingLibraryState>
{
public:
    QCoro::Task<PhotoReadingLibraryState> build() override;

    // Loads the list again without passing through loading; published only
    // while no newer writer started. A failure reaches the caller and the
    // state stays.
    QCoro::Task<void> refresh();
    // Deletes the book, then refreshes; both failures reach the caller.
    QCoro::Task<void> deleteBook(qint64 bookId);
    // Renames the book at index; nothing without data or for an index out
    // of range. A failure changes nothing and is not passed on.
    QCoro::Task<void> rename(int index, QString bookName);
    // Moves the book at index one place up: true once the server took it
    // and the swap was published; false for the first book, an index out of
    // range, without data, on a failure and when the answer came stale.
    QCoro::Task<bool> top(int index);

private:
    platform::RequestGate gate_;
};

extern const platform::AsyncNotifierProvider<PhotoReadingLibraryController> photoReadingLibraryControllerProvider;

} // namespace movra::features::wordbook::photo_reading_library
