#pragma once

// Opens the word-learning settings sheet (WordLearningSettingsSheet.qml)
// as a modal bottom sheet; QML calls WordLearningSheets.showSettings(opener).

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace movra::features::wordbook {

class WordLearningSettingsSheet
{
public:
    WordLearningSettingsSheet() = delete;

    static QUrl viewUrl();
    // Completes when the sheet closes; every change was saved as it was
    // made. Throws what AppDialogs::show throws.
    static QCoro::Task<void> show(QQuickItem *opener = nullptr);
};

class WordLearningSheets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // `opener`: the item that opens it (a QQuickItem), or none.
    Q_INVOKABLE void showSettings(QObject *opener = nullptr);
};

} // namespace movra::features::wordbook
