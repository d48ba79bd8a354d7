#pragma once

// What the page of "/wordbook/add-sentence" binds to and calls: the
// adding-sentences controller of the route's record for the title, the
// three fields (unit and page locked as the record says), the photo flow
// (the picker of the select-textbook hooks, the loading overlay while the
// photo is read, the text appended to the sentences) and the submission
// (checks, the overlay, a pop on success). The overlay goes with the page's
// route; every flow checks after each wait that the page is still there.

#include "features/wordbook/my_book/data/add_sentence_state.h"

#include "router/wordbook_params.h"

#include "features/wordbook/my_book/presentation/pages/photo_form_page.h"

#include "platform/state/async_value.h"
#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::platform {
class Router;
}

namespace movra::features::wordbook::my_book {

class AddSentenceController;

class AddSentencePage : public PhotoFormPage
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AddSentencePageModel)
    // A router::AddSentenceParams (the route's record).
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY paramsChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool unitDisabled READ unitDisabled NOTIFY paramsChanged)
    Q_PROPERTY(bool pageDisabled READ pageDisabled NOTIFY paramsChanged)
    Q_PROPERTY(QString unitName READ unitName WRITE setUnitName NOTIFY fieldsChanged)
    Q_PROPERTY(QString pageName READ pageName WRITE setPageName NOTIFY fieldsChanged)
    Q_PROPERTY(QString sentence READ sentence WRITE setSentence NOTIFY fieldsChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)

public:
    static constexpr const char *kDefaultUnit = "Unit 1";
    static constexpr const char *kDefaultPage = "p1";
    static constexpr int kNameLimit = 20;
    static constexpr int kSentenceLimit = 20000;
    static constexpr const char *kPlaceholder =
        "句子导入失败的原因可能是：\n 1. 格式不正确，仅支持每行一个句子。\n 2. 句子过长，每个句子限制100个字符。";
    static constexpr const char *kRecognizing = "正在识别中...";
    static constexpr const char *kSubmittingText = "正在提交...";
    static constexpr const char *kNoUnit = "请输入单元名称";
    static constexpr const char *kNoPage = "请输入页码名称";
    static constexpr const char *kNoSentence = "请导入句子";
    static constexpr const char *kAddFailed = "添加失败";

    explicit AddSentencePage(QObject *parent = nullptr);
    ~AddSentencePage() override;

    // Pushes "/wordbook/add-sentence"; completes when the page pops.
    static QCoro::Task<QVariant> push(platform::Router &router, router::AddSentenceParams params);
    // The record's locks.
    static bool unitDisabledFor(const router::AddSentenceBookData &book) { return book.type == u"1"; }
    static bool pageDisabledFor(const router::AddSentenceBookData &book)
    {
        return book.type == u"1" && book.pageKey != u"1";
    }

    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    QString title() const;
    bool unitDisabled() const { return params_ && unitDisabledFor(params_->bookData); }
    bool pageDisabled() const { return params_ && pageDisabledFor(params_->bookData); }
    QString unitName() const { return unitName_; }
    QString pageName() const { return pageName_; }
    QString sentence() const { return sentence_; }
    void setUnitName(const QString &text);
    void setPageName(const QString &text);
    void setSentence(const QString &text);
    bool submitting() const { return submitting_; }
    static QString placeholder() { return QString::fromUtf8(kPlaceholder); }
    AddSentenceController *controller() const;

    void componentComplete() override;

    // The photo panel and "提交".
    Q_INVOKABLE void scan();
    Q_INVOKABLE void submit();

    QCoro::Task<void> scanNow();
    QCoro::Task<void> submitNow();

signals:
    void paramsChanged();
    void titleChanged();
    void fieldsChanged();
    void submittingChanged();
    // A recognition changed the sentences: the field takes them, caret at the end.
    void sentenceReplaced();

private:
    void releaseController() override { subscription_ = {}; }
    void setSubmitting(bool value);

    std::optional<router::AddSentenceParams> params_;
    platform::Subscription<platform::AsyncValue<AddSentenceState>> subscription_;
    QString unitName_;
    QString pageName_;
    QString sentence_;
    bool submitting_ = false;
    bool scanning_ = false;
};

} // namespace movra::features::wordbook::my_book
