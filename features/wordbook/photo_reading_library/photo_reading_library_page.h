#pragma once

// What the page of "/wordbook/learn-sentences" binds to and calls: the
// controller's state (kept alive while the page lives), the books as rows,
// the page's edit mode, the move-up busy flag with the moving index (held
// for the item transition), and the flows behind the taps: open a book,
// add one, move up, rename, delete, pull and silent refreshes. The
// container is the engine's container unless one is set.

#include "features/wordbook/photo_reading_library/photo_reading_library_controller.h"

#include "shared/widgets/qml_async_value.h"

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
}

namespace movra::features::wordbook::photo_reading_library {

class PhotoReadingLibraryPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PhotoReadingLibraryPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // The value is a map {count, canAddBook}.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    // One map per book: {key, autoId, bookName, addTime, bookCover}.
    Q_PROPERTY(QVariantList books READ books NOTIFY stateChanged)
    Q_PROPERTY(bool canAddBook READ canAddBook NOTIFY stateChanged)
    Q_PROPERTY(bool editMode READ editMode NOTIFY editModeChanged)
    Q_PROPERTY(bool moving READ moving NOTIFY movingChanged)
    // -1 while no move-up runs.
    Q_PROPERTY(int movingIndex READ movingIndex NOTIFY movingChanged)
    Q_PROPERTY(QString disclaimer READ disclaimer WRITE setDisclaimer NOTIFY disclaimerChanged)
    // The picture of the empty list on the static resource host; empty when
    // no host is set (the view draws the book icon).
    Q_PROPERTY(QString emptyPictureUrl READ emptyPictureUrl CONSTANT)
    // The page's item: the opener of its dialogs.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)

public:
    static constexpr const char *kPath = "/wordbook/learn-sentences";
    static constexpr int kItemTransitionMs = 420;

    // Where the page's taps lead; by default the router of the page's item.
    struct Navigation
    {
        std::function<void(const router::BookContentsRouteParams &)> openBook;
        std::function<void(const router::AddSentenceParams &)> addSentence;
    };

    explicit PhotoReadingLibraryPage(QObject *parent = nullptr);
    ~PhotoReadingLibraryPage() override;

    // Pushes the page with disclaimer "免责声明".
    static QCoro::Task<void> push(platform::Router &router);
    static QString emptyPictureUrl();

    void setContainer(platform::Container *container);
    void setNavigation(Navigation navigation);

    shared::QmlAsyncValue state() const { return state_; }
    QVariantList books() const { return books_; }
    bool canAddBook() const;
    bool editMode() const { return editMode_; }
    bool moving() const { return moving_; }
    int movingIndex() const { return movingIndex_.value_or(-1); }
    QString disclaimer() const { return disclaimer_; }
    void setDisclaimer(const QString &disclaimer);
    QQuickItem *view() const { return view_; }
    void setView(QQuickItem *view);

    Q_INVOKABLE void toggleEditMode();
    // The study button: the book's contents; nothing in edit mode.
    Q_INVOKABLE void startStudy(int index);
    // The upload card: the add-sentence flow with empty fields.
    Q_INVOKABLE void addBook();
    Q_INVOKABLE void moveUp(int index);
    Q_INVOKABLE void rename(int index);
    Q_INVOKABLE void remove(int index);
    // The pull: `done` (a function) gets true or false.
    Q_INVOKABLE void refresh(const QJSValue &done);
    // The error view's retry: loads afresh.
    Q_INVOKABLE void retry();
    // The page became the visible route again.
    Q_INVOKABLE void routeVisible();
    // The start of cell `cell`'s entering slide, in cell sizes.
    Q_INVOKABLE QPointF slideStartOffset(int cell, int columns) const;

    // The flows the invokables start; each throws what its steps throw
    // unless it says otherwise.
    QCoro::Task<void> moveUpNow(int index);
    // Toasts its outcome; never throws.
    QCoro::Task<void> removeNow(int index);
    QCoro::Task<void> renameNow(int index);
    // Never throws; toasts a failure the network layer did not announce.
    QCoro::Task<void> refreshSilentlyNow();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void stateChanged();
    void editModeChanged();
    void movingChanged();
    void disclaimerChanged();
    void viewChanged();

private:
    platform::Container *container() const;
    PhotoReadingLibraryController *controller() const;
    const PhotoReadingLibraryState *shown() const;
    void watch();
    void readState();
    void setMoving(bool moving, std::optional<int> index);

    platform::Container *container_ = nullptr;
    platform::Subscription<platform::AsyncValue<PhotoReadingLibraryState>> subscription_;
    shared::QmlAsyncValue state_;
    QVariantList books_;
    Navigation navigation_;
    QPointer<QQuickItem> view_;
    QString disclaimer_;
    bool editMode_ = false;
    bool moving_ = false;
    std::optional<int> movingIndex_;
};

} // namespace movra::features::wordbook::photo_reading_library
