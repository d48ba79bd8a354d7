#pragma once

// An asynchronous notifier whose build and retry run the same load: a
// refresh shows the loading state, then the load's data or its error.

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <exception>
#include <utility>

namespace movra::features::wordbook::deep_review {

template<typename T>
class ReloadingNotifier : public platform::AsyncNotifier<T>
{
public:
    QCoro::Task<T> build() override { return load(); }

    // The error view's retry.
    QCoro::Task<void> refresh()
    {
        auto self = this->retain();
        if (!this->mounted())
            co_return;
        this->setState(platform::AsyncValue<T>::loading());
        try {
            auto loading = load();
            auto loaded = co_await std::move(loading);
            if (this->mounted())
                this->setState(platform::AsyncValue<T>::data(std::move(loaded)));
        } catch (...) {
            if (this->mounted())
                this->setState(platform::AsyncValue<T>::error(std::current_exception()));
        }
    }

protected:
    virtual QCoro::Task<T> load() = 0;
};

} // namespace movra::features::wordbook::deep_review
