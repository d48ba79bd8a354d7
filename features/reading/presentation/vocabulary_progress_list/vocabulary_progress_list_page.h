#pragma once

// What the page of "/reading/list" binds to and calls: the list of the
// route's type (its controller member, watched while the page lives), the
// rows as a word-list model, the filter (its failure toasted), the cover
// modes, the row actions (marking asks first, the mastered list's removal
// asks), load more, refresh, retry and "开始学习", which opens word
// learning on every loaded word through the wordbook's entry header.

#include "features/reading/presentation/vocabulary_progress_list/vocabulary_progress_list_state.h"

#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"

#include "router/sentence_params.h"
#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::reading::vocabulary_progress_list {

class VocabularyProgressListController;

inline constexpr const char *kFilterFailed = "筛选失败，已保留原有列表";

// The word-learning prefill of the word at `index` with every word as a
// tab; none for an index outside the list.
std::optional<wordbook::WordLearningPrefill> progressListPrefillOf(const std::vector<UserMasterWordBean> &words,
                                                                   int index);
// "累计掌握" or "累计学词".
QString progressListTitle(VocabularyProgressListType type);

class VocabularyProgressListPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(VocabularyProgressListPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // A router::VocabularyProgressListParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    Q_PROPERTY(QString title READ title NOTIFY routeParamsChanged)
    Q_PROPERTY(bool mastered READ mastered NOTIFY routeParamsChanged)
    // The value is a map {totalSize, coverIndex, selectIndex, canLoadMore,
    // isLoading, wordCount}.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(movra::features::wordbook::WordListItemModel *words READ words CONSTANT)
    Q_PROPERTY(movra::features::wordbook::WordCardSelectionController *selection READ selection NOTIFY stateChanged)

public:
    explicit VocabularyProgressListPage(QObject *parent = nullptr);
    ~VocabularyProgressListPage() override;

    static QCoro::Task<void> push(platform::Router &router, const router::VocabularyProgressListParams &params);

    void setContainer(platform::Container *container);
    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    void setParams(const router::VocabularyProgressListParams &params);
    QString title() const;
    bool mastered() const;
    shared::QmlAsyncValue state() const { return state_; }
    wordbook::WordListItemModel *words() { return &words_; }
    wordbook::WordCardSelectionController *selection() const;
    VocabularyProgressListController *controller() const;

    Q_INVOKABLE void retry();
    // The list's pull and end; `done` (a function) gets true.
    Q_INVOKABLE void refresh(const QJSValue &done);
    Q_INVOKABLE void loadMore(const QJSValue &done);
    Q_INVOKABLE void changeFilter(int index) { changeFilterNow(index); }
    Q_INVOKABLE void changeCover(int switchIndex);
    Q_INVOKABLE void selectWord(int row);
    Q_INVOKABLE void toggleMaster(int row) { toggleMasterNow(row); }
    Q_INVOKABLE void toggleCollect(int row);
    Q_INVOKABLE void removeWord(int row) { removeWordNow(row); }
    Q_INVOKABLE void startStudy() { startStudyNow(); }
    QCoro::Task<void> changeFilterNow(int index);
    QCoro::Task<void> toggleMasterNow(int row);
    QCoro::Task<void> removeWordNow(int row);
    QCoro::Task<void> startStudyNow();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void stateChanged();

private:
    platform::Container *container() const;
    void watch();
    void readState();
    const VocabularyProgressListState *shownData() const;
    std::optional<qint64> wordIdAt(int row) const;
    static void callDone(const QJSValue &done);
    // Runs a refresh or a load more; `done` is called once it ends, also after a failure.
    void runListLoad(const QJSValue &done, QCoro::Task<void> (VocabularyProgressListController::*load)());

    platform::Container *container_ = nullptr;
    std::optional<router::VocabularyProgressListParams> params_;
    bool complete_ = false;
    platform::Subscription<platform::AsyncValue<VocabularyProgressListState>> subscription_;
    shared::QmlAsyncValue state_;
    wordbook::WordListItemModel words_;
};

} // namespace movra::features::reading::vocabulary_progress_list
