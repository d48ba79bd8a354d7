#pragma once

// What the page of "/wordbook/my-book-detail" binds to and calls: the
// custom wordbook detail controller of the route's book, the unit tabs'
// controller kept in step with the state, the words as a word-list model
// with the controller's card selection, and the page's flows: rename through
// the name dialog, the edit menu, the check bar and the study bar. Pushes
// are started, not awaited; every flow checks after each wait that the page
// is still there.

#include "features/wordbook/my_book/data/custom_wordbook_detail_state.h"

#include "features/wordbook/my_book/presentation/pages/wordbook_detail_page.h"

#include "router/wordbook_params.h"
#include "shared/widgets/tab_controller.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::features::wordbook::my_book {

class CustomWordbookDetailController;

// The rows of the state: no marks, check boxes in edit mode.
std::vector<WordListItemData> customWordbookDetailRows(const CustomWordbookDetailState &state);
// "快速刷词" of the selected unit, from its first loaded word.
router::FastLearningParams customWordbookFastLearningParams(qint64 bookId, const CustomWordbookDetailState &state);

class CustomWordbookDetailPage : public WordbookDetailPage
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CustomWordbookDetailPageModel)
    // A router::CustomWordbookDetailParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY paramsChanged)
    // The state's book name once data came, before that the route's.
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    // None until the first data with a unit.
    Q_PROPERTY(movra::shared::TabController *tabController READ tabController NOTIFY tabControllerChanged)
    // view: {tabs, tabCurrentIndex, wordsTotal, showIndex, canLoadMore,
    // isLoading, editMode, checkedAll, selectedCount, showWordWriting,
    // wordCount}; empty until data came.

public:
    static constexpr const char *kRenameTitle = "修改词本名称";

    explicit CustomWordbookDetailPage(QObject *parent = nullptr);
    ~CustomWordbookDetailPage() override;

    // Pushes "/wordbook/my-book-detail"; completes when the page pops.
    static QCoro::Task<QVariant> push(platform::Router &router, qint64 bookId, QString bookName);

    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    QString title() const;
    shared::TabController *tabController() const { return tabs_; }
    CustomWordbookDetailController *controller() const;
    const CustomWordbookDetailState *shownState() const { return state_.valueOrNull(); }

    Q_INVOKABLE void routeVisible();
    Q_INVOKABLE void tabsChange(int index);
    Q_INVOKABLE void rename();
    // The edit menu: "修改目录", "修改单词".
    Q_INVOKABLE void editUnits();
    Q_INVOKABLE void editWords();
    // The study bar.
    Q_INVOKABLE void unitTraining();
    Q_INVOKABLE void seriesOfWords();
    Q_INVOKABLE void fastLearning();
    Q_INVOKABLE void startStudy();

    // The flows the invokables start, to await in tests.
    QCoro::Task<void> renameNow();
    QCoro::Task<void> routeVisibleNow();

signals:
    void tabControllerChanged();

private:
    void watch(platform::Container &scope) override;
    WordListDetailActions *actions() const override;
    std::optional<qint64> wordIdAt(int row) const override { return wordIdIn(shownState(), row); }
    std::optional<bool> shownCheckedAll() const override;
    void stateArrived(const platform::AsyncValue<CustomWordbookDetailState> &value);
    void syncTabController(int count, int index);
    // The selected unit's name; empty without units or name.
    QString unitName() const;

    std::optional<router::CustomWordbookDetailParams> params_;
    platform::Subscription<platform::AsyncValue<CustomWordbookDetailState>> subscription_;
    platform::AsyncValue<CustomWordbookDetailState> state_ =
        platform::AsyncValue<CustomWordbookDetailState>::loading();
    QPointer<shared::TabController> tabs_;
};

} // namespace movra::features::wordbook::my_book
