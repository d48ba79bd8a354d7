#pragma once

// What the page of "/wordbook/take-pictures" binds to and calls: the
// controller of its imgUrl (kept alive while the page lives), the words of
// the shown unit as a word-list model, paging through the candidates with
// the first and last book toasts, the unit tabs, load more, retry and the
// choice with its toasts and the way home. A state that turns into no
// candidates toasts "暂未找到相关书籍" and asks the page to close.

#include "features/wordbook/textbook_recognition_result/textbook_recognition_result_state.h"

#include "features/wordbook/word_kit/presentation/widgets/word_list/word_list_item_model.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::wordbook::textbook_recognition_result {

class TextbookRecognitionResultPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TextbookRecognitionResultPageModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString imgUrl READ imgUrl WRITE setImgUrl NOTIFY imgUrlChanged)
    // The value is a map {bookCount, currentBookIndex, typeName, bookName,
    // bookCover, wordsNum, tabs, tabCurrentIndex, canLoadmore, isLoadingMore}.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(movra::features::wordbook::WordListItemModel *words READ words CONSTANT)

public:
    static constexpr const char *kPath = "/wordbook/take-pictures";

    // Goes to the wordbook home tab (default: go "/wordbook").
    using GoHome = std::function<QCoro::Task<void>()>;

    explicit TextbookRecognitionResultPage(QObject *parent = nullptr);
    ~TextbookRecognitionResultPage() override;

    // Opens the page for the photo at imgUrl (push).
    static QCoro::Task<void> push(platform::Router &router, const QString &imgUrl);

    void setContainer(platform::Container *container);
    void setGoHome(GoHome goHome);

    QString imgUrl() const { return imgUrl_; }
    void setImgUrl(const QString &imgUrl);
    shared::QmlAsyncValue state() const { return state_; }
    WordListItemModel *words() { return &words_; }

    Q_INVOKABLE void retry();
    // The left arrow, and the right arrow or "下一本".
    Q_INVOKABLE void previousBook();
    Q_INVOKABLE void nextBook();
    Q_INVOKABLE void tabsChange(int index);
    // The list's load more; `done` (a function) gets true or false.
    Q_INVOKABLE void loadMore(const QJSValue &done);
    // "就是这本，去学习".
    Q_INVOKABLE void addChoice();
    QCoro::Task<bool> loadMoreNow();
    QCoro::Task<void> addChoiceNow();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void imgUrlChanged();
    void stateChanged();
    // No candidates were found: the page closes when it can.
    void noBooksFound();

private:
    platform::Container *container() const;
    void watch();
    void readState();
    // The shown data, or null.
    const TextbookRecognitionResultState *shownData() const;
    void switchBook(int index);

    platform::Container *container_ = nullptr;
    QString imgUrl_;
    bool complete_ = false;
    bool showedNoBooks_ = false;
    platform::Subscription<platform::AsyncValue<TextbookRecognitionResultState>> subscription_;
    shared::QmlAsyncValue state_;
    WordListItemModel words_;
    GoHome goHome_;
};

} // namespace movra::features::wordbook::textbook_recognition_result
