/*
 * Registers the reading lesson's QML with an engine, backed by a state container that lives as
 * long as the application object.
 */
#include "tools/widget_gallery/reading_lesson_gallery_setup.h"

#include "features/sentence/reading/presentation/reading_lesson_qml.h"
#include "platform/state/container.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace movra::tools {

namespace {

// The gallery's container, gone with the application.
class ReadingLessonGalleryScope : public QObject
{
public:
    explicit ReadingLessonGalleryScope(QObject *parent) : QObject(parent) {}
    platform::Container container;
};

} // namespace

void installReadingLessonGallery(QQmlEngine &engine)
{
    // Parented to the application and not to the engine: main() destroys the window with its
    // engine first, so the container outlasts the QML that uses it.
    auto *scope = new ReadingLessonGalleryScope(QCoreApplication::instance());
    features::sentence::reading::registerReadingLessonQml(engine, scope->container);
}

} // namespace movra::tools
