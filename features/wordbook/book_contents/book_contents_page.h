#pragma once

// What the page of "/wordbook/lecture-text" binds to and calls: the
// controller of its (bookId, kind), kept alive while the page lives; the
// header fields as one map; the units, the units with their pages and the
// chapters as list models; and the taps: units and chapters to their
// pages, the bookshelf, sharing, the disclaimer dialog, and the editing of
// a self-created textbook with its pickers and dialogs. Every step after a
// wait first checks that the page is still there.

#include "features/wordbook/book_contents/book_contents_rows_model.h"
#include "features/wordbook/book_contents/book_contents_state.h"

#include "router/wordbook_params.h"

#include "shared/widgets/qml_async_value.h"
#include "shared/widgets/tab_controller.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace movra::platform {
class Container;
}

class QQuickItem;

namespace movra::features::wordbook::book_contents {

class BookContentsController;

class BookContentsPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(BookContentsPageModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(qint64 bookId READ bookId WRITE setBookId NOTIFY paramsChanged)
    // 0 textbook, 1 self-created, 2 outside reading.
    Q_PROPERTY(int dataType READ dataType WRITE setDataType NOTIFY paramsChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY paramsChanged)
    Q_PROPERTY(QString disclaimer READ disclaimer WRITE setDisclaimer NOTIFY paramsChanged)
    // A text, or null when the route had none.
    Q_PROPERTY(QVariant pathRouter READ pathRouter WRITE setPathRouter NOTIFY paramsChanged)
    Q_PROPERTY(bool showsDisclaimer READ showsDisclaimer NOTIFY paramsChanged)
    // The value is the header map (see headerOf in the source).
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap header READ header NOTIFY stateChanged)
    Q_PROPERTY(BookContentsRowsModel *units READ units CONSTANT)
    Q_PROPERTY(BookContentsRowsModel *selfUnits READ selfUnits CONSTANT)
    Q_PROPERTY(BookContentsRowsModel *chapters READ chapters CONSTANT)
    // The outside-reading catalogue's two tabs, "目录" and "简介".
    Q_PROPERTY(movra::shared::TabController *catalogueTabs READ catalogueTabs CONSTANT)
    // The view item dialogs open over (their audio scope).
    Q_PROPERTY(QObject *view MEMBER view_)

public:
    explicit BookContentsPage(QObject *parent = nullptr);
    ~BookContentsPage() override;

    void setContainer(platform::Container *container);

    qint64 bookId() const { return params_.bookId; }
    void setBookId(qint64 bookId);
    int dataType() const { return static_cast<int>(params_.dataType); }
    void setDataType(int dataType);
    QString name() const { return params_.name; }
    void setName(const QString &name);
    QString disclaimer() const { return params_.disclaimer; }
    void setDisclaimer(const QString &disclaimer);
    QVariant pathRouter() const;
    void setPathRouter(const QVariant &pathRouter);
    bool showsDisclaimer() const;

    shared::QmlAsyncValue state() const { return state_; }
    QVariantMap header() const { return header_; }
    BookContentsRowsModel *units() { return &units_; }
    BookContentsRowsModel *selfUnits() { return &selfUnits_; }
    BookContentsRowsModel *chapters() { return &chapters_; }
    shared::TabController *catalogueTabs() { return &catalogueTabs_; }

    Q_INVOKABLE void retry();
    // The catalogue's load more; `done` (a function) gets true or false.
    Q_INVOKABLE void loadMore(const QJSValue &done);
    Q_INVOKABLE void toggleCollect();
    Q_INVOKABLE void share();
    Q_INVOKABLE void openDisclaimer();
    Q_INVOKABLE void tapUnit(int index);
    Q_INVOKABLE void tapSelfUnit(int index);
    Q_INVOKABLE void tapChapter(int index);

    Q_INVOKABLE void toggleEdit();
    Q_INVOKABLE void startEditUnit(int unitIndex);
    Q_INVOKABLE void commitUnitName(const QString &name);
    Q_INVOKABLE void startEditPage(int unitIndex, int pageIndex);
    Q_INVOKABLE void commitPageName(const QString &name);
    Q_INVOKABLE void moveUnit(int unitIndex, int direction);
    Q_INVOKABLE void movePage(int unitIndex, int pageIndex, int direction);
    // The header's name field: blank "请先输入书名", unchanged nothing.
    Q_INVOKABLE void submitBookName(const QString &name);
    Q_INVOKABLE void addUnit();
    // `done` (a function, optional) gets whether the unit went.
    Q_INVOKABLE void deleteUnit(int unitIndex, const QJSValue &done = {});
    Q_INVOKABLE void changeCover();

    QCoro::Task<bool> loadMoreNow();
    QCoro::Task<void> addUnitNow();
    QCoro::Task<bool> deleteUnitNow(int unitIndex);
    QCoro::Task<void> changeCoverNow();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void paramsChanged();
    void stateChanged();

private:
    platform::Container *container() const;
    BookContentsController *controller() const;
    void watch();
    void readState();
    void push(const QString &location);

    platform::Container *container_ = nullptr;
    router::BookContentsRouteParams params_;
    bool complete_ = false;
    platform::Subscription<platform::AsyncValue<BookContentsState>> subscription_;
    shared::QmlAsyncValue state_;
    QVariantMap header_;
    BookContentsRowsModel units_;
    BookContentsRowsModel selfUnits_;
    BookContentsRowsModel chapters_;
    std::vector<shared::UnitInfoBean> unitBeans_;
    std::vector<shared::BookUnitPageBean> selfUnitBeans_;
    std::vector<reading::BookIndexCatalogueBean> chapterBeans_;
    shared::TabController catalogueTabs_{2, 0};
    QPointer<QObject> view_;
};

} // namespace movra::features::wordbook::book_contents
