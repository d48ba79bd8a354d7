#pragma once

// What the page of "/wordbook/select-unit-add-words" binds to and calls:
// the import's controller, watched while the page lives; "确定", which
// sends the field's words and replaces the page with their dictation; the
// photo card, which picks a photo and hands its words to the field
// (photoWordsRead). The container is the engine's container unless
// one is set.

#include "features/wordbook/word_dictation/presentation/providers/dictation_word_import_controller.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::wordbook::word_dictation {

class DictationWordImportPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DictationWordImportPageModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool submitting READ submitting NOTIFY stateChanged)
    Q_PROPERTY(bool recognizing READ recognizing NOTIFY stateChanged)
    Q_PROPERTY(int typedLimit READ typedLimit CONSTANT)

public:
    static constexpr const char *kPath = "/wordbook/select-unit-add-words";

    explicit DictationWordImportPage(QObject *parent = nullptr);
    ~DictationWordImportPage() override;

    static QCoro::Task<void> push(platform::Router &router);

    void setContainer(platform::Container *container);

    bool submitting() const { return state_.submitting; }
    bool recognizing() const { return state_.recognizing; }
    int typedLimit() const;
    DictationWordImportController *controller() const;

    // "确定" with the field's text; ignored while a submit runs.
    Q_INVOKABLE void submit(const QString &text);
    QCoro::Task<void> submitNow(QString text);
    // The photo card.
    Q_INVOKABLE void scan();
    QCoro::Task<void> scanNow();
    // The field's text rules for QML (dictation_word_import_text.h):
    // appended gives the new text, limitTyped { text, cursor }.
    Q_INVOKABLE QString appended(const QString &field, const QString &recognized) const;
    Q_INVOKABLE QVariantMap limitTyped(const QString &before, const QString &edited, int cursor) const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void stateChanged();
    // The words a photo gave, for the field.
    void photoWordsRead(const QString &words);

private:
    platform::Container *container() const;
    QObject *view() const;
    void watch();

    platform::Container *container_ = nullptr;
    bool started_ = false;
    bool scanning_ = false;
    platform::Subscription<DictationWordImportState> subscription_;
    DictationWordImportState state_;
};

} // namespace movra::features::wordbook::word_dictation
