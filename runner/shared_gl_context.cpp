#include "runner/shared_gl_context.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QThread>

#include <future>
#include <memory>
#include <utility>

// Exported by QtGui for the modules that share contexts (QtWebEngine among
// them); declared in its private headers only.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace movra::runner {

namespace {

Q_LOGGING_CATEGORY(lcSharedGl, "movra.runner.opengl")

std::future<QOpenGLContext *> making;
QOpenGLContext *ours = nullptr;
bool installed = false;
QtMessageHandler forwardTo = nullptr;

// Qt warns that the attribute comes after the application object: true,
// and the reason its context is made here.
void dropAttributeNotice(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(QLatin1String("AA_ShareOpenGLContexts")))
        forwardTo(type, context, message);
}

void setShareAttribute()
{
    forwardTo = qInstallMessageHandler(dropAttributeNotice);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(forwardTo);
}

QOpenGLContext *makeContext()
{
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(QSurfaceFormat::defaultFormat());
    return context->create() ? context.release() : nullptr;
}

// With the application object, after every post routine registered later
// (QtWebEngine's among them) and while the platform is still there.
void release()
{
    if (making.valid())
        ours = making.get();
    if (!ours)
        return;
    if (QOpenGLContext::globalShareContext() == ours)
        qt_gl_set_global_share_context(nullptr);
    delete std::exchange(ours, nullptr);
}

} // namespace

void SharedGlContext::beforeApplication()
{
    if (!qEnvironmentVariableIsSet("QT_OPENGL_NO_SANITY_CHECK"))
        qputenv("QT_OPENGL_NO_SANITY_CHECK", "1");
}

void SharedGlContext::start()
{
    if (installed || making.valid() || !QCoreApplication::instance() || QOpenGLContext::globalShareContext())
        return;
    // The platform's OpenGL layer is set up here, on the UI thread: that is
    // not safe from two threads at once, and the view's window may be made
    // meanwhile. Only the context and the driver are made on the other one.
    if (!QOpenGLContext::supportsThreadedOpenGL())
        return;
    qAddPostRoutine(release);
    QThread *uiThread = QCoreApplication::instance()->thread();
    making = std::async(std::launch::async, [uiThread] {
        QOpenGLContext *context = makeContext();
        if (context)
            context->moveToThread(uiThread);
        return context;
    });
}

void SharedGlContext::install()
{
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    if (making.valid()) {
        ours = making.get();
    } else if (!QOpenGLContext::globalShareContext()) {
        // Contexts cannot be made on other threads here.
        qAddPostRoutine(release);
        ours = makeContext();
    }
    if (QOpenGLContext::globalShareContext())
        return;
    if (!ours) {
        qCWarning(lcSharedGl, "The shared OpenGL context cannot be made; web views are off");
        return;
    }
    qt_gl_set_global_share_context(ours);
    setShareAttribute();
}

} // namespace movra::runner
