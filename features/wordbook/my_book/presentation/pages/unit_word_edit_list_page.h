#pragma once

// What the page of "/wordbook/unit-word-edit-list" binds to and calls: the
// unit word editor's controller of the route's record, the words as a
// word-list model (a move moves one row), the shortened title, the add
// button, the unit drawer's list and mark, and the flows: load more, pull
// to refresh, move, delete, the drawer, adding words and the silent refresh
// on return. Pushes are started, not awaited; every flow checks after each
// wait that the page is still there.

#include "features/wordbook/my_book/data/unit_word_edit_list_state.h"

#include "features/wordbook/shared/book_word_list_page.h"

#include "router/wordbook_params.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace movra::features::wordbook::my_book {

class UnitWordEditListController;

// The rows of the state: the word and its meanings.
std::vector<WordListItemData> unitWordEditRows(const UnitWordEditListState &state);
// The drawer's mark: the first unit with courseId `unitId`, else the first;
// -1 without units.
int unitDrawerIndex(const std::vector<SelfBookUnitDataBean> &units, qint64 unitId);

class UnitWordEditListPage : public BookWordListPage
{
    Q_OBJECT
    QML_NAMED_ELEMENT(UnitWordEditListPageModel)
    // A router::UnitWordEditListParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY paramsChanged)
    // The unit's name, longer than 11 characters as its first 6 and "...".
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    // "新增句子" for unitType 2, else "新增单词".
    Q_PROPERTY(QString addLabel READ addLabel NOTIFY paramsChanged)
    // Only unitType 1 loads words, pulls and loads more.
    Q_PROPERTY(bool loadsWords READ loadsWords NOTIFY paramsChanged)
    // The drawer's labels of the units last loaded, and the marked one.
    Q_PROPERTY(QStringList unitLabels READ unitLabels NOTIFY unitsChanged)
    Q_PROPERTY(int unitIndex READ unitIndex NOTIFY unitsChanged)
    // view: {wordCount, haveNextPage, isLoadingMore}; empty until data came.

public:
    static constexpr int kTitleLimit = 11;
    static constexpr int kTitleKept = 6;

    explicit UnitWordEditListPage(QObject *parent = nullptr);
    ~UnitWordEditListPage() override;

    // Pushes "/wordbook/unit-word-edit-list"; completes when the page pops.
    static QCoro::Task<QVariant> push(platform::Router &router, router::UnitWordEditListParams params);
    static QString shortTitle(const QString &name);

    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    QString title() const;
    QString addLabel() const;
    bool loadsWords() const { return params_ && params_->unitType == 1; }
    QStringList unitLabels() const;
    int unitIndex() const;
    UnitWordEditListController *controller() const;
    const UnitWordEditListState *shownState() const { return state_.valueOrNull(); }

    Q_INVOKABLE void retry();
    Q_INVOKABLE void routeVisible();
    // The list's load more and pull; `done` (a function) gets whether it
    // succeeded.
    Q_INVOKABLE void loadMore(const QJSValue &done);
    Q_INVOKABLE void refresh(const QJSValue &done);
    // moveType 1 up, 2 down.
    Q_INVOKABLE void moveWord(int row, int moveType);
    Q_INVOKABLE void deleteWord(int row);
    // The title's tap: the units loaded, then drawerRequested when there are any.
    Q_INVOKABLE void showUnitPicker();
    Q_INVOKABLE void chooseUnit(int index);
    Q_INVOKABLE void addWord();

    // The flows the invokables start, to await in tests.
    QCoro::Task<void> showUnitPickerNow();
    QCoro::Task<void> routeVisibleNow();

signals:
    void unitsChanged();
    void drawerRequested();

private:
    void watch(platform::Container &scope) override;
    WordCardSelectionController *selectionObject() const override { return nullptr; }
    void stateArrived(const platform::AsyncValue<UnitWordEditListState> &value);
    void runReporting(std::function<QCoro::Task<void>()> work, const QJSValue &done, const char *flow);

    std::optional<router::UnitWordEditListParams> params_;
    platform::Subscription<platform::AsyncValue<UnitWordEditListState>> subscription_;
    platform::AsyncValue<UnitWordEditListState> state_ = platform::AsyncValue<UnitWordEditListState>::loading();
    std::vector<SelfBookUnitDataBean> units_;
};

} // namespace movra::features::wordbook::my_book
