#pragma once

// What the word tab binds to and calls: the word controller of the book id,
// its words as card rows, the selected card, the card whose voice plays and
// the tab's own audio session. A card tap selects it and plays its word; the
// study button opens the word in word learning with the book's words as its
// strip. The container is the engine's unless one is set.
//
//   SceneWordTabModel { bookId: tab.bookId }

#include "features/sentence/reading/ai_speaking_detail/presentation/words/word_tab_controller.h"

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
#include <optional>
#include <utility>

namespace movra::platform {
class Container;
} // namespace movra::platform

namespace movra::vanto_audio {
class AudioSession;
class AudioSessionHost;
class AudioSessionSnapshot;
} // namespace movra::vanto_audio

namespace movra::features::sentence::ai_speaking_detail {

class WordTabModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SceneWordTabModel)
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(qint64 bookId READ bookId WRITE setBookId NOTIFY bookIdChanged)
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    // [{wordName, letters: [{text, color}], segments: [{text, color}],
    //   translations, collectStatus}]
    Q_PROPERTY(QVariantList words READ words NOTIFY stateChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedChanged)
    // -1 while none of this book's words plays.
    Q_PROPERTY(int playingIndex READ playingIndex NOTIFY playingChanged)

public:
    // The tag of a word's voice: (book id, word index).
    using PlayingWord = std::pair<qint64, int>;

    static inline const QString kUnitTitle = QStringLiteral("口语词汇");

    explicit WordTabModel(QObject *parent = nullptr);
    ~WordTabModel() override;

    void setContainer(platform::Container *container) { container_ = container; }
    // The session the words play on; the tab's AudioSessionHost's when unset.
    void setAudioSession(std::shared_ptr<vanto_audio::AudioSession> session);

    qint64 bookId() const { return bookId_; }
    void setBookId(qint64 bookId);
    shared::QmlAsyncValue state() const { return state_; }
    QVariantList words() const { return rows_; }
    int selectedIndex() const;
    int playingIndex() const;
    std::optional<PlayingWord> playingWord() const { return playing_; }
    WordTabController *controller() const;

    // A card or phonetic tap: selects card `index` and plays its word's
    // voice for the pupil's setting (nothing without one), not awaited.
    Q_INVOKABLE void tapCard(int index);
    // The study button of card `index`.
    Q_INVOKABLE void study(int index);
    QCoro::Task<void> goStudy(int index);
    Q_INVOKABLE void retry();
    void dispose();

    void classBegin() override {}
    void componentComplete() override;

    // Card rows as the view reads them.
    static QVariantMap rowOf(const SceneBookWordItemBean &word);

signals:
    void bookIdChanged();
    void stateChanged();
    void selectedChanged();
    void playingChanged();

private:
    platform::Container *container() const;
    QQuickItem *tabItem() const { return qobject_cast<QQuickItem *>(parent()); }
    std::shared_ptr<vanto_audio::AudioSession> session();
    void listenTo(const std::shared_ptr<vanto_audio::AudioSession> &session);
    void onSnapshot(const vanto_audio::AudioSessionSnapshot &snapshot);
    void watch();
    void readState();
    const WordTabState *shown() const;

    platform::Container *container_ = nullptr;
    qint64 bookId_ = 0;
    bool complete_ = false;
    bool disposed_ = false;
    platform::Subscription<platform::AsyncValue<WordTabState>> subscription_;
    shared::QmlAsyncValue state_;
    QVariantList rows_;
    QPointer<shared::SingleLevelSelectionController> selection_;
    QMetaObject::Connection selectionChanged_;
    std::unique_ptr<vanto_audio::AudioSessionHost> audioHost_;
    std::shared_ptr<vanto_audio::AudioSession> session_;
    QMetaObject::Connection snapshotChanged_;
    std::optional<PlayingWord> playing_;
};

} // namespace movra::features::sentence::ai_speaking_detail
