#pragma once

// The word-learning settings for the settings sheet: the three switches as
// the provider publishes them, and one call per switch that hands the
// settings controller's update exactly that one value. The container is the
// engine's (EngineContainer) unless one is set.

#include "platform/state/subscription.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook {

class WordLearningSettingsModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool switchNextWord READ switchNextWord NOTIFY settingsChanged)
    Q_PROPERTY(bool showVideo READ showVideo NOTIFY settingsChanged)
    Q_PROPERTY(bool syllableSplitting READ syllableSplitting NOTIFY settingsChanged)

public:
    explicit WordLearningSettingsModel(QObject *parent = nullptr);

    // Before the component completes.
    void setContainer(platform::Container *container);

    bool switchNextWord() const { return switchNextWord_; }
    bool showVideo() const { return showVideo_; }
    bool syllableSplitting() const { return syllableSplitting_; }

    Q_INVOKABLE void changeSyllableSplitting(bool value);
    Q_INVOKABLE void changeSwitchNextWord(bool value);
    Q_INVOKABLE void changeShowVideo(bool value);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void settingsChanged();

private:
    platform::Container *container() const;
    void show(bool switchNextWord, bool showVideo, bool syllableSplitting);

    platform::Container *container_ = nullptr;
    platform::ProviderSubscription settings_;
    bool switchNextWord_ = false;
    bool showVideo_ = true;
    bool syllableSplitting_ = true;
};

} // namespace movra::features::wordbook
