#include "features/wordbook/candy_rush/candy_rush_page.h"

#include "features/wordbook/candy_rush/candy_rush_audio_session.h"
#include "features/wordbook/candy_rush/candy_rush_controller.h"

#include "platform/state/engine_container.h"

#include "vanto_audio/src/scope/audio_session_host.h"

#include "platform/state/container.h"

#include <utility>

namespace movra::features::wordbook::candy_rush {

namespace {

QVariantMap candyRushSummaryOf(const CandyRushState &state)
{
    return {{QStringLiteral("errorMessage"), state.errorMessage.value_or(QString())},
            {QStringLiteral("complete"), state.isComplete()},
            {QStringLiteral("empty"), state.isEmptySource()}};
}

// Follows a started sound; the session never raises.
QCoro::Task<void> followCandyRushSound(std::shared_ptr<CandyRushAudioSession> sounds,
                                       std::optional<CandyRushAudioEffect> effect)
{
    auto playing = sounds->play(std::move(effect));
    co_await std::move(playing);
}

} // namespace

CandyRushPage::CandyRushPage(QObject *parent) : QObject(parent), audio_(std::make_unique<vanto_audio::AudioSessionHost>())
{
}

CandyRushPage::~CandyRushPage()
{
    subscription_ = {};
    sounds_.reset();
    if (audio_)
        audio_->dispose();
}

QCoro::Task<void> CandyRushPage::push(platform::Router &router, const router::CandyRushParams &params)
{
    auto pushing = params.push(router);
    co_await std::move(pushing);
}

void CandyRushPage::setContainer(platform::Container *container)
{
    container_ = container;
    watch();
}

void CandyRushPage::setQuery(const QVariantMap &query)
{
    if (query_ == query)
        return;
    query_ = query;
    emit queryChanged();
}

void CandyRushPage::setItem(QQuickItem *item)
{
    if (item_ == item)
        return;
    item_ = item;
    audio_->setItem(item);
    emit itemChanged();
}

int CandyRushPage::matchedCount() const
{
    return shown_ ? static_cast<int>(shown_->matchedCount()) : 0;
}

int CandyRushPage::wordsNum() const
{
    return shown_ ? static_cast<int>(shown_->wordsNum) : 0;
}

QString CandyRushPage::timeText() const
{
    return shown_ ? shown_->showTime() : CandyRushState{}.showTime();
}

int CandyRushPage::showCurrentIndex() const
{
    return shown_ ? shown_->showCurrentIndex : 0;
}

platform::Container *CandyRushPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

CandyRushController *CandyRushPage::controller() const
{
    platform::Container *scope = container();
    if (!scope || !params_ || !subscription_.isActive())
        return nullptr;
    return &scope->read(candyRushControllerProvider(*params_).notifier());
}

void CandyRushPage::componentComplete()
{
    platform::QueryParameters query;
    for (auto it = query_.cbegin(); it != query_.cend(); ++it)
        query.insert(it.key(), it.value().toString());
    try {
        params_ = router::CandyRushParams::fromQuery(query);
    } catch (const std::exception &) {
        // The route read the same query before it made the page.
        params_.reset();
    }
    watch();
}

void CandyRushPage::watch()
{
    subscription_ = {};
    platform::Container *scope = container();
    if (!scope || !params_)
        return;
    subscription_ = scope->listen(candyRushControllerProvider(*params_),
                                  [this](const platform::AsyncValue<CandyRushState> &) { readState(); });
    readState();
}

void CandyRushPage::readState()
{
    if (!subscription_.isActive())
        return;
    const auto &value = subscription_.read();
    const auto nextState = shared::QmlAsyncValue::from(value, candyRushSummaryOf);
    const CandyRushState *data = value.valueOrNull();
    const std::optional<CandyRushState> before = shown_;
    shown_ = data ? std::optional(*data) : std::nullopt;
    english_.setRows(data ? candyRushCardRows(*data, true) : std::vector<CandyRushCardRow>{});
    chinese_.setRows(data ? candyRushCardRows(*data, false) : std::vector<CandyRushCardRow>{});
    if (!(nextState == state_)) {
        state_ = nextState;
        emit stateChanged();
    }
    const auto changed = [&](auto field) { return !before || !shown_ ? before.has_value() != shown_.has_value()
                                                                     : field(*before) != field(*shown_); };
    if (changed([](const CandyRushState &s) { return std::pair(s.matchedCount(), s.wordsNum); }))
        emit progressChanged();
    if (changed([](const CandyRushState &s) { return s.startTime; }))
        emit timeChanged();
    if (changed([](const CandyRushState &s) { return s.showCurrentIndex; }))
        emit modeChanged();
}

void CandyRushPage::tapEnglish(int index)
{
    CandyRushController *game = controller();
    if (!game || !shown_ || index < 0 || static_cast<std::size_t>(index) >= shown_->wordsCrushNameList.size())
        return;
    const WordsCrushResultBean card = shown_->wordsCrushNameList[static_cast<std::size_t>(index)];
    play(game->enItemClick(card));
}

void CandyRushPage::tapChinese(int index)
{
    CandyRushController *game = controller();
    if (!game || !shown_ || index < 0 || static_cast<std::size_t>(index) >= shown_->wordsTranslationList.size())
        return;
    const WordsCrushResultBean card = shown_->wordsTranslationList[static_cast<std::size_t>(index)];
    play(game->chItemClick(card));
}

void CandyRushPage::changeSection(int index)
{
    if (CandyRushController *game = controller())
        game->sectionChange(index);
}

void CandyRushPage::retry()
{
    if (CandyRushController *game = controller())
        game->refresh();
}

void CandyRushPage::play(std::optional<CandyRushAudioEffect> effect)
{
    if (!effect || audio_->isDisposed())
        return;
    if (!sounds_) {
        try {
            sounds_ = std::make_shared<CandyRushAudioSession>(audio_->audioSession());
        } catch (const std::exception &) {
            return;
        }
    }
    followCandyRushSound(sounds_, std::move(effect));
}

} // namespace movra::features::wordbook::candy_rush

#include "moc_candy_rush_page.cpp"
