#pragma once

// What the reading tab's views bind to: the signed-in flag and the kept-
// alive controller's state as maps for QML (the hero items, the modules, the
// stage menus, the books as an asynchronous value), and the controller's
// operations the views call. The controller is first read when the view
// completes; the container is the engine's unless one is set.

#include "features/reading/presentation/reading_tab_controller.h"

#include "shared/widgets/qml_async_value.h"

#include "core/auth/auth_notifier.h"
#include "platform/state/subscription.h"

#include <QJSValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace movra::platform {
class Container;
}

namespace movra::features::reading {

class ReadingTabViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ReadingTabModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)
    // The value is a map {isLogin, heroes, classifyCount, modules,
    // activeModuleIndex, shelfCount, stages, menuIndex, currentGradeBook,
    // currentGradeLabel, gradeList, gradeIndex, gradeItemIndex,
    // gradeBookList, bookGradeIndex}.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    // The active panel's books: a list of book maps; changes only when the
    // books do.
    Q_PROPERTY(movra::shared::QmlAsyncValue books READ books NOTIFY booksChanged)
    // The textbook sheet's picture on the static resource host; empty
    // without a host (the sheet shows none).
    Q_PROPERTY(QString gradeBookPictureUrl READ gradeBookPictureUrl CONSTANT)

public:
    explicit ReadingTabViewModel(QObject *parent = nullptr);
    ~ReadingTabViewModel() override;

    void setContainer(platform::Container *container);

    bool signedIn() const { return signedIn_; }
    shared::QmlAsyncValue state() const { return state_; }
    shared::QmlAsyncValue books() const { return books_; }
    static QString gradeBookPictureUrl();

    Q_INVOKABLE void switchModule(int index);
    Q_INVOKABLE void menuChange(int index);
    // The sheets' cursors; nothing is stored.
    Q_INVOKABLE void chooseGrade(int groupIndex, int itemIndex);
    Q_INVOKABLE void chooseGradeBook(int index);
    Q_INVOKABLE void retryPage();
    Q_INVOKABLE void retryPanel();
    // The pull: `done` (a function) gets true or false.
    Q_INVOKABLE void refresh(const QJSValue &done);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void signedInChanged();
    void stateChanged();
    void booksChanged();

private:
    platform::Container *container() const;
    ReadingTabController *controller() const;
    void watch();
    void readState();
    void readSignedIn();

    platform::Container *container_ = nullptr;
    platform::Subscription<platform::AsyncValue<ReadingTabState>> subscription_;
    platform::Subscription<core::AuthState> auth_;
    shared::QmlAsyncValue state_;
    shared::QmlAsyncValue books_;
    // The books last handed out (none without data), once read.
    std::optional<platform::AsyncValue<std::vector<TextbookEnglishBean>>> shownBooks_;
    bool booksRead_ = false;
    bool signedIn_ = false;
};

// The state as the views read it (the value of `state`).
QVariantMap readingTabStateVariant(const ReadingTabState &state);

} // namespace movra::features::reading
