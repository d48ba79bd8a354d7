/*
 * Registers the word-learning QML module and attaches a provider container to the engine. The
 * container and a temporary folder live in one object parented to the application, not to the
 * engine.
 */
#include "tools/widget_gallery/word_learning_bars_gallery_setup.h"

#include "core/storage/app_storage.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_qml.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <memory>

namespace movra::tools {

namespace {

// The gallery's container and preferences, gone with the application.
class WordLearningBarsGalleryScope : public QObject
{
public:
    explicit WordLearningBarsGalleryScope(QObject *parent) : QObject(parent) {}
    QTemporaryDir prefsDir;
    // Declared after prefsDir, so it is destroyed first, while the folder still exists.
    platform::Container container;
};

} // namespace

void installWordLearningBarsGallery(QQmlEngine &engine)
{
    features::wordbook::registerWordLearningQml(engine);
    auto *scope = new WordLearningBarsGalleryScope(QCoreApplication::instance());
    // Storage that is already set up is kept; only otherwise does it get a store in the temporary
    // folder.
    if (!core::AppStorage::isInitialized())
        core::AppStorage::init(
            std::make_shared<platform::PreferencesStore>(scope->prefsDir.filePath(QStringLiteral("prefs.json"))));
    platform::EngineContainer::attach(engine, scope->container);
}

} // namespace movra::tools
