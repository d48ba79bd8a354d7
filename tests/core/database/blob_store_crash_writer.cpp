// Writes row after row into a blob store and reports each committed one on
// stdout, until it is killed. Usage: blob_store_crash_writer <databases folder>

#include "core/database/database_factory.h"
#include "core/database/sqlite_blob_store.h"
#include "tests/core/database/blob_pattern.h"

#include <QCoreApplication>

#include <qcoro/qcorotask.h>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    movra::core::SqliteBlobStore store(std::make_shared<movra::core::DatabaseFactory>(QString::fromLocal8Bit(argv[1])));
    for (int i = 0; i < 1'000'000; ++i) {
        if (!QCoro::waitFor(store.write(movra::test::blobKey(i), movra::test::blobValue(i))))
            return 1;
        std::printf("committed %d\n", i);
        std::fflush(stdout);
    }
    return 0;
}
