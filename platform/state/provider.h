#pragma once

// State providers: the one header feature code includes.
//
// A provider is declared once, as an inline global in a header (or a static
// in a source file), and identified by its address. A Container holds the
// state: the application's root container, or one a test makes. Everything
// runs on the UI thread.
//
//   #include "platform/state/provider.h"
//   using namespace movra::platform;
//
//   // A plain provider: a value computed from a Ref. ref.watch() makes it a
//   // dependent: it is recomputed when the watched state changes (a state
//   // equal to the old one, by ==, is no change).
//   inline const Provider<std::optional<QString>> currentAccountProvider{[](Ref &ref) {
//       const AuthState &auth = ref.watch(authProvider);
//       return auth.isLoggedIn ? std::optional(auth.domainId.value_or(QString())) : std::nullopt;
//   }};
//
//   // A future provider: a coroutine; its state is AsyncValue<T>. With
//   // autoDispose the state goes when the last listener leaves. Captures of
//   // the lambda live with the provider; the Ref& stays valid while the
//   // coroutine runs, but using it after the provider was rebuilt throws.
//   inline const FutureProvider<BookUnitInfoBean> bookUnitsProvider{
//       [](Ref &ref) -> QCoro::Task<BookUnitInfoBean> {
//           ref.watch(currentAccountProvider);          // rebuilt on account switch
//           auto repository = ref.read(wordbookRepositoryProvider);
//           co_return co_await repository->bookUnits();
//       },
//       {.autoDispose = true, .name = "bookUnitsProvider"}};
//
//   // A family: one provider (and one state) per argument.
//   inline const FutureProviderFamily<WordDetailBean, int> wordDetailProvider{
//       [](Ref &ref, const int &wordId) -> QCoro::Task<WordDetailBean> {
//           co_return co_await ref.read(wordRepositoryProvider)->detail(wordId);
//       },
//       {.autoDispose = true}};
//   //   ... ref.watch(wordDetailProvider(42)) gives an AsyncValue<WordDetailBean>;
//   //   co_await ref.watchFuture(wordDetailProvider(42)) gives the bean.
//
//   // A notifier: a state and the methods that replace it.
//   class CounterNotifier : public Notifier<int>
//   {
//   public:
//       int build(Ref &) override { return 0; }
//       void increment() { setState(state() + 1); }
//   };
//   inline const NotifierProvider<CounterNotifier> counterProvider;
//   //   container.read(counterProvider.notifier()).increment();
//
//   // An async notifier whose methods wait. A new notifier is made on every
//   // build; retain() keeps the object alive across co_await, and
//   // isActive() (or mounted()) after each wait says whether it still counts.
//   class LoginController : public AsyncNotifier<LoginState>
//   {
//   public:
//       QCoro::Task<LoginState> build() override { co_return LoginState{}; }
//       QCoro::Task<void> sendCode(QString phone)
//       {
//           auto self = retain();
//           const auto token = gate_.begin();
//           auto sent = co_await ref().read(accountRepositoryProvider)->sendCode(phone);
//           if (!isActive(gate_, token))
//               co_return; // rebuilt, disposed or superseded: drop it
//           setState(AsyncValue<LoginState>::data(state().value().withCodeSent(sent)));
//       }
//   private:
//       RequestGate gate_;
//   };
//   inline const AsyncNotifierProvider<LoginController> loginControllerProvider{{.autoDispose = true}};
//
//   // A QObject controller keeps a subscription as a member and re-emits:
//   subscription_ = container.listen(counterProvider, [this](const int &previous, const int &next) {
//       emit valueChanged();
//   });
//
//   // Tests (and the root scope) replace providers and set the retry policy:
//   Container container({.overrides = {
//                            accountRepositoryProvider.overrideWithValue(fakeRepository),
//                            wordDetailProvider.overrideWith(
//                                [](Ref &, const int &id) -> QCoro::Task<WordDetailBean> { co_return fakeWord(id); }),
//                            counterProvider.overrideWith([] { return std::make_unique<FakeCounter>(); }),
//                        },
//                        .retry = RetryPolicy::exponential(3)});

#include "platform/state/container.h"

#include "platform/state/built_provider.h"
#include "platform/state/state_element.h"

#include <functional>
#include <optional>

namespace movra::platform {

namespace detail {

template<typename T>
class ValueElement final : public StateElement<T>
{
public:
    using Builder = std::function<T(Ref &)>;

    ValueElement(Container &container, const ProviderBase &provider, std::shared_ptr<const Builder> builder)
        : StateElement<T>(container, provider), builder_(std::move(builder))
    {}

protected:
    void build(Ref &ref, BuildReason) override
    {
        try {
            next_.emplace((*builder_)(ref));
        } catch (...) {
            error_ = std::current_exception();
        }
    }

    void commit(BuildReason) override
    {
        if (error_) {
            this->setBuildError(std::exchange(error_, nullptr));
            return;
        }
        T value = std::move(*next_);
        next_.reset();
        this->setState(std::move(value));
    }

private:
    std::shared_ptr<const Builder> builder_;
    std::optional<T> next_;
    std::exception_ptr error_;
};

} // namespace detail

// A value computed from a Ref: services, derived values, handlers.
template<typename T>
class Provider : public detail::BuiltProvider<ProviderOf<T>, std::function<T(Ref &)>>
{
    using Base = detail::BuiltProvider<ProviderOf<T>, std::function<T(Ref &)>>;

public:
    using Builder = typename Base::Builder;
    template<typename Arg>
    using FamilyBuilder = std::function<T(Ref &, const Arg &)>;

    explicit Provider(Builder builder, ProviderOptions options = {}) : Base(std::move(builder), options) {}
    Provider(detail::FamilyMemberTag tag, std::shared_ptr<const Builder> builder, ProviderOptions options,
             const FamilyBase *family, typename Base::Rebind rebind)
        : Base(tag, std::move(builder), options, family, std::move(rebind))
    {}

    Override overrideWith(Builder builder) const { return this->makeOverride(std::move(builder)); }
    Override overrideWithValue(T value) const
    {
        return overrideWith([value](Ref &) { return value; });
    }

    template<typename Arg>
    static Builder bind(std::shared_ptr<const FamilyBuilder<Arg>> builder, Arg arg)
    {
        return [builder, arg](Ref &ref) { return (*builder)(ref, arg); };
    }

protected:
    std::shared_ptr<detail::ElementBase> createElement(Container &container,
                                                       const Override *replacement) const override
    {
        return std::make_shared<detail::ValueElement<T>>(container, *this, this->builderFor(replacement));
    }
};

} // namespace movra::platform

#include "platform/state/async_notifier_provider.h"
#include "platform/state/family.h"
#include "platform/state/future_provider.h"
#include "platform/state/notifier_provider.h"

namespace movra::platform {

template<typename T, typename Arg>
using ProviderFamily = Family<Provider<T>, Arg>;
template<typename T, typename Arg>
using FutureProviderFamily = Family<FutureProvider<T>, Arg>;
template<typename N, typename Arg>
using NotifierProviderFamily = Family<NotifierProvider<N>, Arg>;
template<typename N, typename Arg>
using AsyncNotifierProviderFamily = Family<AsyncNotifierProvider<N>, Arg>;

} // namespace movra::platform
