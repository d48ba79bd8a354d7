#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace movra::shared {

// A page's source of drafts for the AI chat bar: fillText stores the draft
// and tells the bar, which puts it into its text field.
class AiChatInputController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString draft READ draft NOTIFY draftFilled)

public:
    explicit AiChatInputController(QObject *parent = nullptr);

    QString draft() const { return draft_; }
    Q_INVOKABLE void fillText(const QString &text);

signals:
    // On every fill, also of the same text.
    void draftFilled();

private:
    QString draft_;
};

} // namespace movra::shared
