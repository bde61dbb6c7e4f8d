// Rewrites state.json in the folder given as the only argument, forever, with
// ever higher snapshot numbers; the crash test kills it at random moments.
#include "core/store.h"
#include "store_crash_snapshot.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    tw::Store store(QString::fromLocal8Bit(argv[1]));
    QCoro::waitFor(store.init());

    const auto last = tw::test::crashSnapshotIn(store.data());
    const qint64 first = last.value_or(0) + 1;
    for (qint64 n = first;; ++n) {
        store.set(QStringLiteral("state"), tw::test::crashSnapshot(n));
        // Every fourth snapshot waits: the queue stays short but several writes still pile up.
        if ((n - first) % 4 == 3) {
            store.pendingWrite().waitForFinished();
            if (n - first == 3) {
                std::puts("writing");
                std::fflush(stdout);
            }
        }
    }
}
