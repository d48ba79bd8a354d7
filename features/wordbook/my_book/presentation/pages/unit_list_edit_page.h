#pragma once

// What the page of "/wordbook/unit-list-edit" binds to and calls: the unit
// list editor's controller of the route's book, the header's name rules
// (editing, saving, empty and equal names), the units with their move
// places and saving marks, and the flows: rename the book or a unit, add,
// move and delete a unit, a new cover from the picker. Every flow checks
// after each wait that the page is still there.

#include "features/wordbook/my_book/data/unit_list_edit_state.h"

#include "router/wordbook_params.h"

#include "platform/state/async_value.h"
#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QQuickItem>
#include <QQmlParserStatus>
#include <QSet>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <optional>

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::my_book {

class UnitListEditController;

class UnitListEditPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(UnitListEditPageModel)
    // A router::UnitListEditParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY paramsChanged)
    // "loading" (first build), "error" (the build failed) or "content".
    Q_PROPERTY(QString body READ body NOTIFY stateChanged)
    Q_PROPERTY(QVariant loadError READ loadError NOTIFY stateChanged)
    Q_PROPERTY(QString bookName READ bookName NOTIFY stateChanged)
    Q_PROPERTY(QString bookCover READ bookCover NOTIFY stateChanged)
    Q_PROPERTY(QString createTimeStr READ createTimeStr NOTIFY stateChanged)
    // {courseId, courseName, canMoveUp, canMoveDown} per unit in order.
    Q_PROPERTY(QVariantList units READ units NOTIFY stateChanged)
    Q_PROPERTY(bool editingName READ editingName NOTIFY nameStateChanged)
    Q_PROPERTY(bool savingName READ savingName NOTIFY nameStateChanged)
    // courseIds of the units whose names are being saved.
    Q_PROPERTY(QVariantList savingUnits READ savingUnits NOTIFY savingUnitsChanged)

public:
    static constexpr int kBookNameLimit = 8;
    static constexpr int kUnitNameLimit = 10;

    explicit UnitListEditPage(QObject *parent = nullptr);
    ~UnitListEditPage() override;

    // Before the component completes (tests); else the engine's container.
    void setContainer(platform::Container *container) { container_ = container; }

    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    QString body() const;
    QVariant loadError() const;
    QString bookName() const;
    QString bookCover() const;
    QString createTimeStr() const;
    QVariantList units() const;
    bool editingName() const { return editingName_; }
    bool savingName() const { return savingName_; }
    QVariantList savingUnits() const;
    UnitListEditController *controller() const;
    const UnitListEditState *shownState() const { return state_.valueOrNull(); }

    void classBegin() override {}
    void componentComplete() override;

    Q_INVOKABLE void retry();
    // The name line's tap: false while editing or saving.
    Q_INVOKABLE bool startEditName();
    // The name input lost the focus with `text`.
    Q_INVOKABLE void submitName(const QString &text);
    // A unit's input lost the focus with `text`; gives the text the input
    // shows now (the old name back when empty or unchanged).
    Q_INVOKABLE QString saveUnitName(int index, const QString &text);
    // moveType 1 up, 2 down; not awaited.
    Q_INVOKABLE void moveUnit(int index, int moveType);
    // Asks first; deletes on "确定".
    Q_INVOKABLE void confirmDeleteUnit(int index);
    Q_INVOKABLE void deleteUnit(int index);
    // The add dialog, then the add of its trimmed text.
    Q_INVOKABLE void showAddUnitDialog();
    Q_INVOKABLE void addUnit(const QString &text);
    Q_INVOKABLE void changeCover();
    // Whether the on-screen keyboard types into the window of `item`.
    Q_INVOKABLE static bool keyboardVisible(QQuickItem *item);

    // The flows the invokables start, to await in tests.
    QCoro::Task<void> submitNameNow(QString text);
    QCoro::Task<void> saveUnitNameNow(int index, QString text);
    QCoro::Task<void> changeCoverNow();
    QCoro::Task<void> confirmDeleteUnitNow(int index);
    QCoro::Task<void> showAddUnitDialogNow();

signals:
    void paramsChanged();
    void stateChanged();
    void nameStateChanged();
    void savingUnitsChanged();

private:
    platform::Container *container() const;
    void watch(platform::Container &scope);
    void stateArrived(const platform::AsyncValue<UnitListEditState> &value);
    // Toasts "修改失败：" + the failure unless it was told already.
    static void toastEditFailure(const std::exception_ptr &failure);

    platform::Container *container_ = nullptr;
    bool started_ = false;
    std::optional<router::UnitListEditParams> params_;
    platform::Subscription<platform::AsyncValue<UnitListEditState>> subscription_;
    platform::AsyncValue<UnitListEditState> state_ = platform::AsyncValue<UnitListEditState>::loading();
    bool editingName_ = false;
    bool savingName_ = false;
    QSet<qint64> savingUnits_;
};

} // namespace movra::features::wordbook::my_book
