#pragma once

// The pages the learn step opens, through the router of the view's page
// (nothing happens outside a routed page).

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace movra::router {
struct PhonicsLinkageArgs;
}

namespace movra::features::wordbook {

class WordLearningLearnStepNavigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "/ai/companion-study" with wordName.
    Q_INVOKABLE void openAiStudy(QObject *context, const QString &wordName);
    static void openAiStudyFrom(QObject *context, const QString &wordName);
    // "/wordbook/phonics-linkage".
    static void openPhonicsLinkage(QObject *context, const router::PhonicsLinkageArgs &args);
};

} // namespace movra::features::wordbook
