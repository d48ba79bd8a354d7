#pragma once

// What the page of "/wordbook/work-plan" binds to and calls. It watches the
// plan book's planned word study controller, feeds the word-list model
// (rows change in place, so a badge refresh keeps the scroll and the
// selection) and runs the bottom bar: word learning and fast learning from
// the selected (else the first) word, the exercise picker and the word
// series. Back on screen with data it sends the pending progress and
// reloads today's studied ids. Every flow checks after each wait that the
// page is still there. The container is the engine's unless one is set.

#include "features/wordbook/planned_word_study/planned_word_study_controller.h"

#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::wordbook::planned_word_study {

// The rows of the loaded words; a word studied today carries the plan-study badge.
std::vector<WordListItemData> plannedWordStudyRows(const PlannedWordStudyState &state);

class PlannedWordStudyPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PlannedWordStudyPageModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(qint64 bookId READ bookId WRITE setBookId NOTIFY paramsChanged)
    Q_PROPERTY(qint64 bookType READ bookType WRITE setBookType NOTIFY paramsChanged)
    // "loading" (first build), "error" (the build failed) or "content".
    Q_PROPERTY(QString body READ body NOTIFY stateChanged)
    Q_PROPERTY(QVariant loadError READ loadError NOTIFY stateChanged)
    // {title, coverMode, loadingMore, canLoadMore, showWordWriting, wordCount};
    // the title reads 0/0 新词 without data.
    Q_PROPERTY(QVariantMap view READ view NOTIFY stateChanged)
    Q_PROPERTY(movra::features::wordbook::WordListItemModel *words READ words CONSTANT)
    Q_PROPERTY(movra::features::wordbook::WordCardSelectionController *selection READ selectionObject NOTIFY
                   stateChanged)

public:
    explicit PlannedWordStudyPage(QObject *parent = nullptr);
    ~PlannedWordStudyPage() override;

    // Pushes "/wordbook/work-plan" for the plan book.
    static QCoro::Task<QVariant> push(platform::Router &router, router::PlanBookParams params);

    void setContainer(platform::Container *container) { container_ = container; }

    qint64 bookId() const { return params_.bookId; }
    void setBookId(qint64 bookId);
    qint64 bookType() const { return params_.bookType; }
    void setBookType(qint64 bookType);
    QString body() const;
    QVariant loadError() const;
    QVariantMap view() const { return view_; }
    WordListItemModel *words() { return &words_; }
    const PlannedWordStudyState *shownState() const { return state_.valueOrNull(); }
    PlannedWordStudyController *controller() const;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void loadMore(const QJSValue &done);
    Q_INVOKABLE void sectionChange(int coverMode);
    Q_INVOKABLE void selectWord(qint64 wordsBasicId);
    Q_INVOKABLE void zhShowChange(qint64 wordsBasicId);
    Q_INVOKABLE void toggleCollect(qint64 wordsBasicId);
    Q_INVOKABLE void toggleMaster(qint64 wordsBasicId);
    Q_INVOKABLE void startStudy();
    Q_INVOKABLE void fastLearning();
    Q_INVOKABLE void unitTraining();
    Q_INVOKABLE void seriesOfWords();
    Q_INVOKABLE void routeVisible();

    QCoro::Task<void> routeVisibleNow();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void paramsChanged();
    void stateChanged();

private:
    platform::Container *container() const;
    WordCardSelectionController *selectionObject() const;
    std::shared_ptr<platform::Router> appRouter() const;
    void start();
    void stateArrived(const platform::AsyncValue<PlannedWordStudyState> &value);

    platform::Container *container_ = nullptr;
    router::PlanBookParams params_;
    bool started_ = false;
    platform::Subscription<platform::AsyncValue<PlannedWordStudyState>> subscription_;
    platform::AsyncValue<PlannedWordStudyState> state_ = platform::AsyncValue<PlannedWordStudyState>::loading();
    QVariantMap view_;
    WordListItemModel words_;
};

} // namespace movra::features::wordbook::planned_word_study
