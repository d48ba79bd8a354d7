/*
 * Checks the exchange from the tests before the popup, through the popup model's payment, to the
 * success popup and customer service, without opening a window. A replaced dialog presenter
 * records what would be shown and replies at once with the answer the test has set, while payments
 * wait on a deferred that the test resolves or fails. The results are read from the recorded
 * dialogs, the pending toasts, the payments asked for and the model's finished signal. The
 * presenter and the toasts are static, so the fixture sets them up before each test and clears
 * them afterwards.
 */
#include "features/store/presentation/exchange_goods_controller.h"
#include "features/store/presentation/exchange_goods_popup.h"
#include "features/store/presentation/goods_exchange_flow.h"
#include "features/store/presentation/redemption_successful_popup.h"
#include "features/store/presentation/store_qml.h"

#include "features/common/data/customer_service_launcher.h"
#include "features/store/data/repositories/store_repository.h"

#include "core/network/network_error_texts.h"
#include "core/storage/app_storage.h"
#include "core/network/response_error.h"
#include "core/toast/app_toast.h"
#include "platform/channels/local_messenger.h"
#include "platform/channels/method_channel.h"
#include "platform/http/http_error.h"
#include "platform/json/json.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/dialogs/contact_service_popup.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/await_task.h"
#include "tests/support/switchable_auth.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace movra::features::store {
namespace {

using platform::Json;
using test::await;

// Payments wait for the test: each call takes the next pending answer.
class HeldPaymentRepository : public StoreRepository
{
public:
    HeldPaymentRepository() : StoreRepository(nullptr) {}

    QCoro::Task<core::ResponseBase> userPayGoods(qint64 goodsId) override
    {
        // Recorded before the first suspension. A QCoro task runs at once up to that point, so a
        // test can read the list straight after confirm().
        paid.push_back(goodsId);
        // The copy shares its state with the member, so resolving the member wakes this call. It
        // also lets a test put a fresh deferred into the member without cutting off a payment that
        // is still waiting.
        const test::Deferred<int> answer = pending;
        // A failed answer is thrown from here, so the caller sees the test's exception in place of
        // the code 200 reply. The resolved number itself is not used.
        co_await answer.wait();
        co_return core::ResponseBase{.code = 200};
    }

    std::vector<qint64> paid;
    test::Deferred<int> pending;
};

// One request to the presenter, with the view reduced to its file name so that checks do not
// depend on where the QML is stored.
struct ShownDialog
{
    QString file;
    QVariantMap properties;
    bool barrierDismissible = true;
};

class GoodsExchangeFlowTest : public ::testing::Test
{
protected:
    GoodsExchangeFlowTest()
    {
        core::AppToast::resetForTests();
        shared::AppDialogs::setPresenterForTests(
            [this](QUrl url, QVariantMap properties, shared::DialogOptions options)
                -> QCoro::Task<std::optional<QVariant>> {
                shown.push_back({url.fileName(), properties, options.barrierDismissible});
                // The answer is read when the dialog is presented, so a test must set it before
                // starting the flow. Replying at once amounts to a dialog that closes immediately.
                co_return answer;
            });
        // Signed in by default, so a test that does not deal with login gets past that check.
        test::switchableAuthOf(*container).become(QStringLiteral("d1"));
        // Must come before popupModel(), whose QML text imports the module registered here.
        registerStoreQml(engine, *container);
    }
    ~GoodsExchangeFlowTest() override
    {
        // The presenter's lambda holds this fixture's pointer, which would dangle in static state
        // once the fixture is destroyed.
        shared::AppDialogs::setPresenterForTests({});
        core::AppToast::resetForTests();
    }

    static StoreGoodsBean goods(const char *json) { return StoreGoodsBean::fromJson(Json::parse(json)); }

    // Copies the texts in queue order, so comparing with a one-element list also proves that no
    // second toast was raised.
    std::vector<QString> toasts() const
    {
        std::vector<QString> texts;
        for (const auto &request : core::AppToast::pending())
            texts.push_back(request.message);
        return texts;
    }

    // The popup's model as the view makes it, in this test's container.
    std::unique_ptr<ExchangeGoodsPopupModel> popupModel(qint64 goodsId, int kind)
    {
        QQmlComponent component(&engine);
        // The ids are written into the QML text, so a call with goods 7 yields a component that
        // declares goodsId: 7. The properties are thus set during creation, as they would be in a
        // view.
        component.setData(QStringLiteral("import Movra.Features.Store\nExchangeGoodsPopupModel { goodsId: %1; "
                                         "exchangeKind: %2 }")
                              .arg(goodsId)
                              .arg(kind)
                              .toUtf8(),
                          QUrl());
        // The created object has no parent and belongs to the caller, hence the unique pointer. If
        // the QML does not compile, create() gives null, the check prints the component's error
        // and the caller receives an empty pointer.
        auto *model = qobject_cast<ExchangeGoodsPopupModel *>(component.create());
        EXPECT_NE(model, nullptr) << component.errorString().toStdString();
        return std::unique_ptr<ExchangeGoodsPopupModel>(model);
    }

    std::shared_ptr<HeldPaymentRepository> repository = std::make_shared<HeldPaymentRepository>();
    // Member order matters twice. The repository is declared earlier because this initialiser uses
    // it, and the engine later, so it is destroyed first, while the container its types were
    // registered with still exists.
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(platform::ContainerOptions{
        .overrides = {test::switchableAuth(), storeRepositoryProvider.overrideWithValue(
                                                  std::static_pointer_cast<StoreRepository>(repository))}});
    QQmlEngine engine;
    std::vector<ShownDialog> shown;
    // Empty stands for a dialog closed without a choice.
    std::optional<QVariant> answer;
};

TEST_F(GoodsExchangeFlowTest, TheChecksComeInOrderAndTheFirstThatAppliesEndsIt)
{
    // Several rows meet more than one condition, which is what proves the order. The logged out
    // row is also owned, yet asks for login; the row without a sell type also lacks a goods id,
    // yet reports sold out. With sellStatus 1, sellType 5 means owned and 1 means sold out. Rows
    // that end before the popup leave the price fields at zero or null, and these are not read.
    const struct
    {
        const char *name;
        bool loggedIn;
        const char *goods;
        const char *toast;  // none: no toast
        const char *dialog; // none: no dialog
        double price;
        // The text drops a needless fraction: 12.5 stays 12.5, 30.0 becomes 30, and a missing
        // price reads 0.
        const char *priceText;
        int kind;
        const char *tip;
    } cases[] = {
        {"logged out", false, R"({"goodsId": 1, "sellStatus": 1, "sellType": 5})", nullptr, "ConfirmPopupDialog.qml"},
        {"owned", true, R"({"goodsId": 1, "sellStatus": 1, "sellType": 5, "goodsType": 1})", "已拥有，不可重复购买！",
         nullptr},
        {"sold out daily", true, R"({"goodsId": 1, "sellStatus": 1, "sellType": 1})", "该道具已售空，请选择其他道具",
         nullptr},
        {"sold out without a sell type", true, R"({"sellStatus": 1})", "该道具已售空，请选择其他道具", nullptr},
        {"no goods id", true, R"({"sellStatus": 0, "goodsPrice": 5})", "商品信息异常，请稍后重试", nullptr},
        {"physical with its tip", true, R"({"goodsId": 4, "goodsType": 1, "goodsPrice": 12.5})", nullptr,
         "ExchangeGoodsPopup.qml", 12.5, "12.5", 1, "实物兑换需要添加客服微信"},
        {"virtual without a price, owned but on sale", true,
         R"({"goodsId": 5, "goodsType": 2, "haveStatus": 1, "sellStatus": 0, "sellType": 5})", nullptr,
         "ExchangeGoodsPopup.qml", 0, "0", 2, ""},
        {"no type, whole price", true, R"({"goodsId": 6, "goodsPrice": 30.0})", nullptr, "ExchangeGoodsPopup.qml", 30,
         "30", 2, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        core::AppToast::resetForTests();
        // An empty optional signs the user out; the state is set anew for each row, so the first
        // row does not affect the others.
        test::switchableAuthOf(*container).become(c.loggedIn ? std::optional(QStringLiteral("d1")) : std::nullopt);
        QObject view;

        // The presenter's answer stays empty in this test, so each row returns no action, even
        // when the popup was shown. The toasts and the recorded dialogs tell the rows apart.
        EXPECT_EQ(await(GoodsExchangeFlow::exchange(&view, *container, goods(c.goods))), std::nullopt);

        EXPECT_EQ(toasts(), c.toast ? std::vector{QString::fromUtf8(c.toast)} : std::vector<QString>{});
        ASSERT_EQ(shown.size(), c.dialog ? 1u : 0u);
        if (!c.dialog)
            continue;
        EXPECT_EQ(shown[0].file, QLatin1String(c.dialog));
        // The login prompt is a different dialog and has none of the properties checked below.
        if (shown[0].file != QLatin1String("ExchangeGoodsPopup.qml"))
            continue;
        EXPECT_TRUE(shown[0].barrierDismissible);
        EXPECT_EQ(shown[0].properties.value("price").toDouble(), c.price);
        EXPECT_EQ(shown[0].properties.value("priceText").toString(), QLatin1String(c.priceText));
        EXPECT_EQ(shown[0].properties.value("exchangeKind").toInt(), c.kind);
        EXPECT_EQ(shown[0].properties.value("tip").toString(), QString::fromUtf8(c.tip));
    }
    // The flow itself does not pay, not even in the rows that reach the popup; paying is left to
    // the popup's model.
    EXPECT_TRUE(repository->paid.empty());
}

TEST_F(GoodsExchangeFlowTest, ThePopupsAnswerBecomesTheAction)
{
    // The popup replies with a string, which is mapped to an action. A value that is neither of
    // the two words, here a bool, counts as closing without an action.
    const struct
    {
        std::optional<QVariant> answer;
        std::optional<ExchangeGoodsAction> action;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {QVariant(QStringLiteral("physical")), ExchangeGoodsAction::physical},
        {QVariant(QStringLiteral("paid")), ExchangeGoodsAction::paid},
        {QVariant(true), std::nullopt},
    };
    for (const auto &c : cases) {
        answer = c.answer;
        QObject view;
        // The goods carry just an id: without a sellStatus they count as on sale, so the flow
        // reaches the popup in each row.
        EXPECT_EQ(await(GoodsExchangeFlow::exchange(&view, *container, goods(R"({"goodsId": 9})"))), c.action);
    }
}

TEST_F(GoodsExchangeFlowTest, ADoubleConfirmSendsOnePaymentAndClosesOnceItIsTaken)
{
    auto model = popupModel(7, kVirtualExchange);
    ASSERT_TRUE(model);
    std::vector<QString> finished;
    QObject::connect(model.get(), &ExchangeGoodsPopupModel::finished, [&](const QString &action) {
        finished.push_back(action);
    });

    // Returns as soon as the payment is waiting, so the second call arrives in the middle of the
    // first one.
    model->confirm();
    model->confirm();
    EXPECT_TRUE(model->paying());
    EXPECT_EQ(repository->paid, std::vector<qint64>{7});
    // Another popup of the same item shares the guard.
    auto second = popupModel(7, kVirtualExchange);
    EXPECT_TRUE(second->paying());
    second->confirm();
    EXPECT_EQ(repository->paid.size(), 1u);
    EXPECT_TRUE(finished.empty());

    // Resumes the waiting payment within this call, so the checks below need no event loop.
    repository->pending.resolve(0);
    EXPECT_FALSE(model->paying());
    EXPECT_EQ(finished, std::vector{QStringLiteral("paid")});
    EXPECT_TRUE(toasts().empty());
}

TEST_F(GoodsExchangeFlowTest, APhysicalConfirmClosesAtOnceWithoutPaying)
{
    auto model = popupModel(3, kPhysicalExchange);
    std::vector<QString> finished;
    QObject::connect(model.get(), &ExchangeGoodsPopupModel::finished, [&](const QString &action) {
        finished.push_back(action);
    });
    // The signal is raised inside confirm(), so it can be checked on the next line without
    // settling the deferred.
    model->confirm();
    EXPECT_EQ(finished, std::vector{QStringLiteral("physical")});
    EXPECT_TRUE(repository->paid.empty());
    EXPECT_FALSE(model->paying());
}

TEST_F(GoodsExchangeFlowTest, ARefusedOrFailedPaymentToastsAndLetsThePupilTryAgain)
{
    platform::HttpError notified(platform::HttpErrorKind::connectionError, platform::HttpRequest{},
                                 QStringLiteral("refused"));
    // The mark says that a toast for this error was already shown. A payment still raises its own
    // fallback text for it, unlike the customer service lookup further down, which stays silent.
    core::markNetworkErrorNotified(notified);
    // A reply's own msg is shown when it has one. An empty msg, a transport error and any other
    // exception in the table lead to the same general text.
    const struct
    {
        const char *name;
        std::exception_ptr error;
        const char *toast;
    } cases[] = {
        {"refused with a msg", std::make_exception_ptr(core::ResponseError(core::ResponseBase{500, "金币不足"})),
         "金币不足"},
        {"refused without a msg", std::make_exception_ptr(core::ResponseError(core::ResponseBase{500, ""})),
         "兑换失败，请重试"},
        {"a transport error already toasted", std::make_exception_ptr(notified), "兑换失败，请重试"},
        {"a malformed reply", std::make_exception_ptr(std::runtime_error("bad json")), "兑换失败，请重试"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        repository->paid.clear();
        // The previous row has settled its deferred, so this row needs a new one to hold its
        // payment.
        repository->pending = {};
        auto model = popupModel(8, kVirtualExchange);
        bool finished = false;
        QObject::connect(model.get(), &ExchangeGoodsPopupModel::finished, [&] { finished = true; });

        model->confirm();
        repository->pending.fail(c.error);

        EXPECT_EQ(toasts(), std::vector{QString::fromUtf8(c.toast)});
        EXPECT_FALSE(finished);
        EXPECT_FALSE(model->paying());
        // Replaced before the retry, which would otherwise wait on the deferred that has already
        // failed.
        repository->pending = {};
        model->confirm();
        // Two recorded payments show that the failure released the guard; had it stayed set, the
        // second confirm() would have been ignored and the count would be 1.
        EXPECT_EQ(repository->paid.size(), 2u);
        repository->pending.resolve(0);
        EXPECT_TRUE(finished);
    }
}

TEST_F(GoodsExchangeFlowTest, AResultAfterThePopupWentShowsNothing)
{
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "paid");
        core::AppToast::resetForTests();
        repository->pending = {};
        auto model = popupModel(11, kVirtualExchange);
        bool finished = false;
        QObject::connect(model.get(), &ExchangeGoodsPopupModel::finished, [&] { finished = true; });
        model->confirm();
        // Destroying the model while its payment is waiting stands for a popup that goes away
        // early. The payment itself carries on and is settled below.
        model.reset();

        if (refused)
            repository->pending.fail(std::make_exception_ptr(core::ResponseError(core::ResponseBase{500, "金币不足"})));
        else
            repository->pending.resolve(0);

        // With the model alive, the paid pass would set this flag and the refused pass would raise
        // a toast, as the tests above show, so silence here comes from the model being gone.
        EXPECT_FALSE(finished);
        EXPECT_TRUE(toasts().empty());
        // The next popup of the item starts free.
        EXPECT_FALSE(popupModel(11, kVirtualExchange)->paying());
    }
}

TEST_F(GoodsExchangeFlowTest, TheDetailsLinkRunsItsCallbackOnlyAfterTheSuccessPopupClosed)
{
    // The callback depends on the popup's answer: the details link replies with a word and runs
    // it, while closing without an answer does not.
    const struct
    {
        std::optional<QVariant> answer;
        bool runs;
    } cases[] = {
        {QVariant(QStringLiteral("details")), true},
        {std::nullopt, false},
    };
    for (const auto &c : cases) {
        shown.clear();
        answer = c.answer;
        int runs = 0;
        await(RedemptionSuccessfulPopup::show([&] {
            // By now the presenter has answered: the popup is closed.
            EXPECT_EQ(shown.size(), 1u);
            ++runs;
        }));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].file, QStringLiteral("RedemptionSuccessfulPopup.qml"));
        EXPECT_EQ(runs, c.runs ? 1 : 0);
    }
}

// The messaging SDK's channel, answering as told.
struct FakeSdk
{
    // With notLaunched the app still counts as installed and just the launch is declined, whereas
    // fails answers every call with an error, including the question whether it is installed.
    enum class Answer { launched, notLaunched, fails };

    platform::LocalMessenger messenger;
    // Built on the messenger, which must therefore be declared before it.
    platform::MethodChannel channel{messenger, shared::WeChatService::kChannel};
    Answer answer = Answer::launched;
    std::vector<platform::MethodCall> calls;

    FakeSdk()
    {
        // The handler keeps this object's address, so a FakeSdk has to stay where it was created.
        channel.setMethodCallHandler([this](const platform::MethodCall &call, platform::MethodReply reply) {
            calls.push_back(call);
            if (answer == Answer::fails)
                reply.error("broken", "no channel");
            else if (call.method == "isWeChatInstalled")
                reply.success(Json(true));
            else
                reply.success(Json(answer == Answer::launched));
        });
    }
};

TEST_F(GoodsExchangeFlowTest, TheMiniProgramOpensOnlyWithCompleteDataAndAFailureCountsAsNotLaunched)
{
    // The field tried says whether any call reached the SDK. The first three rows lack the mini
    // program, its page path or its app id, and must end before the first call.
    const struct
    {
        const char *name;
        const char *data;
        FakeSdk::Answer answer;
        bool launched;
        bool tried;
    } cases[] = {
        {"no mini program", R"({"kfCode": "https://qr/1.png"})", FakeSdk::Answer::launched, false, false},
        {"an empty page path", R"({"kfCode": "https://qr/1.png", "minAppDto": {"appId": "gh_1", "pagePath": ""}})",
         FakeSdk::Answer::launched, false, false},
        {"no app id", R"({"kfCode": "https://qr/1.png", "minAppDto": {"pagePath": "pages/kf"}})",
         FakeSdk::Answer::launched, false, false},
        {"launched", R"({"kfCode": "https://qr/1.png", "minAppDto": {"appId": "gh_1", "pagePath": "pages/kf"}})",
         FakeSdk::Answer::launched, true, true},
        {"not launched", R"({"kfCode": "https://qr/1.png", "minAppDto": {"appId": "gh_1", "pagePath": "pages/kf"}})",
         FakeSdk::Answer::notLaunched, false, true},
        {"the launch throws", R"({"kfCode": "https://qr/1.png", "minAppDto": {"appId": "gh_1", "pagePath": "pages/kf"}})",
         FakeSdk::Answer::fails, false, true},
    };
    QTemporaryDir dir;
    core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
    // This value ends up as domainId=D1 in the page path checked below, so it has to be stored
    // before a launch.
    core::AppStorage::setString(QStringLiteral("domain_key"), QStringLiteral("D1"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new SDK for each row, so the recorded calls belong to that row alone.
        FakeSdk sdk;
        sdk.answer = c.answer;
        common::CustomerServiceLauncher launcher(std::make_shared<shared::WeChatService>(&sdk.messenger));

        auto opening = openPhysicalGoodsCustomerService(GoodsVtCodeBean::fromJson(Json::parse(c.data)), launcher);
        const CustomerServiceResult result = await(std::move(opening));

        EXPECT_EQ(result.launched, c.launched);
        // The QR address comes back whether or not the launch worked, so the caller can still show
        // it in a popup.
        EXPECT_EQ(result.qrUrl, QStringLiteral("https://qr/1.png"));
        EXPECT_EQ(!sdk.calls.empty(), c.tried);
        // When every call fails, the last one recorded need not be the launch, so its arguments
        // are checked just for the rows that were answered.
        if (c.answer != FakeSdk::Answer::fails && c.tried) {
            ASSERT_EQ(sdk.calls.back().method, "launchMiniProgram");
            // The QR address travels URI-encoded.
            EXPECT_EQ(sdk.calls.back().arguments["path"], "pages/kf?kfImage=https%3A%2F%2Fqr%2F1.png&domainId=D1");
            EXPECT_EQ(sdk.calls.back().arguments["username"], "gh_1");
        }
    }
    core::AppStorage::resetForTests();
}

TEST_F(GoodsExchangeFlowTest, ThePhysicalCustomerServiceShowsTheQrPopupOrTheLookupsFailure)
{
    platform::HttpError notified(platform::HttpErrorKind::connectionError, platform::HttpRequest{},
                                 QStringLiteral("refused"));
    core::markNetworkErrorNotified(notified);
    // The rows cover the three ways out: launched shows nothing, not launched opens the QR popup,
    // and a failed lookup raises a toast unless the error was already announced.
    const struct
    {
        const char *name;
        std::optional<CustomerServiceResult> result; // none: the lookup fails with `error`
        std::exception_ptr error;
        // Null and empty differ here: an empty text expects the popup to open without a code,
        // while null expects no popup.
        const char *qrShown; // none: no popup
        const char *toast;
    } cases[] = {
        {"launched", CustomerServiceResult{true, QStringLiteral("q")}, nullptr, nullptr, nullptr},
        {"not launched", CustomerServiceResult{false, QStringLiteral("https://qr/1.png")}, nullptr,
         "https://qr/1.png", nullptr},
        {"not launched without a QR", CustomerServiceResult{false, std::nullopt}, nullptr, "", nullptr},
        {"the lookup refused", std::nullopt,
         std::make_exception_ptr(core::ResponseError(core::ResponseBase{500, "暂无客服"})), nullptr, "暂无客服"},
        {"a reply of the wrong kind", std::nullopt, std::make_exception_ptr(std::runtime_error("not an object")),
         nullptr, "加载失败"},
        {"a transport error already toasted", std::nullopt, std::make_exception_ptr(notified), nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        core::AppToast::resetForTests();
        QObject view;
        await(GoodsExchangeFlow::launchPhysicalGoodsCustomer(&view, [&]() -> QCoro::Task<CustomerServiceResult> {
            // Thrown inside the coroutine, so the flow meets it when it awaits the lookup, just as
            // it would a failed request.
            if (!c.result)
                std::rethrow_exception(c.error);
            co_return *c.result;
        }));

        EXPECT_EQ(toasts(), c.toast ? std::vector{QString::fromUtf8(c.toast)} : std::vector<QString>{});
        ASSERT_EQ(shown.size(), c.qrShown ? 1u : 0u);
        if (!c.qrShown)
            continue;
        EXPECT_EQ(shown[0].file, shared::ContactServicePopup::viewUrl().fileName());
        EXPECT_EQ(shown[0].properties.value("qrUrl").toString(), QString::fromUtf8(c.qrShown));
        EXPECT_EQ(shown[0].properties.value("title").toString(), QStringLiteral("添加客服兑换实物商品"));
        // The popup gets this message for the case without a code, but it is passed along with a
        // valid address too.
        EXPECT_EQ(shown[0].properties.value("emptyQrMessage").toString(), QStringLiteral("客户端未安装微信"));
    }
}

TEST_F(GoodsExchangeFlowTest, NothingIsShownOnceTheViewWent)
{
    // Covers both endings of the lookup, since a result would lead to a popup and a failure to a
    // toast.
    for (const bool fails : {false, true}) {
        shown.clear();
        core::AppToast::resetForTests();
        auto view = std::make_unique<QObject>();
        test::Deferred<int> lookup;
        auto running = GoodsExchangeFlow::launchPhysicalGoodsCustomer(
            view.get(), [&]() -> QCoro::Task<CustomerServiceResult> {
                co_await lookup.wait();
                // Not launched but with an address: with a living view this result would open the
                // QR popup, so an empty list below is a real finding.
                co_return CustomerServiceResult{false, QStringLiteral("q")};
            });
        // The view is destroyed while the lookup is still waiting, so the flow has to notice its
        // absence after resuming and before it shows anything.
        view.reset();
        if (fails)
            lookup.fail(std::make_exception_ptr(std::runtime_error("late")));
        else
            lookup.resolve(0);
        // Awaited after the lookup has been settled; the other way round, the flow would be
        // waiting for an answer that could not come.
        await(std::move(running));
        EXPECT_TRUE(shown.empty());
        EXPECT_TRUE(toasts().empty());
    }
}

} // namespace
} // namespace movra::features::store
