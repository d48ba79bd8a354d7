#pragma once

// The custom wordbook list: loads the pupil's books with the saved books'
// counts, keeps the edit mode and runs the four changes (create, rename,
// pin, delete) one at a time. One gate orders every writer: a rebuild
// invalidates it, a reload and a change each begin on it, so a reload that
// a change overtook publishes nothing. At most one reload and one change
// run; while a change runs, reloads and further changes get its future.

#include "features/wordbook/my_book/data/custom_wordbook_list_state.h"

#include "platform/async/request_gate.h"
#include "platform/async/shared_future.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <functional>

namespace movra::features::wordbook::my_book {

class CustomWordbookListController : public platform::AsyncNotifier<CustomWordbookListState>
{
public:
    static constexpr const char *kNotLoaded = "词本尚未加载";

    QCoro::Task<CustomWordbookListState> build() override;

    // Reload after an error: shows loading, then the list or the error.
    QCoro::Task<void> retry();
    // Reload keeping the shown list; a failure with a list shown reaches
    // the caller and the list stays.
    QCoro::Task<void> refresh();
    // Ignored without data and while a change runs.
    void toggleEdit();

    // Each fails with the request's error, or with a shared::StateError
    // (kNotLoaded) without data, nothing sent.
    QCoro::Task<void> addBook(QString name);
    QCoro::Task<void> updateBookName(qint64 bookId, QString name);
    QCoro::Task<void> stickTop(qint64 bookId);
    QCoro::Task<void> deleteBook(qint64 bookId);

private:
    using Action = std::function<QCoro::Task<void>(platform::RequestGate::Token)>;
    using Patch = std::function<void(CustomWordbookListState &)>;

    QCoro::Task<CustomWordbookListState> loadList();
    QCoro::Task<void> startReload(bool keepData);
    QCoro::Task<void> reload(bool keepData);
    QCoro::Task<void> mutate(Action action);
    QCoro::Task<void> performMutation(Action action);
    // Applies `patch` to the current data while `token` is active.
    void patchIfActive(platform::RequestGate::Token token, const Patch &patch);

    platform::RequestGate gate_;
    platform::SharedFuture<void> reload_;
    platform::SharedFuture<void> change_;
};

extern const platform::AsyncNotifierProvider<CustomWordbookListController> customWordbookListControllerProvider;

} // namespace movra::features::wordbook::my_book
