#pragma once

// The page object of "/wordbook/elaboration" ("单词精讲"): the entry of its
// word for AsyncContent (value: {entry, tabs: [{title, type}], affixLines}),
// the tab bar's controller, what plays, and the flows the views start:
// plays (`playItem`, the entry's item by type and index, through `play` or
// `playType` with the pronunciation setting), the video
// and picture dialogs, the exam details page, and the section list's tab
// sync. The list is a Flickable whose content column holds one item per
// section with a `sectionIndex`; the page tells this object when the list
// moved (`positionsChanged`), and a tab tap scrolls it (`tapTab`) with a
// generation, so that only the newest scroll ends `isTabScrolling`.

#include "features/wordbook/word_elaboration/presentation/pages/elaboration_page_model.h"
#include "features/wordbook/word_elaboration/presentation/providers/elaboration_tab_sync.h"
#include "shared/widgets/content_scroll_animation.h"
#include "features/wordbook/word_elaboration/presentation/widgets/word_elaboration_section_scroll.h"

#include "features/wordbook/data/models/word_dictionary_beans.h"
#include "features/wordbook/word_elaboration/data/word_elaboration_audio.h"

#include "platform/state/subscription.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace movra::features::wordbook::word_elaboration {

class WordElaborationPage : public ElaborationPageModel
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WordElaborationPageModel)
    Q_PROPERTY(qint64 bookWordId READ bookWordId WRITE setBookWordId NOTIFY bookWordIdChanged)
    Q_PROPERTY(int tabCount READ tabCount NOTIFY stateChanged)
    Q_PROPERTY(movra::features::wordbook::word_elaboration::ElaborationTabSync *tabs READ tabs CONSTANT)
    Q_PROPERTY(int playingType READ playingType NOTIFY playingChanged)
    Q_PROPERTY(int playingIndex READ playingIndex NOTIFY playingChanged)
    Q_PROPERTY(bool isTabScrolling READ isTabScrolling NOTIFY tabScrollingChanged)
    Q_PROPERTY(QQuickItem *sectionList READ sectionList WRITE setSectionList NOTIFY sectionListChanged)
    // The list's bottom padding, in logical pixels.
    Q_PROPERTY(double bottomInset MEMBER bottomInset_ NOTIFY bottomInsetChanged)

public:
    // The values of WordElaborationAudioType, for the views.
    enum AudioType {
        None,
        WordBritish,
        WordAmerican,
        SentenceNormal,
        TenseWord,
        Phrase,
        DerivativeWord,
        ExamExample,
        SentenceSlow,
    };
    Q_ENUM(AudioType)

    explicit WordElaborationPage(QObject *parent = nullptr);
    ~WordElaborationPage() override;

    qint64 bookWordId() const { return bookWordId_; }
    void setBookWordId(qint64 id);
    int tabCount() const { return tabCount_; }
    ElaborationTabSync *tabs() { return &tabs_; }
    int playingType() const { return playingType_; }
    int playingIndex() const { return playingIndex_; }
    bool isTabScrolling() const { return isTabScrolling_; }
    int scrollGeneration() const { return scrollGeneration_; }
    QQuickItem *sectionList() const { return sectionList_; }
    void setSectionList(QQuickItem *list);

    // An empty address does nothing; failures are swallowed.
    Q_INVOKABLE void play(const QString &url, int type, int index, double speed = 1.0);
    // The pronunciation setting's address (else the other), at 0.5 for a
    // slow sentence.
    Q_INVOKABLE void playType(const QString &american, const QString &british, int type, int index);
    // Plays the entry's item of `type` at `index` (elaborationAudioItem);
    // an exam item is looked up in the exam tab at `examTab`, clamped.
    Q_INVOKABLE void playItem(int type, int index, int examTab = 0);
    Q_INVOKABLE void playVideo(const QString &videoUrl, const QString &coverUrl);
    Q_INVOKABLE void previewImage(const QString &url);
    // The exam details page of this word for `type`.
    Q_INVOKABLE void toMore(const QString &type);
    Q_INVOKABLE void tapTab(int index);
    Q_INVOKABLE void positionsChanged();

    // The visible sections' edges as fractions of the list's height.
    std::vector<SectionItemPosition> sectionPositions() const;

signals:
    void bookWordIdChanged();
    void playingChanged();
    void tabScrollingChanged();
    void sectionListChanged();
    void bottomInsetChanged();

protected:
    void watch() override;
    QCoro::Task<void> reload(platform::Container &scope) override;

private:
    void readState();
    void followPlaying();
    void setTabScrolling(bool scrolling);
    QQuickItem *sectionItem(int index) const;
    double viewportHeight() const;

    qint64 bookWordId_ = 0;
    platform::Subscription<platform::AsyncValue<WordDictionaryDetailBean>> subscription_;
    std::shared_ptr<const WordDictionaryDetailBean> entry_;
    int tabCount_ = 0;
    ElaborationTabSync tabs_;
    int playingType_ = None;
    int playingIndex_ = -1;
    bool isTabScrolling_ = false;
    int scrollGeneration_ = 0;
    QPointer<QQuickItem> sectionList_;
    double bottomInset_ = 0;
    shared::ContentScrollAnimation scroll_;
};

} // namespace movra::features::wordbook::word_elaboration
