/*
 * Backs a word's elaboration page: it turns the provider's entry into a value for the views, keeps
 * the section list and the tab bar on the same section, and starts audio, dialogs and navigation.
 * A new word id runs watch, which subscribes and calls readState; that stores the entry, sizes the
 * tab controller and publishes the state. Audio goes out with a tag and comes back through
 * followPlaying, so the playing mark follows the player rather than the tap. Scrolling works both
 * ways, and isTabScrolling_ keeps positionsChanged from answering a scroll that a tab tap started.
 */
#include "word_elaboration_page.h"

#include "features/wordbook/word_elaboration/presentation/providers/word_elaboration_provider.h"
#include "features/wordbook/word_elaboration/presentation/widgets/word_elaboration_view_rules.h"

#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"
#include "features/wordbook/word_elaboration/data/word_elaboration_tab.h"

#include "shared/image_preview/image_preview_dialog.h"
#include "shared/widgets/video/app_video_dialog.h"

#include "core/logger/log_failure_report.h"
#include "router/app_router_provider.h"
#include "router/wordbook_params.h"

#include "platform/async/run_and_report.h"
#include "platform/router/router.h"
#include "platform/state/container.h"

#include <algorithm>

namespace movra::features::wordbook::word_elaboration {

namespace {

// playItem casts a plain int to WordElaborationAudioType, so both enums need the same numbers; an
// entry added to just one of them ahead of the last shifts it and stops the build.
static_assert(int(WordElaborationAudioType::sentenceSlow) == WordElaborationPage::SentenceSlow);

// Takes the tabs from elaborationTabs, the function readState counts with, so the list the views
// get has as many tabs as tabCount says.
QVariantMap elaborationValueOf(const WordDictionaryDetailBean &entry)
{
    QVariantList tabs;
    for (const auto &tab : elaborationTabs(entry))
        tabs.append(QVariantMap{{QStringLiteral("title"), tab.title}, {QStringLiteral("type"), tab.type}});
    return {{QStringLiteral("entry"), entry.toVariantMap()},
            {QStringLiteral("tabs"), tabs},
            {QStringLiteral("affixLines"), affixLines(entry.affixData)}};
}

} // namespace

WordElaborationPage::WordElaborationPage(QObject *parent) : ElaborationPageModel(parent)
{
    connect(&audio(), &ElaborationPageAudio::playingTagChanged, this, &WordElaborationPage::followPlaying);
}

WordElaborationPage::~WordElaborationPage() = default;

void WordElaborationPage::setBookWordId(qint64 id)
{
    if (id == bookWordId_)
        return;
    bookWordId_ = id;
    emit bookWordIdChanged();
    // Before completion the id is just stored and no subscription is opened here.
    if (isComplete())
        watch();
}

void WordElaborationPage::setSectionList(QQuickItem *list)
{
    if (list == sectionList_)
        return;
    // An animation still moving the old list is stopped before the pointer changes.
    scroll_.stop();
    sectionList_ = list;
    emit sectionListChanged();
}

void WordElaborationPage::watch()
{
    // The old subscription and entry go first, so that even when this returns early playItem
    // cannot play the previous word.
    subscription_ = {};
    entry_.reset();
    platform::Container *scope = container();
    if (!scope || bookWordId_ <= 0)
        return;
    subscription_ = scope->listen(wordElaborationProvider(bookWordId_),
                                  [this](const platform::AsyncValue<WordDictionaryDetailBean> &) { readState(); });
    // readState does nothing without an active subscription, so this has to follow the assignment
    // above; it publishes the current value without waiting for a change.
    readState();
}

QCoro::Task<void> WordElaborationPage::reload(platform::Container &scope)
{
    // Dropping the held value first makes the future below belong to a new request.
    scope.invalidate(wordElaborationProvider(bookWordId_));
    co_await scope.readFuture(wordElaborationProvider(bookWordId_));
}

void WordElaborationPage::readState()
{
    platform::Container *scope = container();
    if (!scope || !subscription_.isActive())
        return;
    const auto value = scope->read(wordElaborationProvider(bookWordId_));
    const WordDictionaryDetailBean *entry = value.valueOrNull();
    // Without an entry the tab count and controller stay as they were. The count is set before
    // setState because tabCount notifies through stateChanged.
    if (entry) {
        tabCount_ = int(elaborationTabs(*entry).size());
        tabs_.setCount(tabCount_);
    }
    // Kept for the taps, so that a play does not copy the whole entry.
    entry_ = entry ? std::make_shared<const WordDictionaryDetailBean>(*entry) : nullptr;
    setState(shared::QmlAsyncValue::from(value, elaborationValueOf));
}

void WordElaborationPage::followPlaying()
{
    // A tag that is not a pair counts as nothing playing. The tag {3, 2}, for example, gives
    // SentenceNormal at index 2.
    int type = None;
    int index = -1;
    const QVariantList tag = audio().playingTag().toList();
    if (tag.size() == 2) {
        type = tag[0].toInt();
        index = tag[1].toInt();
    }
    if (type == playingType_ && index == playingIndex_)
        return;
    playingType_ = type;
    playingIndex_ = index;
    emit playingChanged();
}

void WordElaborationPage::play(const QString &url, int type, int index, double speed)
{
    // followPlaying reads this pair back in the same order: type, then index.
    audio().play(url, vanto_audio::AudioPurpose::word, speed, QVariantList{type, index});
}

void WordElaborationPage::playType(const QString &american, const QString &british, int type, int index)
{
    platform::Container *scope = container();
    const WordAudioType setting = scope ? scope->read(wordAudioTypeControllerProvider) : storedWordAudioType();
    // selectVoice takes the British address first, the reverse of this method's own parameters.
    play(selectVoice(setting, british, american), type, index, type == SentenceSlow ? 0.5 : 1.0);
}

void WordElaborationPage::playItem(int type, int index, int examTab)
{
    // The range check keeps the cast below within the enum's values.
    if (!subscription_.isActive() || type < None || type > SentenceSlow || !entry_)
        return;
    const WordDictionaryDetailBean *entry = entry_.get();
    const WordExamTabBean *shownTab = nullptr;
    if (entry->wordExam && entry->wordExam->tabList && !entry->wordExam->tabList->empty()) {
        const auto &tabs = *entry->wordExam->tabList;
        // With three tabs, an examTab of 5 picks index 2 and -1 picks 0; the empty check above
        // keeps the upper bound from falling to -1.
        shownTab = &tabs[std::size_t(std::clamp(examTab, 0, int(tabs.size()) - 1))];
    }
    const WordElaborationAudioItem item =
        elaborationAudioItem(*entry, static_cast<WordElaborationAudioType>(type), index, shownTab);
    if (item.settingVoice)
        playType(item.american, item.british, type, item.index);
    else
        play(item.address, type, item.index, item.speed.value_or(1.0));
}

void WordElaborationPage::playVideo(const QString &videoUrl, const QString &)
{
    if (videoUrl.isEmpty())
        return;
    platform::runAndReport(shared::AppVideoDialog::show(videoUrl),
                           core::logFailureAs(QStringLiteral("WordElaboration.playVideo 失败")));
}

void WordElaborationPage::previewImage(const QString &url)
{
    platform::runAndReport(shared::ImagePreviewDialog::show(url),
                           core::logFailureAs(QStringLiteral("WordElaboration.previewImage 失败")));
}

void WordElaborationPage::toMore(const QString &type)
{
    platform::Container *scope = container();
    if (!scope || bookWordId_ <= 0)
        return;
    router::WordExamDetailsParams params;
    params.bookWordId = bookWordId_;
    params.type = type;
    const QString location = params.toLocation(router::WordExamDetailsParams::path());
    // Only a weak reference is captured, so a router that is gone by then means no navigation;
    // once locked, shown keeps it alive until the push finishes.
    std::weak_ptr<platform::Router> appRouter = scope->read(router::appRouterProvider);
    platform::runAndReport(
        [appRouter, location]() -> QCoro::Task<void> {
            if (auto shown = appRouter.lock())
                co_await shown->push(location);
        },
        core::logFailureAs(QStringLiteral("WordElaboration.toMore 失败")));
}

double WordElaborationPage::viewportHeight() const
{
    return sectionList_ ? sectionList_->height() : 0;
}

QQuickItem *WordElaborationPage::sectionItem(int index) const
{
    if (!sectionList_)
        return nullptr;
    const auto contentItem = sectionList_->property("contentItem").value<QQuickItem *>();
    if (!contentItem)
        return nullptr;
    // Sections are looked for two levels below the content item, among the children of its
    // children.
    for (QQuickItem *child : contentItem->childItems()) {
        for (QQuickItem *item : child->childItems()) {
            // An item without the property yields an invalid QVariant, which toInt would turn into
            // 0 and so mistake for the first section.
            const QVariant section = item->property("sectionIndex");
            if (section.isValid() && section.toInt() == index && item->isVisible())
                return item;
        }
    }
    return nullptr;
}

std::vector<SectionItemPosition> WordElaborationPage::sectionPositions() const
{
    std::vector<SectionItemPosition> positions;
    const double height = viewportHeight();
    if (height <= 0)
        return positions;
    for (int i = 0; i < tabCount_; ++i) {
        QQuickItem *item = sectionItem(i);
        if (!item)
            continue;
        const double top = item->mapToItem(sectionList_, QPointF(0, 0)).y();
        // Mapping to the list gives a y relative to its visible top. In a list 800 high, a section
        // at y -100 with height 300 gets leading -0.125 and trailing 0.25 and is kept as partly
        // visible; one that merely touches an edge from outside is dropped.
        const SectionItemPosition p{i, top / height, (top + item->height()) / height};
        if (p.trailing > 0 && p.leading < 1)
            positions.push_back(p);
    }
    return positions;
}

void WordElaborationPage::positionsChanged()
{
    // During a tapped scroll the sections passing by would otherwise pull the selection away from
    // the tapped tab.
    if (isTabScrolling_ || !tabs_.controller() || viewportHeight() <= 0)
        return;
    const auto top = sectionAtTop(sectionPositions(), viewportHeight(), tabCount_);
    if (top && *top != tabs_.controller()->index())
        tabs_.syncIndex(*top);
}

void WordElaborationPage::tapTab(int index)
{
    if (!tabs_.controller() || !sectionList_)
        return;
    const double height = viewportHeight();
    const auto alignment = sectionScrollAlignment(sectionPositions(), index, tabCount_, height, bottomInset_);
    QQuickItem *item = sectionItem(index);
    if (!alignment || !item)
        return;
    const double contentY = sectionList_->property("contentY").toDouble();
    // Content shorter than the list would make this negative, and std::clamp needs an upper bound
    // that is not below the lower one.
    const double maxY = std::max(0.0, sectionList_->property("contentHeight").toDouble() - height);
    const double itemTop = contentY + item->mapToItem(sectionList_, QPointF(0, 0)).y();
    // With contentY 300, the section 500 below the visible top, alignment 0.1 and height 800, this
    // is 800 - 80 = 720; if maxY is 600, the scroll ends at 600.
    const double target = std::clamp(itemTop - *alignment * height, 0.0, maxY);
    // If a second tap raises the generation from 1 to 2, the first scroll's callback still holds 1
    // and leaves the flag set for the newer scroll.
    const int generation = ++scrollGeneration_;
    setTabScrolling(true);
    // Lets a callback that comes after the page's destruction do nothing.
    const QPointer<WordElaborationPage> self(this);
    scroll_.start(sectionList_, target, [self, generation](bool) {
        if (self && self->scrollGeneration_ == generation)
            self->setTabScrolling(false);
    });
}

void WordElaborationPage::setTabScrolling(bool scrolling)
{
    if (scrolling == isTabScrolling_)
        return;
    isTabScrolling_ = scrolling;
    emit tabScrollingChanged();
}

} // namespace movra::features::wordbook::word_elaboration
