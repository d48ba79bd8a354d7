#pragma once

// What the page of "/wordbook/learning-record" binds to and calls: the
// learning record controller of the route's record (kept alive while the
// page lives), the tab strip's controller kept in step with the state, the
// words as a word-list model with the controller's card selection, and the
// three study actions with their checks and toasts. The container is the
// engine's unless one is set.

#include "features/wordbook/learn_record/learn_record_state.h"

#include "features/wordbook/word_kit/presentation/widgets/unit_training_modal.h"
#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"

#include "router/wordbook_params.h"
#include "shared/widgets/qml_async_value.h"
#include "shared/widgets/tab_controller.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::wordbook::learn_record {

class LearnRecordController;

// Rows of the state: wordsBasicId as the row id, the cover mode, marks 0
// when absent, the reviewed badge; the card flags come from the selection.
std::vector<WordListItemData> learnRecordRowsOf(const LearnRecordState &state);
// The exercise picker's source: the selected tab's type as it came; none
// without words.
std::optional<UnitTrainingSource> learnRecordTrainingSourceOf(qint64 bookId, const LearnRecordState &state);
router::FastLearningParams learnRecordFastLearningParams(const LearnRecordFastLearningArgs &args);

class LearnRecordPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LearnRecordPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // A router::LearnRecordParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    Q_PROPERTY(QString title READ title NOTIFY routeParamsChanged)
    // The value is a map {tabs (titles), tabCurrentIndex, wordsTotal,
    // showCurrentIndex, canLoadMore, loadingMore, wordCount}.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(movra::features::wordbook::WordListItemModel *words READ words CONSTANT)
    Q_PROPERTY(movra::features::wordbook::WordCardSelectionController *selection READ selection NOTIFY
                   routeParamsChanged)
    // None until the first data with a tab.
    Q_PROPERTY(movra::shared::TabController *tabController READ tabController NOTIFY tabControllerChanged)

public:
    static constexpr const char *kCollectFailed = "操作失败，请稍后重试";

    explicit LearnRecordPage(QObject *parent = nullptr);
    ~LearnRecordPage() override;

    static QCoro::Task<void> push(platform::Router &router, const router::LearnRecordParams &params);

    void setContainer(platform::Container *container);
    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    void setParams(const router::LearnRecordParams &params);
    QString title() const;
    shared::QmlAsyncValue state() const { return state_; }
    WordListItemModel *words() { return &words_; }
    WordCardSelectionController *selection() const;
    shared::TabController *tabController() const { return tabs_; }
    LearnRecordController *controller() const;
    const LearnRecordState *shownData() const;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void routeVisible();
    Q_INVOKABLE void switchTab(int index);
    Q_INVOKABLE void changeCoverMode(int mode);
    // The list's end; `done` (a function) gets true.
    Q_INVOKABLE void loadMore(const QJSValue &done);
    Q_INVOKABLE void selectWord(int row);
    Q_INVOKABLE void toggleCollect(int row);
    Q_INVOKABLE void toggleMaster(int row);
    // "专项练习", "快速刷词", "开始学习".
    Q_INVOKABLE void openUnitTraining() { openUnitTrainingNow(); }
    Q_INVOKABLE void fastLearning() { fastLearningNow(); }
    Q_INVOKABLE void startStudy() { startStudyNow(); }
    QCoro::Task<void> openUnitTrainingNow();
    QCoro::Task<void> fastLearningNow();
    QCoro::Task<void> startStudyNow();
    QCoro::Task<void> collectNow(qint64 wordId);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void stateChanged();
    void tabControllerChanged();

private:
    platform::Container *container() const;
    std::shared_ptr<platform::Router> router() const;
    void watch();
    void readState();
    void syncTabController(int count, int index);
    std::optional<qint64> wordIdAt(int row) const;

    platform::Container *container_ = nullptr;
    std::optional<router::LearnRecordParams> params_;
    bool complete_ = false;
    platform::Subscription<platform::AsyncValue<LearnRecordState>> subscription_;
    shared::QmlAsyncValue state_;
    WordListItemModel words_;
    QPointer<shared::TabController> tabs_;
};

} // namespace movra::features::wordbook::learn_record
