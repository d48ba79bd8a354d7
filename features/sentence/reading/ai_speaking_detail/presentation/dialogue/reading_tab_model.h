#pragma once

// What the dialogue tab binds to and calls: the dialogue controller of the
// active book id, its sentences as maps, the current sentence and lit word,
// the top picture, and the tab's own player on the tab's audio session. A
// new book id (a chapter change) keeps the old book shown until the new one
// holds data or an error; the player is reset a frame later.
//
//   SceneReadingTabModel { bookId: tab.bookId }

#include "features/sentence/reading/ai_speaking_detail/presentation/dialogue/reading_tab_audio_session.h"
#include "features/sentence/reading/ai_speaking_detail/presentation/dialogue/reading_tab_controller.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace movra::platform {
class Container;
} // namespace movra::platform

namespace movra::vanto_audio {
class AudioSessionHost;
}

namespace movra::features::sentence::ai_speaking_detail {

struct ReadingTabHooks
{
    // Pushes a location; the app router's when unset.
    std::function<void(const QString &location)> push;
    // A word looked up; wordTapHandlerProvider's handler when unset.
    std::function<void(const QString &word)> lookUp;
    // The player's audio session; the tab's AudioSessionHost when unset.
    std::function<std::shared_ptr<vanto_audio::AudioSession>()> audioSession;
};

class ReadingTabModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SceneReadingTabModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(qint64 bookId READ bookId WRITE setBookId NOTIFY bookIdChanged)
    Q_PROPERTY(qint64 activeBookId READ activeBookId NOTIFY stateChanged)
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    // [{english, chinese, words, hasWords}]
    Q_PROPERTY(QVariantList sentences READ sentences NOTIFY stateChanged)
    // The position of the cover mode: 0 none, 1 Chinese hidden, 2 English hidden.
    Q_PROPERTY(int coverPosition READ coverPosition NOTIFY stateChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged)
    Q_PROPERTY(int highlightWord READ highlightWord NOTIFY highlightChanged)
    // The shown picture (empty: none) and the first one, whose size sets the height.
    Q_PROPERTY(QString topImage READ topImage NOTIFY currentChanged)
    Q_PROPERTY(QString firstImage READ firstImage NOTIFY stateChanged)
    Q_PROPERTY(bool showPicture READ showPicture NOTIFY showPictureChanged)
    Q_PROPERTY(movra::features::sentence::ai_speaking_detail::ReadingTabAudioSession *player READ player CONSTANT)
    Q_PROPERTY(double speed READ speed NOTIFY playerChanged)

public:
    static inline const QString kFirstSentence = QStringLiteral("已经是第一句了");
    static inline const QString kLoopOn = QStringLiteral("打开单句循环");
    static inline const QString kLoopOff = QStringLiteral("关闭单句循环");

    explicit ReadingTabModel(QObject *parent = nullptr);
    ~ReadingTabModel() override;

    void setContainer(platform::Container *container) { container_ = container; }
    void setHooks(ReadingTabHooks hooks) { hooks_ = std::move(hooks); }

    qint64 bookId() const { return bookId_; }
    void setBookId(qint64 bookId);
    qint64 activeBookId() const { return activeBookId_; }
    shared::QmlAsyncValue state() const { return state_; }
    QVariantList sentences() const { return sentences_; }
    int coverPosition() const;
    int currentIndex() const;
    int highlightWord() const;
    QString topImage() const;
    QString firstImage() const;
    bool showPicture() const { return showPicture_; }
    ReadingTabAudioSession *player() const { return player_.get(); }
    double speed() const { return player_ ? player_->speed() : 1.0; }
    const ReadingTabState *shown() const;
    ReadingTabController *controller() const;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void changeItem(int index);
    Q_INVOKABLE void tapWord(int index, const QString &word);
    Q_INVOKABLE void toAi(int index);
    Q_INVOKABLE void selectCover(int position);
    Q_INVOKABLE void loopChange();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void changeSpeed(int index);
    // The speed sheet at the current speed; a choice changes it.
    Q_INVOKABLE void showSpeedMenu();
    Q_INVOKABLE void closePicture();
    void dispose();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void bookIdChanged();
    void stateChanged();
    void currentChanged();
    void highlightChanged();
    void showPictureChanged();
    void playerChanged();
    // The next button on the last sentence.
    void nextChapterRequested();

private:
    platform::Container *container() const;
    QQuickItem *tabItem() const { return qobject_cast<QQuickItem *>(parent()); }
    void makePlayer();
    void watch();
    void readState();
    void switchChapter(qint64 bookId);
    void onPending();
    void syncLoadedSentences();
    void push(const QString &location);
    QCoro::Task<void> runSpeedMenu();

    platform::Container *container_ = nullptr;
    ReadingTabHooks hooks_;
    qint64 bookId_ = 0;
    qint64 activeBookId_ = 0;
    qint64 pendingBookId_ = 0;
    bool complete_ = false;
    bool disposed_ = false;
    bool showPicture_ = true;
    platform::Subscription<platform::AsyncValue<ReadingTabState>> subscription_;
    platform::Subscription<platform::AsyncValue<ReadingTabState>> pending_;
    shared::QmlAsyncValue state_;
    QVariantList sentences_;
    QPointer<shared::SingleLevelSelectionController> selection_;
    QMetaObject::Connection selectionChanged_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audioHost_;
    std::unique_ptr<ReadingTabAudioSession> player_;
};

} // namespace movra::features::sentence::ai_speaking_detail
