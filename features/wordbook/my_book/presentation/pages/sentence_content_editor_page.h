#pragma once

// What the page of "/wordbook/lecture-editorial" binds to and calls: the
// sentence editor's controller of the route's record, the page tabs'
// controller kept in step with the state, the cards, and the page's flows:
// the edit dialog, the confirmation before a delete, moves and "添加内容"
// (the add-sentence page, then a reload of the current page). Every flow
// checks after each wait that the page is still there.

#include "features/wordbook/my_book/data/sentence_content_editor_state.h"
#include "features/wordbook/my_book/presentation/providers/sentence_rows_model.h"

#include "router/wordbook_params.h"
#include "shared/widgets/confirm_popup_dialog.h"
#include "shared/widgets/tab_controller.h"

#include "platform/state/async_value.h"
#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QQuickItem;

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::wordbook::my_book {

class SentenceContentEditorController;

// The cards of the state's sentences.
std::vector<SentenceRow> sentenceRowsOf(const SentenceContentEditorState &state);
// "添加内容" of the state: the add-sentence record (both names locked).
router::AddSentenceParams addSentenceParamsOf(const router::SentenceContentEditorParams &params,
                                              const SentenceContentEditorState *state);

class SentenceContentEditorPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(SentenceContentEditorPageModel)
    // A router::SentenceContentEditorParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY paramsChanged)
    Q_PROPERTY(QString title READ title NOTIFY paramsChanged)
    // "loading", "error" or "content".
    Q_PROPERTY(QString body READ body NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap loadError READ loadError NOTIFY stateChanged)
    // view: {tabs, currentPageIndex, loadingSentences, sentenceError (a
    // failure map, or null)}.
    Q_PROPERTY(QVariantMap view READ view NOTIFY stateChanged)
    // The current page's cards.
    Q_PROPERTY(movra::features::wordbook::my_book::SentenceRowsModel *sentenceRows READ sentenceRows CONSTANT)
    // None until the first data with a page.
    Q_PROPERTY(movra::shared::TabController *tabController READ tabController NOTIFY tabControllerChanged)

public:
    static constexpr const char *kConfirmTitle = "提示";
    static constexpr const char *kConfirmMessage = "是否从列表移除当前内容？";
    static constexpr double kConfirmWidth = 300;

    struct Dialogs
    {
        // (title, message, options): the answer.
        std::function<QCoro::Task<std::optional<bool>>(QString, QString, shared::ConfirmOptions)> confirm;
        // (sentence, translation): the two texts on "完成", none on "取消".
        std::function<QCoro::Task<std::optional<std::pair<QString, QString>>>(QString, QString, QQuickItem *)> edit;
    };

    explicit SentenceContentEditorPage(QObject *parent = nullptr);
    ~SentenceContentEditorPage() override;

    // Pushes "/wordbook/lecture-editorial"; completes when the page pops.
    static QCoro::Task<QVariant> push(platform::Router &router, router::SentenceContentEditorParams params);
    static QUrl editDialogUrl();
    // The edit dialog over the pages; its texts untrimmed.
    static QCoro::Task<std::optional<std::pair<QString, QString>>> showEditDialog(QString sentence,
                                                                                   QString translation,
                                                                                   QQuickItem *opener = nullptr);

    // Before the component completes (tests); else the engine's container.
    void setContainer(platform::Container *container) { container_ = container; }
    void setDialogs(Dialogs dialogs) { dialogs_ = std::move(dialogs); }

    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    QString title() const { return params_ ? params_->bookName : QString(); }
    QString body() const;
    QVariantMap loadError() const;
    QVariantMap view() const;
    shared::TabController *tabController() const { return tabs_; }
    SentenceRowsModel *sentenceRows() const { return rows_; }
    SentenceContentEditorController *controller() const;
    const SentenceContentEditorState *shownState() const { return state_.valueOrNull(); }

    void classBegin() override {}
    void componentComplete() override;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void retryPage();
    Q_INVOKABLE void switchPage(int index);
    Q_INVOKABLE void moveSentence(int index, int type);
    // A tap on a card's texts.
    Q_INVOKABLE void editSentence(int index);
    // A completed swipe.
    Q_INVOKABLE void confirmDelete(int index);
    // "添加内容".
    Q_INVOKABLE void addContent();

    // The flows the invokables start, to await in tests.
    QCoro::Task<void> editSentenceNow(int index);
    QCoro::Task<void> confirmDeleteNow(int index);
    QCoro::Task<void> addContentNow();

signals:
    void paramsChanged();
    void stateChanged();
    void tabControllerChanged();

private:
    platform::Container *container() const;
    QQuickItem *pageItem() const;
    void stateArrived(const platform::AsyncValue<SentenceContentEditorState> &value);
    void syncTabController(int count, int index);

    platform::Container *container_ = nullptr;
    Dialogs dialogs_;
    std::optional<router::SentenceContentEditorParams> params_;
    platform::Subscription<platform::AsyncValue<SentenceContentEditorState>> subscription_;
    platform::AsyncValue<SentenceContentEditorState> state_ =
        platform::AsyncValue<SentenceContentEditorState>::loading();
    QPointer<shared::TabController> tabs_;
    SentenceRowsModel *rows_;
};

} // namespace movra::features::wordbook::my_book
