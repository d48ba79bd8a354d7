#pragma once

// What the page "单词本" of "/wordbook/my-book-list" binds to and calls: the
// list controller's state (kept alive while the page lives), the books as
// rows, the move-from index of the grid's move-to-front, the busy flag that
// lets one change run at a time, and the flows behind the taps. The
// container is the engine's unless one is set; dialogs and navigation can
// be replaced for tests.

#include "features/wordbook/my_book/presentation/providers/custom_wordbook_list_controller.h"

#include "shared/widgets/confirm_popup_dialog.h"
#include "shared/widgets/qml_async_value.h"

#include "router/route_enums.h"
#include "router/wordbook_params.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::wordbook::my_book {

class CustomWordbookListPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CustomWordbookListPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // The value is a map {count, userCollectNum, userCollectBookImg,
    // userWrongNum, userWrongBookImg, editShow, loadingData}.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    // One map per book: {key, bookId, bookName, imgUrl, wordsNum}.
    Q_PROPERTY(QVariantList books READ books NOTIFY stateChanged)
    Q_PROPERTY(bool editShow READ editShow NOTIFY stateChanged)
    Q_PROPERTY(bool loadingData READ loadingData NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // -1 without a move-to-front.
    Q_PROPERTY(int moveFromIndex READ moveFromIndex NOTIFY stateChanged)
    // The page's item: the opener of its dialogs.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)

public:
    static constexpr const char *kPath = "/wordbook/my-book-list";
    static constexpr int kCellTransitionMs = 420;

    // Where the taps lead; by default the router of the container.
    struct Navigation
    {
        std::function<void(router::SavedWordbookDetailKind)> openSaved;
        std::function<void(const router::AddWordsParams &)> addWords;
        std::function<void(const router::CustomWordbookDetailParams &)> openBook;
    };
    // The dialogs; by default AddBookModal and ConfirmPopupDialog.
    struct Dialogs
    {
        // (title, initial name): the name, or none when cancelled.
        std::function<QCoro::Task<std::optional<QString>>(QString, QString)> askName;
        // (title, message, options): the answer.
        std::function<QCoro::Task<std::optional<bool>>(QString, QString, shared::ConfirmOptions)> confirm;
    };

    explicit CustomWordbookListPage(QObject *parent = nullptr);
    ~CustomWordbookListPage() override;

    static QCoro::Task<void> push(platform::Router &router);
    // The delete dialog's message for a book.
    static QString deleteMessage(const UserSelfBookDtoBean &book);

    void setContainer(platform::Container *container);
    void setNavigation(Navigation navigation);
    void setDialogs(Dialogs dialogs);

    shared::QmlAsyncValue state() const { return state_; }
    QVariantList books() const { return books_; }
    bool editShow() const;
    bool loadingData() const;
    bool busy() const { return busy_; }
    int moveFromIndex() const { return moveFrom_.value_or(-1); }
    QQuickItem *view() const { return view_; }
    void setView(QQuickItem *view);

    // Index 0 the favourites, 1 the wrong words.
    Q_INVOKABLE void openSavedBook(int index);
    // A book of the list; -1 is the create cell.
    Q_INVOKABLE void openCustomBook(int index);
    Q_INVOKABLE void toggleEdit();
    Q_INVOKABLE void stickTop(int index) { stickTopNow(index); }
    Q_INVOKABLE void rename(int index) { renameNow(index); }
    Q_INVOKABLE void remove(int index) { removeNow(index); }
    // The pull: `done` (a function) gets true or false.
    Q_INVOKABLE void refresh(const QJSValue &done);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void routeVisible();
    // The start of cell `cell`'s entering slide, in cell sizes.
    Q_INVOKABLE QPointF slideStartOffset(int cell, int columns) const;

    // The flows; none throws, failures end in toasts.
    QCoro::Task<void> createBookNow();
    QCoro::Task<void> stickTopNow(int index);
    QCoro::Task<void> renameNow(int index);
    QCoro::Task<void> removeNow(int index);
    QCoro::Task<void> refreshNow();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void stateChanged();
    void busyChanged();
    void viewChanged();

private:
    platform::Container *container() const;
    CustomWordbookListController *controller() const;
    const CustomWordbookListState *shown() const;
    std::optional<UserSelfBookDtoBean> bookAt(int index) const;
    void watch();
    void readState();
    void setBusy(bool busy);
    void go(const std::function<void(platform::Router &)> &open);
    // One change at a time: toasts `successText` and reloads after a
    // success, toasts the failure unless it was announced.
    QCoro::Task<void> runAction(std::function<QCoro::Task<void>(CustomWordbookListController &)> action,
                                QString successText);

    platform::Container *container_ = nullptr;
    platform::Subscription<platform::AsyncValue<CustomWordbookListState>> subscription_;
    shared::QmlAsyncValue state_;
    QVariantList books_;
    std::optional<std::vector<UserSelfBookDtoBean>> shownList_;
    std::optional<int> moveFrom_;
    Navigation navigation_;
    Dialogs dialogs_;
    QPointer<QQuickItem> view_;
    bool busy_ = false;
};

} // namespace movra::features::wordbook::my_book
