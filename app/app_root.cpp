/*
 * Builds the application's root object and ties its parts to the engine. attach constructs the
 * root, lets build register the QML modules and create the root item, then starts the controller.
 * Control comes back here through callbacks: the splash report, the readiness change that makes
 * the update host, and showShell, which puts the router into the page. Window size changes run
 * through windowChanged, which feeds layout mode, sizing and orientation. Nearly all of these
 * parts use the container, so it is made before them and released after them.
 */
#include "app/app_root.h"

#include "app/app_qml.h"
#include "app/app_update_host.h"
#include "app/error_hooks.h"
#include "app/frame_scheduler.h"
#include "shared/widgets/loading_overlay.h"
#include "app/log_viewer_page.h"
#include "app/movra_app_controller.h"
#include "app/native_splash.h"
#include "app/render_warmup.h"
#include "app/startup_links.h"
#include "app/startup_probe.h"
#include "app/startup_warmup.h"

#include "core/auth/auth_session.h"
#include "core/layout/device_orientation.h"
#include "core/layout/window_insets.h"
#include "core/layout/window_layout.h"
#include "core/logger/app_log.h"
#include "core/logger/app_log_collector.h"
#include "core/network/api/api_client_setup.h"
#include "core/outside_address/outside_url_interceptor.h"
#include "core/settings/app_settings_storage.h"
#include "core/settings/show_big_words_controller.h"
#include "core/sizing/screen_size_adapter.h"
#include "core/theme/app_fonts.h"
#include "core/theme/qml_theme.h"
#include "core/toast/app_toast_host.h"
#include "core/user/user_storage_credentials.h"
#include "core/web/external_url_launcher.h"
#include "core/web/qml_web_view_runtime.h"
#include "features/common/common_qml.h"
#include "features/account/deletion/deletion_qml.h"
#include "features/account/login/login_qml.h"
#include "features/account/switcher/switcher_qml.h"
#include "features/wordbook/home/wordbook_home_qml.h"
#include "features/wordbook/word_kit/presentation/widgets/wordbook_presentation_qml.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_page_qml.h"
#include "features/wordbook/word_kit/data/word_learning_progress_flushes.h"
#include "features/wordbook/book_contents/book_contents_qml.h"
#include "features/wordbook/select_history_textbook/select_history_textbook_qml.h"
#include "features/wordbook/select_textbook/select_textbook_qml.h"
#include "features/wordbook/textbook_recognition_result/textbook_recognition_result_qml.h"
#include "features/wordbook/photo_reading_library/photo_reading_library_qml.h"
#include "features/wordbook/word_search/word_search_qml.h"
#include "features/wordbook/candy_rush/candy_rush_qml.h"
#include "features/wordbook/english_chinese_selection/english_chinese_selection_qml.h"
#include "features/wordbook/complete_exercise/complete_exercise_qml.h"
#include "features/plan/study_plan/study_plan_qml.h"
#include "features/wordbook/spell_exercise/spell_exercise_qml.h"
#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_qml.h"
#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_qml.h"
#include "features/wordbook/word_dictation/presentation/pages/word_dictation_qml.h"
#include "features/plan/plan_book_list/plan_book_list_qml.h"
#include "features/wordbook/plan_review/plan_review_qml.h"
#include "features/wordbook/planned_word_study/planned_word_study_qml.h"
#include "features/wordbook/review_method/review_method_qml.h"
#include "features/wordbook/review_result/review_result_qml.h"
#include "features/wordbook/fast_learning/fast_learning_qml.h"
#include "features/wordbook/unit_review/unit_review_qml.h"
#include "features/wordbook/deep_review/deep_review_qml.h"
#include "features/wordbook/word_elaboration/presentation/pages/word_elaboration_qml.h"
#include "features/wordbook/unit_study/unit_study_qml.h"
#include "features/wordbook/phonics_linkage/phonics_linkage_qml.h"
#include "features/wordbook/frequency_heatmap/frequency_heatmap_qml.h"
#include "features/wordbook/learn_record/learn_record_qml.h"
#include "features/wordbook/exercise_content_picker/exercise_content_picker_qml.h"
#include "features/wordbook/vocabulary_pdf_export/presentation/pages/vocabulary_pdf_export_qml.h"
#include "platform/engine_host/engine_host.h"
#include "platform/router/app_lifecycle.h"
#include "platform/router/page_preload.h"
#include "platform/router/router.h"
#include "platform/state/provider.h"
#include "router/app_router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "shared/image_preview/image_preview_qml.h"
#include "shared/widgets/dialogs/app_update_dialog.h"
#include "shared/widgets/sentences/word_tap_handler.h"
#include "shared/widgets/shared_widgets_qml.h"
#include "vanto_audio/src/scope/app_audio_runtime.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <QCoreApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <stdexcept>

namespace movra::app {

namespace {

// Clears itself when the root is deleted, so instance() gives null after teardown and not a
// dangling pointer.
QPointer<AppRoot> attachedRoot;

const QUrl kRootView(QStringLiteral("qrc:/qt/qml/Movra/App/qml/MovraApp.qml"));

} // namespace

AppRoot *AppRoot::attach(platform::EngineHost &host, std::unique_ptr<platform::Container> container,
                         const QString &title)
{
    // The constructor makes the root a child of the host's view, so nobody else has to own it. If
    // build throws, it must be deleted here; otherwise a half-built root would stay under the view
    // until the window goes.
    auto *root = new AppRoot(host, std::move(container), title);
    try {
        root->build();
    } catch (...) {
        delete root;
        throw;
    }
    attachedRoot = root;
    // A word-learning progress save still on the wire (the window was just
    // closed) gets at most 2 s before the root is torn down.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, root, [] {
        // Must be connected before the deletion below. Qt calls slots in the order of connection,
        // and deleting the root first would also cut this connection, so the wait would never run.
        features::wordbook::WordLearningProgressFlushes::waitForRunning(std::chrono::seconds(2));
    });
    // Torn down while the engine still runs.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, root, [root] { delete root; });
    // Comes last, so whatever the start triggers already finds the root through instance(), and
    // the quit handlers are in place.
    root->controller_->start();
    return root;
}

AppRoot *AppRoot::instance()
{
    return attachedRoot.data();
}

AppRoot::AppRoot(platform::EngineHost &host, std::unique_ptr<platform::Container> container, const QString &title)
    : QObject(&host.view()), host_(host), container_(std::move(container))
{
    // The controller below takes references to the container and the scheduler, so both must exist
    // before it and outlive it.
    frames_ = std::make_unique<QuickFrameScheduler>(host_);
    toasts_ = std::make_unique<core::AppToastHost>();
    platform::Messenger *messenger = &host_.messenger();
    controller_ = std::make_unique<MovraAppController>(
        *container_, *frames_,
        [this, messenger] {
            NativeSplash::dismiss(*messenger);
            splashDismissed();
        },
        title);
    // The router is looked up when a link opens, not when the opener is set, so this line does not
    // create it.
    controller_->setDeepLinkOpener([this](const QString &link) { StartupLinks::open(*router(), link); });
    warmup_ = new RenderWarmup(host_.engine(), host_.view(), this);
    // The raw pointer stays valid for the controller's whole life: the destructor resets the
    // controller in its body, while the warm-up is deleted later, by the QObject base class.
    controller_->setRootPagePreparation([warmup = warmup_](std::function<void()> then) { warmup->run(std::move(then)); });
    connect(controller_.get(), &MovraAppController::readyChanged, this, &AppRoot::startupReady);
}

std::shared_ptr<platform::Router> AppRoot::router() const
{
    return container_->read(router::appRouterProvider);
}

// A parent that is not an AudioScopeHost gets no audio runtime, but the router is still shown in
// it. The runtime has to be set before showRouter, which may already make pages inside the parent.
void AppRoot::showShell(QQuickItem *parent)
{
    if (!parent)
        return;
    // Every page's sessions are made by the application runtime.
    if (auto *audio = qobject_cast<vanto_audio::AudioScopeHost *>(parent))
        audio->setRuntime(vanto_audio::AppAudioRuntime::instance());
    qCDebug(lcStartup, "router view making");
    router::showRouter(host_.engine(), router(), parent);
    qCDebug(lcStartup, "router view made");
    // Released only now, so that the preload object is still there while the router view is made.
    preload_.reset();
}

void AppRoot::openLogViewer()
{
    // A request before start-up is ready is dropped, not kept for later.
    if (controller_->ready())
        LogViewerPage::open(*router());
}

AppRoot::~AppRoot()
{
    // The item goes first because it was given raw pointers to the controller, the toast host and
    // this root. The QPointer is null if the item is already gone or was never made, and deleting
    // null does nothing.
    delete item_.data();
    // Ends the listener while the container it was registered with still exists.
    bigWords_ = {};
    // The update host and the controller hold references to the container and the scheduler, so
    // they are released before either of them.
    updateHost_.reset();
    controller_.reset();
    toasts_.reset();
    frames_.reset();
    // Takes the process-wide pointer back before the container is freed, so a tap on a word cannot
    // reach a dead container.
    shared::WordTapScope::setContainer(nullptr);
    container_.reset();
    core::ExternalUrlLauncher::setMessenger(nullptr);
    core::WebViewRuntime::setInstance(nullptr);
}

// The order here matters: the locale, the API client, the QML modules and the theme are set up
// first, and only then is the root component compiled. On a throw, attach deletes the root, so the
// destructor has to cope with members that were not set yet.
void AppRoot::build()
{
    QQmlEngine &engine = host_.engine();
    QQuickWindow &view = host_.view();

    // Every address the engine fetches passes the outside-address rule.
    core::OutsideUrlInterceptor::install(engine);

    // The only locale is Chinese of China.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // The default locale above governs formatting; the engine's language is a separate setting,
    // which QML sees as Qt.uiLanguage.
    engine.setUiLanguage(QStringLiteral("zh_CN"));
    // Inter, with simplified Chinese where it has no glyphs, in every view.
    qCDebug(lcStartup, "root build");
    core::installApplicationFonts();
    qCDebug(lcStartup, "fonts installed");

    // Every request is signed with the stored login; an expired login signs
    // out and goes home.
    core::ApiClientSetup::install(std::make_shared<core::UserStorageCredentials>(),
                                  core::AuthSession::expiryHooks(*container_, [this](const QString &location) {
                                      // Looks the router up when a login expires, so installing
                                      // the hooks does not create it.
                                      router()->go(location);
                                  }));

    qCDebug(lcStartup, "api client set up");
    // The registrations must come before the root view is compiled, because a QML import that is
    // unknown at that point makes the component fail. A new feature's module belongs in this
    // block.
    features::common::registerCommonQml(engine);
    features::account::registerLoginQml(engine, *container_);
    shared::registerSharedWidgetsQml(engine);
    shared::registerImagePreviewQml(engine);
    features::account::registerSwitcherQml(engine, *container_);
    features::account::registerDeletionQml(engine, *container_);
    features::wordbook::registerWordbookPresentationQml(engine);
    features::wordbook::registerWordbookHomeQml(engine, *container_);
    features::wordbook::registerWordLearningPageQml(engine, *container_);
    features::wordbook::registerSelectTextbookQml(engine, *container_);
    features::wordbook::select_history_textbook::registerSelectHistoryTextbookQml(engine, *container_);
    features::wordbook::textbook_recognition_result::registerTextbookRecognitionResultQml(engine, *container_);
    features::wordbook::photo_reading_library::registerPhotoReadingLibraryQml(engine, *container_);
    features::wordbook::registerWordSearchQml(engine, *container_);
    features::wordbook::book_contents::registerBookContentsQml(engine, *container_);
    features::wordbook::candy_rush::registerCandyRushQml(engine, *container_);
    features::wordbook::complete_exercise::registerCompleteExerciseQml(engine, *container_);
    features::wordbook::spell_exercise::registerSpellExerciseQml(engine, *container_);
    features::wordbook::english_chinese_selection::registerEnglishChineseSelectionQml(engine, *container_);
    features::wordbook::vocabulary_choice_practice::registerVocabularyChoicePracticeQml(engine, *container_);
    features::wordbook::word_pronunciation_assessment::registerWordPronunciationAssessmentQml(engine, *container_);
    features::wordbook::word_dictation::registerWordDictationQml(engine, *container_);
    features::plan::plan_book_list::registerPlanBookListQml(engine, *container_);
    features::wordbook::review_method::registerReviewMethodQml(engine);
    features::wordbook::review_result::registerReviewResultQml(engine, *container_);
    features::wordbook::fast_learning::registerFastLearningQml(engine, *container_);
    features::wordbook::unit_review::registerUnitReviewQml(engine, *container_);
    features::wordbook::deep_review::registerDeepReviewQml(engine, *container_);
    features::plan::study_plan::registerStudyPlanQml(engine, *container_);
    features::wordbook::plan_review::registerPlanReviewQml(engine, *container_);
    features::wordbook::planned_word_study::registerPlannedWordStudyQml(engine, *container_);
    features::wordbook::word_elaboration::registerWordElaborationQml(engine, *container_);
    features::wordbook::unit_study::registerUnitStudyQml(engine, *container_);
    features::wordbook::phonics_linkage::registerPhonicsLinkageQml(engine, *container_);
    features::wordbook::frequency_heatmap::registerFrequencyHeatmapQml(engine, *container_);
    features::wordbook::learn_record::registerLearnRecordQml(engine, *container_);
    features::wordbook::exercise_content_picker::registerExerciseContentPickerQml(engine, *container_);
    features::wordbook::vocabulary_pdf_export::registerVocabularyPdfExportQml(engine, *container_);
    router::registerAppRouterQml(engine);
    platform::AppLifecycle::instance().trackWindow(&view);
    // Makes the module importable whose path kRootView lies under.
    registerAppQml(engine);
    LogViewerPage::registerFor(core::AppLogCollector::instance());
    ErrorHooks::watchEngine(engine);
    // This call and the next two set process-wide state that depends on this root or its engine.
    // The destructor sets each back to null; another one added here needs the same there.
    core::ExternalUrlLauncher::setMessenger(&host_.messenger());
    shared::WordTapScope::setContainer(container_.get());
    core::WebViewRuntime::setInstance(std::make_shared<core::QmlWebViewRuntime>(engine));

    qCDebug(lcStartup, "modules registered");
    // The signals connected below report only later changes, so the current size is applied by
    // hand. It must also happen before the big-words value is read, since that value depends on
    // the layout mode.
    windowChanged();
    // A resize that changes both dimensions, say from 800 x 600 to 1000 x 700, emits both signals
    // and runs windowChanged twice. The second run finds the layout mode already stored and does
    // not invalidate the provider again.
    connect(&view, &QWindow::widthChanged, this, &AppRoot::windowChanged);
    connect(&view, &QWindow::heightChanged, this, &AppRoot::windowChanged);

    core::QmlTheme *theme = core::QmlTheme::of(engine);
    // reset applies the values as they are now; the listener after it carries later changes of the
    // big-words setting into the theme.
    theme->reset(core::AppSettingsStorage::skin(), container_->read(core::showBigWordsControllerProvider));
    bigWords_ = container_->listen(core::showBigWordsControllerProvider,
                                   [theme](const bool &bigWords) { theme->setBigWords(bigWords); });

    toasts_->start();

    // A location given on the command line opens once start-up is ready.
    const platform::RouterConfig routes = router::appRouterConfig({});
    // Handed over while the controller has not been started yet: attach calls start only after
    // build returns. Several locations keep the order they have in the result.
    for (const QString &location : StartupLinks::fromArguments(host_.arguments(), routes))
        controller_->pushRouteInformation(location);

    qCDebug(lcStartup, "root view compiling");
    QQmlComponent component(&engine, kRootView);
    // Initial properties are set before the object is completed, so its bindings and completion
    // handlers already see them. The item does not own these objects, so they must outlive it.
    QObject *object = component.createWithInitialProperties(
        {{QStringLiteral("app"), QVariant::fromValue<QObject *>(controller_.get())},
         {QStringLiteral("toastHost"), QVariant::fromValue<QObject *>(toasts_.get())},
         {QStringLiteral("loadingOverlay"), QVariant::fromValue<QObject *>(&shared::LoadingOverlay::instance())},
         {QStringLiteral("logCollector"), QVariant::fromValue<QObject *>(core::AppLogCollector::instance())},
         {QStringLiteral("shellHost"), QVariant::fromValue<QObject *>(this)}});
    // One check covers two failures: creation gave null, or the root object is not a visual item.
    // In the second case the object exists and has to be deleted before the throw.
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        delete object;
        throw std::runtime_error("the root view cannot be made: " + component.errorString().toStdString());
    }
    // The two parents do different jobs. The QObject parent makes this root the owner, while the
    // parent item puts the view into the window's scene; without the latter nothing would be
    // drawn.
    item_ = item;
    item->setParent(this);
    item->setParentItem(view.contentItem());
    qCDebug(lcStartup, "root view made");
    // Before the first screen's QML fills the loader thread.
    warmup_->prepare();
    // The first screen's QML loads on the loader thread while the first
    // frame is drawn and start-up runs. The warm-up's libraries load now
    // that the root view's plug-ins are imported: both hold the dynamic
    // loader's lock.
    preload_ = std::make_unique<platform::PagePreload>(engine, router::firstScreenPages(routes));
    StartupWarmup::start();
}

void AppRoot::windowChanged()
{
    const QSizeF size = host_.view().size();
    // True when either side is zero or less, so a window of 0 x 600 is skipped too. The last valid
    // layout stays, and no empty size reaches the scaling.
    if (size.isEmpty())
        return;
    // The same two bar heights go into the sizing adapter below; change them in both calls, or the
    // layout mode and the scale work from different areas.
    const QSizeF available =
        core::availableSizeOf(size, 0, core::kDesktopStatusBarHeight, 0, core::kDesktopBottomSafeHeight);
    // Must run before currentWindowLayout, which takes no size and so relies on the mode set here.
    core::syncWindowLayout(available);
    const core::WindowLayoutMode mode = core::currentWindowLayout();
    core::ScreenSizeAdapter::instance().configure(core::designSizeOf(mode), available, core::kDesktopStatusBarHeight,
                                                  core::kDesktopBottomSafeHeight);
    core::applyDeviceOrientation(core::AppSettingsStorage::landscapeEnabled(), available);
    // The big-words setting is off in the phone layout.
    if (layoutMode_ >= 0 && layoutMode_ != static_cast<int>(mode))
        container_->invalidate(core::showBigWordsControllerProvider);
    // Stored only after the comparison above. On the first call the field is -1, so the mode is
    // recorded without invalidating; the same mode again changes nothing, and a different one
    // invalidates the provider once.
    layoutMode_ = static_cast<int>(mode);
}

void AppRoot::startupReady()
{
    // readyChanged says only that the value changed, so readiness is checked here, and an existing
    // update host is kept when the signal comes again.
    if (updateHost_ || !controller_->ready())
        return;
    // No update is ever offered on the desktop.
    updateHost_ = std::make_unique<AppUpdateHost>(*container_, *frames_, [this](const core::AppUpdateBean &update) {
        // Using this is valid here because the destructor resets the update host before the
        // container.
        shared::AppUpdateDialog::show(*container_, update);
    });
}

void AppRoot::splashDismissed()
{
    qCDebug(lcStartup, "splash dismissed");
    // The splash also goes for the consent dialog or the error view, when the controller is not
    // ready; only a dismissal after readiness counts as the root page being shown.
    if (controller_->ready())
        StartupProbe::rootPageShown();
}

} // namespace movra::app

#include "moc_app_root.cpp"
