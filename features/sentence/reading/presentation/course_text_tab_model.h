/*
 * Gives QML one object that holds both the settings and the controls of a course-text tab. QML
 * assigns the writable properties, componentComplete then builds the support and the player, and
 * from there the getters read the player's state. Before that they answer with defaults, such as
 * an empty content map and an AI flag of 2. The hooks and the preparer sink are read during
 * completion, so they must be set earlier.
 */
#pragma once

// What the course-text listen tab binds to and calls: the unit's player on
// the tab's own audio session, the rows with their page titles and reveals,
// the player bar's values and the taps turned into player calls.
//
//   CourseTextTabModel { pages: lesson.unitPages; unitName: lesson.unitName; interval: lesson.interval }

#include "features/sentence/reading/presentation/course_text_reading_session.h"
#include "features/sentence/reading/presentation/listen_tab_support.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace movra::features::sentence {

// QObject has to stay the first base for moc; QQmlParserStatus supplies the call that tells the
// model its initial properties are set.
class CourseTextTabModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // UnitPageAllInfoBean JSON objects.
    Q_PROPERTY(QVariantList pages READ pages WRITE setPages NOTIFY contentChanged)
    Q_PROPERTY(QString unitName READ unitName WRITE setUnitName NOTIFY contentChanged)
    Q_PROPERTY(double interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(movra::features::sentence::CourseTextReadingSession *player READ player NOTIFY playerChanged)
    Q_PROPERTY(int contentStatus READ contentStatus NOTIFY stateChanged)
    // For AsyncContent: {isLoading, isRefreshing, hasValue, value: {count}, hasError, error}.
    Q_PROPERTY(QVariantMap content READ content NOTIFY stateChanged)
    // [{english, chinese, words, hasWords, pageTitle}]
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList revealed READ revealed NOTIFY stateChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY selectionChanged)
    Q_PROPERTY(int highlightWord READ highlightWord NOTIFY selectionChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY stateChanged)
    Q_PROPERTY(double speed READ speed NOTIFY stateChanged)
    Q_PROPERTY(QString loopGlyph READ loopGlyph NOTIFY stateChanged)
    Q_PROPERTY(int coverIndex READ coverIndex NOTIFY stateChanged)
    Q_PROPERTY(bool showGrammar READ showGrammar NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(int aiFlag READ aiFlag NOTIFY aiFlagChanged)

public:
    explicit CourseTextTabModel(QObject *parent = nullptr);
    ~CourseTextTabModel() override;

    void setHooks(ListenTabHooks hooks) { hooks_ = std::move(hooks); }
    void setContentPreparerSink(std::function<void(std::function<void()>)> sink) { preparerSink_ = std::move(sink); }

    // The list as assigned, including pages that did not convert.
    QVariantList pages() const { return pagesJson_; }
    void setPages(const QVariantList &pages);
    QString unitName() const { return unitName_; }
    void setUnitName(const QString &name);
    // Reaches the player at once when there is one, else at completion; ignored after dispose.
    void setContent(std::vector<UnitPageAllInfoBean> pages, QString unitName);
    double interval() const { return interval_; }
    void setInterval(double seconds);
    // Null until completion; the model keeps ownership.
    CourseTextReadingSession *player() const { return player_.get(); }
    int contentStatus() const;
    // The count comes from the cached rows, which onPlayerState refreshes before it signals.
    QVariantMap content() const
    {
        return player_ ? player_->contentStatus()->contentView(int(rows_.size())) : QVariantMap{};
    }
    QVariantList rows() const { return rows_; }
    QVariantList revealed() const;
    int currentIndex() const;
    int highlightWord() const;
    bool playing() const { return shown().playing; }
    double speed() const { return shown().speed; }
    QString loopGlyph() const;
    int coverIndex() const { return shown().coverIndex; }
    bool showGrammar() const { return shown().showGrammar; }
    QString title() const { return shown().unitName; }
    int aiFlag() const { return support_ ? int(support_->aiFlag()) : 2; }

    Q_INVOKABLE void retry();
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    Q_INVOKABLE void tapRow(int index);
    Q_INVOKABLE void tapWord(int index, const QString &word);
    Q_INVOKABLE void tapAi(int index);
    Q_INVOKABLE void showSpeedMenu();
    Q_INVOKABLE void showLoopMenu();
    Q_INVOKABLE void changeCover(int coverIndex);
    Q_INVOKABLE void toggleGrammar();
    Q_INVOKABLE void prepareContentPlayback();
    // May be called ahead of destruction; the destructor's own call then finds disposed_ set and
    // returns.
    void dispose();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void contentChanged();
    void intervalChanged();
    void playerChanged();
    void stateChanged();
    void rowsChanged();
    void selectionChanged();
    void aiFlagChanged();
    void chapterChangeRequested(int loopSelectId);

private:
    const CourseTextReadingTabState &shown() const;
    // Null when the parent is not an item, so the model belongs directly under the tab's item by
    // the time it completes.
    QQuickItem *tabItem() const { return qobject_cast<QQuickItem *>(parent()); }
    void onPlayerState();
    void handleWordTap(int index, QString word);

    ListenTabHooks hooks_;
    std::function<void(std::function<void()>)> preparerSink_;
    // Serves the getter and the equality check in setPages; the session is fed from pageBeans_.
    QVariantList pagesJson_;
    std::vector<UnitPageAllInfoBean> pageBeans_;
    QString unitName_;
    double interval_ = 0;
    // Declared before player_ so that it is destroyed after it: the player runs on this support's
    // audio session.
    std::unique_ptr<ListenTabSupport> support_;
    std::unique_ptr<CourseTextReadingSession> player_;
    QVariantList rows_;
    // The sentences and titles rows_ was last built from, kept to detect a change.
    std::vector<BookCatalogueSentenceBean> rowsOf_;
    QStringList titlesOf_;
    // Set once and never cleared; a disposed model cannot be started again.
    bool disposed_ = false;
};

} // namespace movra::features::sentence
