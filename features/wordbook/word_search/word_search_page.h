#pragma once

// What the page of "/wordbook/search" binds to and calls: the controller's
// state with every row's highlight spans, the input's pause before a
// search, the retry, a hit's tap (recorded in the history, then its
// word-learning page "搜索详情") and the history's clearing after the
// confirmation. The container is the engine's container unless one
// is set.

#include "features/wordbook/word_search/word_search_controller.h"
#include "features/wordbook/word_search/word_search_input_debounce.h"

#include "router/wordbook_params.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::wordbook {

class WordSearchPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WordSearchPageModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString searchKey READ searchKey NOTIFY stateChanged)
    Q_PROPERTY(bool showHistory READ showHistory NOTIFY stateChanged)
    // One map per entry: {wordName, meaning, wordsBasicId, spans: [{text, highlighted}]}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    // Empty without a failure.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    static constexpr const char *kPath = "/wordbook/search";
    static constexpr int kMaxInputLength = 20;
    static inline const QString kDetailTitle = QStringLiteral("搜索详情");

    // Opens a hit's word; by default the router of the page's item.
    using OpenWord = std::function<void(const router::WordLearningParams &)>;

    explicit WordSearchPage(QObject *parent = nullptr);
    ~WordSearchPage() override;

    static QCoro::Task<void> push(platform::Router &router);

    void setContainer(platform::Container *container);
    void setOpenWord(OpenWord openWord);

    QString searchKey() const;
    bool showHistory() const;
    QVariantList rows() const { return rows_; }
    bool loading() const;
    QString errorMessage() const;

    // Every change of the input's text: searched 300 ms after the last one.
    Q_INVOKABLE void textChanged(const QString &text);
    // The clear button: the history again at once.
    Q_INVOKABLE void clearInput();
    // The error view's retry: the shown text again.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void openEntry(int index);
    Q_INVOKABLE void clearHistory();
    QCoro::Task<void> clearHistoryNow();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void stateChanged();

private:
    platform::Container *container() const;
    WordSearchController *controller() const;
    void watch();
    void readState();

    platform::Container *container_ = nullptr;
    platform::Subscription<WordSearchState> subscription_;
    WordSearchState state_;
    QVariantList rows_;
    OpenWord openWord_;
    WordSearchInputDebounce debounce_;
};

} // namespace movra::features::wordbook
