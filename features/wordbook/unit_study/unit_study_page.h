#pragma once

// What the page of "/wordbook/unit-study" binds to and calls: the unit study
// controller of its bookId (kept alive while the page lives), the shown
// unit's words as a word-list model with the card selection, and the four
// bottom actions with their checks and toasts.

#include "features/wordbook/unit_study/unit_study_state.h"

#include "features/wordbook/word_kit/data/wordbook_navigator.h"
#include "features/wordbook/word_kit/presentation/providers/word_card_selection_controller.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::wordbook::unit_study {

class UnitStudyController;

class UnitStudyPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(UnitStudyPageModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(qint64 bookId READ bookId WRITE setBookId NOTIFY bookIdChanged)
    Q_PROPERTY(qint64 bookType MEMBER bookType_ NOTIFY bookIdChanged)
    // The value is a map {courses (names), currentCourseIndex, wordsTotal,
    // coverIndex, filterIndex, hasMore, isLoadingMore, wordCount}.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(movra::features::wordbook::WordListItemModel *words READ words CONSTANT)
    Q_PROPERTY(QStringList filterLabels READ filterLabels CONSTANT)
    Q_PROPERTY(QString emptyImageUrl READ emptyImageUrl CONSTANT)

public:
    static constexpr const char *kPath = "/wordbook/unit-study";

    explicit UnitStudyPage(QObject *parent = nullptr);
    ~UnitStudyPage() override;

    // Opens the page with the book's id, type and title (push).
    static QCoro::Task<void> push(platform::Router &router, qint64 bookId, qint64 bookType, const QString &title);
    // Rows of the state: autoId as the row id, the cover of the mode, the
    // card flags, marks -1 when absent, the reviewed badge.
    static std::vector<WordListItemData> rowsOf(const UnitStudyState &state, const WordCardSelectionController *cards);
    // The first word to study: none without words; 0 without a selection
    // or when the selected card is not loaded.
    static std::optional<int> startIndexOf(const UnitStudyState &state, const std::optional<qint64> &selectedId);

    void setContainer(platform::Container *container);
    // The router to navigate with; none: the engine's.
    void setRouter(std::shared_ptr<platform::Router> router);

    qint64 bookId() const { return bookId_; }
    void setBookId(qint64 bookId);
    shared::QmlAsyncValue state() const { return state_; }
    WordListItemModel *words() { return &words_; }
    static QStringList filterLabels();
    static QString emptyImageUrl();

    Q_INVOKABLE void retry();
    Q_INVOKABLE void selectCourse(int position);
    Q_INVOKABLE void changeFilter(int position);
    Q_INVOKABLE void changeCoverMode(int segment);
    // The list's load more; `done` (a function) gets true.
    Q_INVOKABLE void loadMore(const QJSValue &done);
    Q_INVOKABLE void selectWord(int row);
    Q_INVOKABLE void toggleCollect(int row);
    Q_INVOKABLE void toggleMaster(int row);
    // "开始学习", "快速刷词", "串词成文", "单元训练".
    Q_INVOKABLE void startStudy();
    Q_INVOKABLE void quickStudy();
    Q_INVOKABLE void openArticles();
    Q_INVOKABLE void openUnitTraining();
    QCoro::Task<void> startStudyNow();
    QCoro::Task<void> quickStudyNow();
    QCoro::Task<void> openArticlesNow();
    QCoro::Task<void> openUnitTrainingNow();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void bookIdChanged();
    void stateChanged();

private:
    platform::Container *container() const;
    std::shared_ptr<platform::Router> router() const;
    UnitStudyController *controller() const;
    void watch();
    void readState();
    void refreshRows();
    // The shown data, or null.
    const UnitStudyState *shownData() const;
    std::optional<BookCourseWordsListBean> wordAt(int row) const;

    platform::Container *container_ = nullptr;
    std::shared_ptr<platform::Router> router_;
    qint64 bookId_ = 0;
    qint64 bookType_ = 0;
    bool complete_ = false;
    platform::Subscription<platform::AsyncValue<UnitStudyState>> subscription_;
    platform::Subscription<std::shared_ptr<WordCardSelectionController>> cardsSubscription_;
    QPointer<WordCardSelectionController> cards_;
    QMetaObject::Connection cardsConnection_;
    shared::QmlAsyncValue state_;
    WordListItemModel words_;
};

} // namespace movra::features::wordbook::unit_study
