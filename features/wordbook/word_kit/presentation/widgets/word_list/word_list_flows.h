#pragma once

// The rows' way into the guarded master toggle and the delete flow, with
// QML callbacks as actions (a returned promise is waited for).
//   WordListFlows.toggleMaster(row, masterStatus === 0, masterAction)
//   WordListFlows.confirmRemove(page, cancelAction, confirmAction)

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

class WordListFlows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit WordListFlows(QObject *parent = nullptr);

    Q_INVOKABLE void toggleMaster(QObject *context, bool marking, const QJSValue &action);
    Q_INVOKABLE void confirmRemove(QObject *context, const QJSValue &cancel, const QJSValue &confirm);
};

} // namespace movra::features::wordbook
