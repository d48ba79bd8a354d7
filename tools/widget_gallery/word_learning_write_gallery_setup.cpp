/*
 * Gives the engine a provider container whose starting keyboard mode is chosen by an environment
 * variable at the call. The scope object builds the controller, then a container that overrides
 * the keyboard provider with it. The same flag goes to QML as a context property, so the section
 * and the controller start from the same choice.
 */
#include "tools/widget_gallery/word_learning_write_gallery_setup.h"

#include "core/keyboard/keyboard_mode_controller.h"
#include "core/keyboard/keyboard_mode_provider.h"
#include "platform/state/engine_container.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_qml.h"
#include "platform/state/container.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

namespace movra::tools {

namespace {

// The section's keyboard mode and container, gone with the application.
class WordLearningWriteGalleryScope : public QObject
{
public:
    // The hooks keep the controller self-contained: handwriting is reported as unsupported, and a
    // mode handed over for storing is dropped.
    WordLearningWriteGalleryScope(QObject *parent, bool customKeyboard)
        : QObject(parent),
          mode(std::make_shared<core::KeyboardModeController>(
              customKeyboard ? QStringLiteral("custom") : QStringLiteral("normal"),
              core::KeyboardModeController::Hooks{.supported = customKeyboard,
                                                  .handwritingSupported = [] { return false; },
                                                  .store = [](const QString &) {}})),
          container({.overrides = {core::keyboardModeProvider.overrideWithValue(mode)}})
    {}
    // Has to stay above container: members are initialised in declaration order, and the
    // container's override reads mode.
    std::shared_ptr<core::KeyboardModeController> mode;
    platform::Container container;
};

} // namespace

void installWordLearningWriteGallery(QQmlEngine &engine)
{
    // Only the exact text "1" turns it on; unset, "true" or "01" leave it off.
    const bool customKeyboard = qEnvironmentVariable("MOVRA_GALLERY_CUSTOM_KEYBOARD") == QStringLiteral("1");
    features::wordbook::registerWordLearningQml(engine);
    auto *scope = new WordLearningWriteGalleryScope(QCoreApplication::instance(), customKeyboard);
    platform::EngineContainer::attach(engine, scope->container);
    engine.rootContext()->setContextProperty(QStringLiteral("galleryWriteKeyboard"), customKeyboard);
}

} // namespace movra::tools
