#pragma once

// What the page of "/wordbook/select-book" (SelectTextbookPage.qml) binds to
// and calls: the catalogue controller of its type, which it keeps alive while
// it lives, the tab controller that follows the state, and the page's flows
// (book and edition taps, the book sheet, the history entry, the photo
// search). Every step after a wait checks that the page is still there. The
// container is the engine's (EngineContainer) unless one is set.

#include "features/wordbook/select_textbook/select_textbook_controller.h"

#include "shared/widgets/qml_async_value.h"
#include "shared/widgets/tab_controller.h"
#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook {

class SelectTextbookPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SelectTextbookPageModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(bool planMode READ planMode NOTIFY typeChanged)
    // The state for AsyncContent; its value is { stageCount }.
    Q_PROPERTY(movra::shared::QmlAsyncValue status READ status NOTIFY stateChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY stateChanged)
    Q_PROPERTY(QStringList tabNames READ tabNames NOTIFY catalogueChanged)
    Q_PROPERTY(QString topImage READ topImage NOTIFY catalogueChanged)
    // Grows with every new catalogue, so views that ask stageAt/booksOf ask again.
    Q_PROPERTY(int catalogueRevision READ catalogueRevision NOTIFY catalogueChanged)
    Q_PROPERTY(int tabCurrentIndex READ tabCurrentIndex NOTIFY stateChanged)
    Q_PROPERTY(int activeIndex READ activeIndex NOTIFY stateChanged)
    // The current book's id; -1 without one.
    Q_PROPERTY(double selectAutoId READ selectAutoId NOTIFY stateChanged)
    Q_PROPERTY(bool selecting READ selecting NOTIFY stateChanged)
    Q_PROPERTY(movra::shared::TabController *tabController READ tabController NOTIFY tabControllerChanged)
    // The photo search is waiting for its upload and search ("识别中...").
    Q_PROPERTY(bool recognizing READ recognizing NOTIFY recognizingChanged)

public:
    static constexpr const char *kPath = "/wordbook/select-book";
    static constexpr const char *kHistoryPath = "/wordbook/select-history-textbook";
    static constexpr const char *kPlanPath = "/plan";
    static constexpr const char *kHomePath = "/wordbook";

    explicit SelectTextbookPage(QObject *parent = nullptr);
    ~SelectTextbookPage() override;

    void setContainer(platform::Container *container);

    QString type() const { return type_; }
    void setType(const QString &type);
    QQuickItem *view() const { return view_; }
    void setView(QQuickItem *view);
    bool planMode() const { return type_ == QLatin1String(SelectTextbookController::kPlanType); }
    shared::QmlAsyncValue status() const;
    bool hasData() const { return shown() != nullptr; }
    QStringList tabNames() const { return tabNames_; }
    QString topImage() const;
    int catalogueRevision() const { return revision_; }
    int tabCurrentIndex() const;
    int activeIndex() const;
    double selectAutoId() const;
    bool selecting() const;
    shared::TabController *tabController() const { return tabs_; }
    bool recognizing() const { return recognizing_; }

    // { name, id, ownBooks, editions: [typeName] } of stage i; empty when out of range.
    Q_INVOKABLE QVariantMap stageAt(int stageIndex) const;
    // The books of stage i: its own books, or those of the edition (none
    // when the edition is out of range). Each { autoId, bookName, bookDesc,
    // bookCover, wordsNum }.
    Q_INVOKABLE QVariantList booksOf(int stageIndex, int editionIndex) const;

    Q_INVOKABLE void selectTab(int index);
    // A chip tap: selects the edition; on the second tab (plan mode: the
    // third) it opens the edition's book sheet too.
    Q_INVOKABLE void tapEdition(int index);
    // A book card tap in the catalogue or the sheet: the book at bookIndex of
    // booksOf(stageIndex, classifyIndex); classifyIndex -1 for own books.
    Q_INVOKABLE void tapBook(int stageIndex, int classifyIndex, int bookIndex);
    Q_INVOKABLE void openHistory();
    // "拍照找书": the tutorial dialog, then the photo search on "开始".
    Q_INVOKABLE void openPhotoTutorial();
    Q_INVOKABLE void retry();

    QCoro::Task<void> tapBookNow(int stageIndex, int classifyIndex, int bookIndex);
    QCoro::Task<void> searchByPhotoNow();
    // The sheet of the selected edition of the shown tab; nothing when the
    // edition is out of range. Completes when it closes.
    QCoro::Task<void> openBookSheetNow();
    QCoro::Task<void> openPhotoTutorialNow();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void typeChanged();
    void viewChanged();
    void stateChanged();
    void catalogueChanged();
    void tabControllerChanged();
    void recognizingChanged();

private:
    platform::Container *container() const;
    void watch();
    const SelectTextbookState *shown() const;
    SelectTextbookController *controller() const;
    void onState(const platform::AsyncValue<SelectTextbookState> *previous);
    void syncTabs();
    void setRecognizing(bool recognizing);
    bool isLoggedIn() const;
    // The page is still shown: the view (when one was given) and this object live.
    bool stillShown() const;
    QCoro::Task<void> leaveAfterChoice();

    platform::Container *container_ = nullptr;
    QString type_;
    bool typeSet_ = false;
    bool completed_ = false;
    QPointer<QQuickItem> view_;
    bool viewGiven_ = false;
    platform::Subscription<platform::AsyncValue<SelectTextbookState>> state_;
    QStringList tabNames_;
    int revision_ = 0;
    QPointer<shared::TabController> tabs_;
    bool recognizing_ = false;
    bool tutorialShown_ = false; // a second tap while it opens adds no second one
};

} // namespace movra::features::wordbook
