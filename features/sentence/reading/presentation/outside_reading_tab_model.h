#pragma once

// What the extracurricular listen tab binds to and calls: its chapter's
// player on the tab's own audio session, the rows, the media slot, the
// player bar's values and the taps turned into player calls. A video pauses
// when the application leaves the foreground or the tab's scope may no
// longer play; an audio chapter is left to the background rule.
//
//   OutsideReadingTabModel { chapter: lesson.chapter; onChapterChangeRequested: ... }

#include "features/sentence/reading/presentation/listen_tab_support.h"
#include "features/sentence/reading/presentation/outside_reading_session.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace movra::features::sentence {

// The name of the loop mode's glyph for the player bar.
QString readingLoopGlyphName(int loopSelectId);

class OutsideReadingTabModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // A BookCatalogueBean's JSON object.
    Q_PROPERTY(QVariant chapter READ chapter WRITE setChapter NOTIFY chapterChanged)
    Q_PROPERTY(movra::features::sentence::OutsideReadingSession *player READ player NOTIFY playerChanged)
    Q_PROPERTY(int contentStatus READ contentStatus NOTIFY stateChanged)
    // For AsyncContent: {isLoading, isRefreshing, hasValue, value: {count}, hasError, error}.
    Q_PROPERTY(QVariantMap content READ content NOTIFY stateChanged)
    // [{english, chinese, words, hasWords}]
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY selectionChanged)
    Q_PROPERTY(int highlightWord READ highlightWord NOTIFY selectionChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY stateChanged)
    Q_PROPERTY(double speed READ speed NOTIFY stateChanged)
    Q_PROPERTY(QString loopGlyph READ loopGlyph NOTIFY stateChanged)
    Q_PROPERTY(int coverIndex READ coverIndex NOTIFY stateChanged)
    Q_PROPERTY(bool showGrammar READ showGrammar NOTIFY stateChanged)
    Q_PROPERTY(bool grammarAvailable READ grammarAvailable NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(int currentTime READ currentTime NOTIFY stateChanged)
    Q_PROPERTY(int duration READ duration NOTIFY stateChanged)
    Q_PROPERTY(QString mediaUrl READ mediaUrl NOTIFY stateChanged)
    Q_PROPERTY(bool showVideo READ showVideo NOTIFY stateChanged)
    Q_PROPERTY(bool showTopImage READ showTopImage NOTIFY stateChanged)
    Q_PROPERTY(QString mediaImage READ mediaImage NOTIFY stateChanged)
    Q_PROPERTY(QStringList sentenceImages READ sentenceImages NOTIFY stateChanged)
    Q_PROPERTY(int currentImgIndex READ currentImgIndex NOTIFY stateChanged)
    Q_PROPERTY(int aiFlag READ aiFlag NOTIFY aiFlagChanged)

public:
    explicit OutsideReadingTabModel(QObject *parent = nullptr);
    ~OutsideReadingTabModel() override;

    // Before the component completes.
    void setHooks(ListenTabHooks hooks) { hooks_ = std::move(hooks); }
    // Receives the player's preparation before a chapter switch; none on disposal.
    void setContentPreparerSink(std::function<void(std::function<void()>)> sink) { preparerSink_ = std::move(sink); }

    QVariant chapter() const { return chapterJson_; }
    void setChapter(const QVariant &chapter);
    void setChapterBean(const BookCatalogueBean &chapter);
    OutsideReadingSession *player() const { return player_.get(); }
    int contentStatus() const;
    QVariantMap content() const
    {
        return player_ ? player_->contentStatus()->contentView(int(rows_.size())) : QVariantMap{};
    }
    QVariantList rows() const { return rows_; }
    int currentIndex() const;
    int highlightWord() const;
    bool playing() const { return shown().playing; }
    double speed() const { return shown().speed; }
    QString loopGlyph() const { return readingLoopGlyphName(shown().loopSelectId); }
    int coverIndex() const { return shown().coverIndex; }
    bool showGrammar() const { return shown().showGrammar; }
    bool grammarAvailable() const { return shown().grammarStatus == 1; }
    QString title() const { return shown().catalogueName; }
    int currentTime() const { return int(shown().currentTime); }
    int duration() const { return int(shown().duration); }
    QString mediaUrl() const { return shown().mediaUrl; }
    bool showVideo() const;
    bool showTopImage() const;
    QString mediaImage() const { return shown().mediaImage; }
    QStringList sentenceImages() const;
    int currentImgIndex() const { return shown().currentImgIndex; }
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
    Q_INVOKABLE void changeTopImage(int index);
    Q_INVOKABLE void collapseTopImage();
    // From the video view once its engine exists (a core::VideoEngine).
    Q_INVOKABLE void attachVideo(QObject *engine);
    Q_INVOKABLE void prepareContentPlayback();
    void dispose();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void chapterChanged();
    void playerChanged();
    void stateChanged();
    void rowsChanged();
    void selectionChanged();
    void aiFlagChanged();
    void chapterChangeRequested(int loopSelectId);

private:
    const OutsideReadingSessionState &shown() const;
    QQuickItem *tabItem() const { return qobject_cast<QQuickItem *>(parent()); }
    void makePlayer();
    void onPlayerState();
    void handleWordTap(int index, QString word);

    ListenTabHooks hooks_;
    std::function<void(std::function<void()>)> preparerSink_;
    QVariant chapterJson_;
    BookCatalogueBean chapter_;
    std::unique_ptr<ListenTabSupport> support_;
    std::unique_ptr<OutsideReadingSession> player_;
    QVariantList rows_;
    std::vector<BookCatalogueSentenceBean> rowsOf_;
    QMetaObject::Connection lifecycle_;
    bool complete_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::sentence
