#pragma once

// What the home header shows of the pupil, from the login state and the
// user record, with its own signal so that the rest of the page does not
// follow every change of the record. The container is the engine's
// (WordbookHomeContext) unless one is set.

#include "features/wordbook/home/home_header_rules.h"

#include "platform/state/subscription.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook {

class WordbookHeaderModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY userChanged)
    Q_PROPERTY(QString name READ name NOTIFY userChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY userChanged)
    Q_PROPERTY(QString frameUrl READ frameUrl NOTIFY userChanged)
    Q_PROPERTY(QString studyDays READ studyDays NOTIFY userChanged)
    // 0 phone, 1 tablet portrait, 2 tablet landscape.
    Q_PROPERTY(int layoutMode READ layoutMode WRITE setLayoutMode NOTIFY layoutModeChanged)
    // The bottom inset in design units, with the frame's overhang.
    Q_PROPERTY(double bottomSpacing READ bottomSpacing NOTIFY bottomSpacingChanged)
    Q_PROPERTY(double frameOverhang READ frameOverhang NOTIFY layoutModeChanged)

public:
    explicit WordbookHeaderModel(QObject *parent = nullptr);

    void setContainer(platform::Container *container);

    bool loggedIn() const { return loggedIn_; }
    QString name() const { return view_.name; }
    QString avatarUrl() const { return view_.avatarUrl; }
    QString frameUrl() const { return view_.frameUrl; }
    QString studyDays() const { return view_.studyDays; }
    int layoutMode() const { return layoutMode_; }
    void setLayoutMode(int mode);
    double bottomSpacing() const { return headerBottomSpacing(!view_.frameUrl.isEmpty(), layoutMode_); }
    double frameOverhang() const { return headerFrameOverhang(layoutMode_); }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void userChanged();
    void layoutModeChanged();
    void bottomSpacingChanged();

private:
    platform::Container *container() const;
    void read();

    platform::Container *container_ = nullptr;
    bool loggedIn_ = false;
    HeaderUserView view_;
    int layoutMode_ = 0;
    platform::ProviderSubscription auth_;
    platform::ProviderSubscription user_;
};

} // namespace movra::features::wordbook
