#pragma once

// What the home tab page shows, selected narrowly from the home controller,
// the section providers and the server switches: each group of properties
// changes (and signals) only when its own value changes. The container is
// the engine's (WordbookHomeContext).

#include "features/wordbook/word_kit/presentation/providers/wordbook_home_params.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook {

// The first load of an asynchronous value: loading with neither a value
// nor an error yet. Reloads after data or an error are not.
template<typename T>
bool isInitialLoading(const platform::AsyncValue<T> &value)
{
    return value.isLoading() && !value.hasValue() && !value.hasError();
}

class WordbookHomeModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The home: no stage yet (first load), the controller's error, the book.
    Q_PROPERTY(bool hasStage READ hasStage NOTIFY homeChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY homeChanged)
    Q_PROPERTY(QVariantMap error READ error NOTIFY homeChanged)
    Q_PROPERTY(bool hasBook READ hasBook NOTIFY homeChanged)
    // bookName, bookCover, wordsNum (0 when absent), autoId (0 when absent).
    Q_PROPERTY(QVariantMap book READ book NOTIFY homeChanged)
    // A book with an autoId above 0: its sections can load.
    Q_PROPERTY(bool bookHasId READ bookHasId NOTIFY homeChanged)
    // The game entry: off only when the loaded switch says so.
    Q_PROPERTY(bool showGameEntry READ showGameEntry NOTIFY configChanged)
    // The book section: its gate, counts and review label.
    Q_PROPERTY(bool bookSectionReady READ bookSectionReady NOTIFY bookSectionChanged)
    Q_PROPERTY(int learnedCount READ learnedCount NOTIFY bookSectionChanged)
    Q_PROPERTY(int masteredCount READ masteredCount NOTIFY bookSectionChanged)
    Q_PROPERTY(QString reviewLabel READ reviewLabel NOTIFY bookSectionChanged)
    // The plan data: { learning, review } maps of the plan beans (absent ones
    // missing).
    Q_PROPERTY(movra::shared::QmlAsyncValue planData READ planData NOTIFY planChanged)
    // The course data of the book (the BookHaveUnitBean as a map), its gate.
    Q_PROPERTY(QVariantMap courseData READ courseData NOTIFY courseChanged)
    Q_PROPERTY(bool courseReady READ courseReady NOTIFY courseChanged)
    Q_PROPERTY(bool showsCourseBanner READ showsCourseBanner NOTIFY courseChanged)
    // Set by tablet layouts: the self-textbook flag is asked only then.
    Q_PROPERTY(bool wantsSelfBook READ wantsSelfBook WRITE setWantsSelfBook NOTIFY wantsSelfBookChanged)
    Q_PROPERTY(bool showsSelfBook READ showsSelfBook NOTIFY courseChanged)

public:
    explicit WordbookHomeModel(QObject *parent = nullptr);
    ~WordbookHomeModel() override;

    // Tests hand their container; otherwise the engine's.
    void setContainer(platform::Container *container);

    bool hasStage() const { return home_.hasStage; }
    bool hasError() const { return home_.hasError; }
    QVariantMap error() const { return home_.error; }
    bool hasBook() const { return home_.hasBook; }
    QVariantMap book() const { return home_.book; }
    bool bookHasId() const { return home_.params.has_value(); }
    bool showGameEntry() const { return showGameEntry_; }
    bool bookSectionReady() const { return section_.ready; }
    int learnedCount() const { return section_.learned; }
    int masteredCount() const { return section_.mastered; }
    QString reviewLabel() const { return section_.reviewLabel; }
    shared::QmlAsyncValue planData() const { return plan_; }
    QVariantMap courseData() const { return course_.data; }
    bool courseReady() const { return course_.ready; }
    bool showsCourseBanner() const { return course_.banner; }
    bool wantsSelfBook() const { return wantsSelfBook_; }
    void setWantsSelfBook(bool wants);
    bool showsSelfBook() const { return course_.selfBook; }

    // The pull-to-refresh: resolve() once the refresh has finished,
    // reject(message) when it failed.
    Q_INVOKABLE void refresh(const QJSValue &resolve = {}, const QJSValue &reject = {});
    Q_INVOKABLE void refreshBookInfo();
    Q_INVOKABLE void refreshPlanInfo();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void homeChanged();
    void configChanged();
    void bookSectionChanged();
    void planChanged();
    void courseChanged();
    void wantsSelfBookChanged();

private:
    struct HomeView
    {
        bool hasStage = false;
        bool hasError = false;
        QVariantMap error;
        bool hasBook = false;
        QVariantMap book;
        std::optional<WordbookHomeDataParams> params;
        bool operator==(const HomeView &) const = default;
    };
    struct SectionView
    {
        bool ready = false;
        int learned = 0;
        int mastered = 0;
        QString reviewLabel;
        bool operator==(const SectionView &) const = default;
    };
    struct CourseView
    {
        QVariantMap data;
        bool ready = false;
        bool banner = false;
        bool selfBook = false;
        bool operator==(const CourseView &) const = default;
    };

    platform::Container *container() const;
    void start();
    void readHome();
    void readConfig();
    void readSection();
    void readPlan();
    void readCourse();
    // Follows the section providers of the shown book.
    void followBook();
    QCoro::Task<void> runRefresh(QJSValue resolve, QJSValue reject);

    platform::Container *container_ = nullptr;
    bool started_ = false;
    HomeView home_;
    bool showGameEntry_ = true;
    SectionView section_;
    shared::QmlAsyncValue plan_;
    CourseView course_;
    bool wantsSelfBook_ = false;
    std::optional<WordbookHomeDataParams> followed_;
    bool followedSelfBook_ = false;

    platform::ProviderSubscription homeSub_;
    platform::ProviderSubscription configSub_;
    platform::ProviderSubscription planSub_;
    platform::ProviderSubscription bookInfoSub_;
    platform::ProviderSubscription reviewSub_;
    platform::ProviderSubscription courseSub_;
    platform::ProviderSubscription selfBookSub_;
};

} // namespace movra::features::wordbook
