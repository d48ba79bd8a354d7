#pragma once

// What a word-series page object keeps of its route record: the record
// (or that the route gave none that reads), the container (the engine's
// unless one is set) and the subscription to its controller, made again
// whenever the record or the container changes once the view is complete.
//
//   RouteRecordWatch<router::SeriesListParams, SeriesListState> watch_{this, listen, [this] { readState(); }};
//   void setRouteParams(const QVariant &v) { if (watch_.setVariant(v)) emit routeParamsChanged(); }

#include "shared/widgets/qml_async_value.h"

#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "platform/state/subscription.h"

#include <QObject>
#include <QVariant>

#include <functional>
#include <optional>
#include <stdexcept>

namespace movra::features::wordbook::series_of_words {

template<typename Params, typename State>
class RouteRecordWatch
{
public:
    using Value = platform::AsyncValue<State>;
    using Listen = std::function<platform::Subscription<Value>(platform::Container &, const Params &)>;

    // `owner` finds the engine's container; `changed` runs on every new value.
    RouteRecordWatch(const QObject *owner, const char *unreadableText, Listen listen, std::function<void()> changed)
        : owner_(owner), unreadableText_(unreadableText), listen_(std::move(listen)), changed_(std::move(changed))
    {
    }

    // False when nothing changed.
    bool setVariant(const QVariant &value)
    {
        if (value.canConvert<Params>())
            return set(value.value<Params>());
        unreadable_ = true;
        params_.reset();
        restart();
        return true;
    }
    bool set(const Params &params)
    {
        if (params_ == params && !unreadable_)
            return false;
        params_ = params;
        unreadable_ = false;
        restart();
        return true;
    }
    QVariant variant() const { return params_ ? QVariant::fromValue(*params_) : QVariant(); }
    const std::optional<Params> &params() const { return params_; }

    void setContainer(platform::Container *container)
    {
        container_ = container;
        restart();
    }
    platform::Container *container() const { return container_ ? container_ : platform::EngineContainer::of(owner_); }
    void complete()
    {
        complete_ = true;
        if (!subscription_.isActive())
            watch();
    }
    // Watches again (after a retry without a controller).
    void watch()
    {
        subscription_ = {};
        platform::Container *scope = container();
        if (scope && params_)
            subscription_ = listen_(*scope, *params_);
        changed_();
    }

    bool active() const { return subscription_.isActive(); }
    const State *shown() const { return active() ? subscription_.read().valueOrNull() : nullptr; }
    bool hasValue() const { return active() && subscription_.read().hasValue(); }

    // For views: the controller's value; an error for a record that does
    // not read; loading before the view is complete.
    template<typename ToVariant>
    shared::QmlAsyncValue value(ToVariant &&toVariant) const
    {
        if (active())
            return shared::QmlAsyncValue::from(subscription_.read(), std::forward<ToVariant>(toVariant));
        if (!unreadable_)
            return {};
        const auto failure = std::make_exception_ptr(std::invalid_argument(unreadableText_));
        return shared::QmlAsyncValue::from(Value::error(failure), std::forward<ToVariant>(toVariant));
    }

private:
    void restart()
    {
        if (complete_)
            watch();
    }

    const QObject *owner_;
    const char *unreadableText_;
    Listen listen_;
    std::function<void()> changed_;
    platform::Container *container_ = nullptr;
    std::optional<Params> params_;
    bool unreadable_ = false;
    bool complete_ = false;
    platform::Subscription<Value> subscription_;
};

} // namespace movra::features::wordbook::series_of_words
