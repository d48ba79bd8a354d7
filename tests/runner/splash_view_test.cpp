#include "runner/splash_view.h"

#include <QThreadPool>
#include <QWindow>
#include <gtest/gtest.h>

namespace movra::runner {
namespace {

// A splash hidden while its frame is still being composed gives its pictures
// back without holding a thread of Qt's global pool: the composing scales
// pictures on that pool, so a pool thread waiting for it could take the last
// free one and nothing would end (as on two cores).
TEST(SplashViewTest, HidingWhileComposingNeverHoldsTheGlobalPool)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    {
        QWindow parent;
        parent.resize(1280, 720);
        for (int i = 0; i < 4; ++i) {
            SplashView splash;
            splash.show(&parent);
            splash.hide();
        }
    }
    EXPECT_TRUE(pool->waitForDone(20'000));
    pool->setMaxThreadCount(threads);
}

} // namespace
} // namespace movra::runner
