/*
 * Takes the shared OpenGL context through start and install, then checks that Qt hands it out
 * globally and that a context created later shares with it.
 */
#include "runner/shared_gl_context.h"

#include "tests/support/x_display.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QThread>
#include <gtest/gtest.h>

MOVRA_TEST_PROGRAM_ON_X_DISPLAY()

namespace movra::runner {
namespace {

TEST(SharedGlContextTest, MadeOnAnotherThreadItIsSharedByLaterContextsOnceInstalled)
{
    if (!test::onXDisplay())
        GTEST_SKIP() << "needs an X display with OpenGL";
    // Both settings are global to the process, so the test is meaningful only if nothing has set
    // them before.
    ASSERT_FALSE(QOpenGLContext::globalShareContext());
    ASSERT_FALSE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));

    SharedGlContext::start();
    SharedGlContext::install();
    QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    ASSERT_TRUE(shared);
    EXPECT_TRUE(shared->isValid());
    // Whichever thread created the context, it must belong to the application's thread once
    // installed.
    EXPECT_EQ(shared->thread(), QCoreApplication::instance()->thread());
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));

    // What the scene graph and the web engine do with it.
    QOpenGLContext later;
    later.setShareContext(shared);
    ASSERT_TRUE(later.create());
    EXPECT_TRUE(QOpenGLContext::areSharing(&later, shared));

    // Twice, and a start after it, change nothing.
    SharedGlContext::install();
    SharedGlContext::start();
    SharedGlContext::install();
    EXPECT_EQ(QOpenGLContext::globalShareContext(), shared);
}

} // namespace
} // namespace movra::runner
