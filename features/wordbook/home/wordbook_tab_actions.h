#pragma once

// The home tab's actions as QML calls them: each forwards to the engine's
// WordbookTabService with the current book of the home and this element's
// view (its parent item unless `view` is set), so that steps after the view
// is gone do nothing.

#include "features/wordbook/data/models/catalogue_beans.h"
#include "features/wordbook/data/models/home_beans.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

class WordbookTabService;

class WordbookTabActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    explicit WordbookTabActions(QObject *parent = nullptr);

    QQuickItem *view() const;
    void setView(QQuickItem *view);
    bool isBusy() const;

    Q_INVOKABLE void openCourseStudy();
    // The tablet's course card: the course study when the book's course
    // data (the last known) names a first title, else "暂无资源".
    Q_INVOKABLE void openCourseCard();
    Q_INVOKABLE void openUnitReview();
    Q_INVOKABLE void openUnitStudy();
    Q_INVOKABLE void openLearningRecord(int tabIndex = -1);
    Q_INVOKABLE void openHeatmap();
    Q_INVOKABLE void clearRecord();
    Q_INVOKABLE void exerciseItemClick(int exerciseId);
    Q_INVOKABLE void openFavorites();
    Q_INVOKABLE void openExport();
    Q_INVOKABLE void openStudyPlan();
    Q_INVOKABLE void openGameLobby();
    Q_INVOKABLE void handleProfileTap(QQuickItem *anchor);
    Q_INVOKABLE void openSelectBook();
    Q_INVOKABLE void openWordSearch();
    // The promotion-source step; promotionResolved follows, also after a
    // failure (logged as a warning), while the view still exists.
    Q_INVOKABLE void resolvePromotionSource();

signals:
    void viewChanged();
    void busyChanged();
    void promotionResolved();

private:
    WordbookTabService *service() const;
    // The home's current book; an empty one without a book.
    TextbookEnglishBean currentBook() const;
    // The last known course data of the current book; empty without one.
    BookHaveUnitBean courseData() const;
    QCoro::Task<void> runPromotionStep();
    QCoro::Task<void> runUnitStudy();

    QPointer<QQuickItem> view_;
};

} // namespace movra::features::wordbook
