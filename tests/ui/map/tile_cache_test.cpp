/*
 * Tests how map tiles travel from a server through the disk cache into memory, and when they are
 * asked for again. Loopback servers answer with solid-coloured pictures, so the colour of one
 * pixel tells which answer a tile came from. TileFreshness decides how long a stored tile lasts,
 * TileDiskCache keeps tiles and freshness within a byte limit, and TileSource puts both together
 * with requests, a memory limit and pauses after failures. TileSource works asynchronously: a test
 * calls want() and then waits, with the event loop running, for a tile or for inFlight() to reach
 * 0.
 */
#include "net/http_client.h"
#include "support/loopback_http.h"
#include "support/temp_env.h"
#include "ui/map/tile_disk_cache.h"
#include "ui/map/tile_freshness.h"
#include "ui/map/tile_source.h"
#include "ui/screens/settings/local_wipe.h"
#include "widget_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <atomic>
#include <future>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tw::ui::map {
namespace {

using test::LoopbackHttp;

const QColor oldColour(0x40, 0x90, 0xD0);
const QColor newColour(0xD0, 0x60, 0x30);
const TileKey key{7, 66, 42};

QRgb colourOf(const QPixmap &tile) { return tile.toImage().pixel(tile.width() / 2, tile.height() / 2); }

// Adds up the files themselves, subfolders included, as an independent check on the cache's own
// byte count.
qint64 bytesOnDisk(const QString &dir) {
    qint64 total = 0;
    for (QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        total += QFileInfo(it.next()).size();
    return total;
}

// Backdates a tile, since the file's modification time is what the cache goes by as last use.
// ReadWrite opens the file without truncating it. A failing ASSERT here leaves only this helper,
// not the calling test.
void setLastUse(const QString &path, const QDateTime &at) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(at, QFileDevice::FileModificationTime));
}

TileFreshness freshForAWeek() { return {QDateTime::currentDateTimeUtc().addDays(7), {}, {}}; }

// Must give the same path that patternOf() yields once filled in, or the server has no handler for
// the request: key {7, 66, 42} becomes "/7/66/42.png".
std::string pathOf(const TileKey &k) { return "/" + std::to_string(k.z) + "/" + std::to_string(k.x) + "/" + std::to_string(k.y) + ".png"; }

QString patternOf(const QString &server) { return server + u"/{z}/{x}/{y}.png"_s; }

// The folder derived from the server pattern is part of the place, which is what keeps equal z/x/y
// of two servers apart.
TilePlace placeOf(const QString &pattern, const TileKey &k) { return {serverFolderOf(pattern), k.z, k.x, k.y}; }

// The body is copied into the handler, so it may outlive the caller's bytes. An empty body sets no
// content, as a 304 or a bare error needs.
LoopbackHttp::Handler answer(int status, const QByteArray &body, httplib::Headers headers = {}) {
    return [status, body = body.toStdString(), headers](const httplib::Request &, httplib::Response &response) {
        response.status = status;
        for (const auto &[name, value] : headers)
            response.set_header(name, value);
        if (!body.empty())
            response.set_content(body, "image/png");
    };
}

// Asks for the tiles and waits until none is on its way any more.
bool fetch(TileSource &tiles, const QList<TileKey> &keys) {
    tiles.want(keys);
    // Gives false if requests are still running after 20 seconds.
    return QTest::qWaitFor([&] { return tiles.inFlight() == 0; }, 20000);
}

// Holds the server's answers until the test lets them go, and lets them go at the latest when it ends.
class Gate {
public:
    ~Gate() { open(); }
    void open() {
        // A test may open the gate before the destructor does so again; a second set_value() on
        // the promise would throw, so the exchange lets only the first call through.
        if (!opened_.exchange(true))
            release_.set_value();
    }
    LoopbackHttp::Handler hold(LoopbackHttp::Handler then) {
        // The handler keeps its own copy of the shared future and does not refer back to the Gate,
        // so it can still run after the Gate is gone.
        return [passed = passed_, then = std::move(then)](const httplib::Request &request, httplib::Response &response) {
            passed.wait();
            then(request, response);
        };
    }

private:
    std::promise<void> release_;
    // Has to be declared after release_, because members are initialised in declaration order and
    // this one takes its future from it.
    std::shared_future<void> passed_ = release_.get_future().share();
    std::atomic<bool> opened_{false};
};

TEST(TileFreshness, LastsAsTheServerSaysButNeverUnderSevenDays) {
    const QDateTime now(QDate(2026, 3, 2), QTime(12, 0), QTimeZone::utc());
    constexpr qint64 day = 86400;
    // max-age wins over Expires, and 864000 s are 10 days. Otherwise Expires minus Date counts: 15
    // March minus 1 March gives 14 days, although only 13 remain from now. Without a Date, now
    // takes its place: 12 March minus 2 March is 10. Anything shorter, unreadable or forbidden by
    // no-cache or no-store falls back to the 7 day minimum.
    const struct Case {
        const char *name;
        QList<std::pair<QByteArray, QByteArray>> headers;
        qint64 seconds;
    } cases[] = {
        {"max-age of a month", {{"Cache-Control", "public, max-age=2592000"}}, 30 * day},
        {"max-age of a minute", {{"Cache-Control", "max-age=60"}}, 7 * day},
        {"max-age before Expires",
         {{"Cache-Control", "max-age=864000"}, {"Date", "Mon, 02 Mar 2026 12:00:00 GMT"}, {"Expires", "Mon, 30 Mar 2026 12:00:00 GMT"}},
         10 * day},
        {"Expires from the server's Date", {{"Date", "Sun, 01 Mar 2026 12:00:00 GMT"}, {"Expires", "Sun, 15 Mar 2026 12:00:00 GMT"}}, 14 * day},
        {"Expires without a Date", {{"Expires", "Thu, 12 Mar 2026 12:00:00 GMT"}}, 10 * day},
        {"Expires passed", {{"Expires", "Sun, 01 Mar 2026 12:00:00 GMT"}}, 7 * day},
        {"Expires unreadable", {{"Expires", "0"}}, 7 * day},
        {"no-cache beside max-age", {{"Cache-Control", "no-cache, max-age=2592000"}}, 7 * day},
        {"no-store beside Expires", {{"Cache-Control", "no-store"}, {"Expires", "Mon, 30 Mar 2026 12:00:00 GMT"}}, 7 * day},
        {"nothing said", {}, 7 * day},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(now.secsTo(freshnessOf(HttpResponse{200, {}, c.headers}, now).expires), c.seconds);
    }
}

TEST(TileDiskCache, KeepsItsLimitDroppingTheTilesUsedLongestAgo) {
    const QByteArray png = test::solidPng(256, oldColour);
    const TileFreshness freshness = freshForAWeek();
    const auto at = [](int y) { return TilePlace{u"s"_s, 12, 2000, y}; };
    qint64 tileBytes = 0; // a tile with its freshness
    {
        QTemporaryDir probe;
        TileDiskCache(probe.path()).store(at(0), png, freshness);
        tileBytes = bytesOnDisk(probe.path());
    }
    // Room for four tiles and a half: with 1000 bytes per tile the limit is 4500, so four fit at
    // 4000 and the fifth makes 5000. Each tile has the same picture and freshness and so the same
    // size.
    const qint64 limit = 4 * tileBytes + tileBytes / 2;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Over the limit when the fifth tile is stored, or when a run that stored it ends and the next starts.
    for (const bool atStart : {false, true}) {
        SCOPED_TRACE(atStart ? "at start" : "on store");
        QTemporaryDir dir;
        // In the start case the first cache has the large default limit and keeps all five tiles,
        // leaving the cleaning up to the next one.
        TileDiskCache first(dir.path(), atStart ? TileDiskCache::defaultLimit : limit);
        for (int y = 0; y < 4; ++y) {
            ASSERT_TRUE(first.store(at(y), png, freshness));
            // Tile 0 was last used ten days ago, tile 3 seven days ago. Without these dates all
            // tiles would be only moments apart.
            setLastUse(first.pathOf(at(y)), now.addDays(y - 10));
        }
        // Reading renews the last use, so tile 1 is now the oldest and the one to be dropped;
        // without this read it would be tile 0.
        ASSERT_TRUE(first.read(at(0))); // from used longest ago to used last
        ASSERT_TRUE(first.store(at(4), png, freshness));
        if (atStart) {
            TileDiskCache next(dir.path(), limit);
            // A new cache has stored nothing itself, so it has to find the five tiles on disk
            // before it can apply the limit.
            next.keepLimit();
            EXPECT_EQ(next.bytes(), 4 * tileBytes);
        } else {
            EXPECT_EQ(first.bytes(), 4 * tileBytes);
        }
        EXPECT_EQ(bytesOnDisk(dir.path()), 4 * tileBytes);
        const bool kept[] = {true, false, true, true, true};
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(QFileInfo::exists(first.pathOf(at(y))), kept[y]) << "tile " << y;
    }
}

TEST(TileDiskCache, AfterTheWipeItCountsOnlyWhatIsStoredAnew) {
    test::UiFixture f;
    QTemporaryDir dir;
    f.context.services.tileCacheDir = dir.path();
    // This cache object lives on through the wipe, so its running count has to forget the three
    // tiles whose files are removed beneath it.
    TileDiskCache &cache = TileDiskCache::at(dir.path());
    for (int y = 0; y < 3; ++y)
        ASSERT_TRUE(cache.store({u"s"_s, 12, 2000, y}, test::solidPng(256, oldColour), freshForAWeek()));

    test::runTask(wipeLocalData(f.context));
    EXPECT_FALSE(QDir(dir.path()).exists());
    ASSERT_TRUE(cache.store({u"s"_s, 12, 2000, 9}, test::solidPng(256, newColour), freshForAWeek()));
    // Storing must bring the folder back, and a count that still included the wiped tiles would
    // exceed what is on disk.
    EXPECT_EQ(cache.bytes(), bytesOnDisk(dir.path()));
}

TEST(TileSource, AnExpiredTileIsShownAtOnceAndAskedForAgainWithItsValidators) {
    const QByteArray oldPng = test::solidPng(256, oldColour);
    const QByteArray newPng = test::solidPng(256, newColour);
    const TileFreshness stale{QDateTime::currentDateTimeUtc().addDays(-1), "\"v1\"", "Sun, 01 Feb 2026 10:00:00 GMT"};
    // The 304 keeps the old picture but takes over the new ETag and, with no lifetime stated, the
    // 7 day minimum. The 200 replaces picture and ETag and lasts 30 days. Both are checked one day
    // short, at 6 and 29, to leave room for the time the test takes. Offline, picture, validators
    // and expiry stay as they were.
    const struct Case {
        const char *name;
        std::optional<LoopbackHttp::Handler> server; // absent: offline
        QColor shown;
        QByteArray onDisk;
        QByteArray etag;
        qint64 freshDays; // from now, at least; negative: still expired
    } cases[] = {
        {"unchanged", answer(304, {}, {{"ETag", "\"v2\""}}), oldColour, oldPng, "\"v2\"", 6},
        {"changed", answer(200, newPng, {{"ETag", "\"v3\""}, {"Cache-Control", "max-age=2592000"}}), newColour, newPng, "\"v3\"", 29},
        {"offline", std::nullopt, oldColour, oldPng, "\"v1\"", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        LoopbackHttp server;
        // Declared after the server and so destroyed before it: if an ASSERT leaves early, a held
        // answer is released before the server goes.
        Gate gate;
        if (c.server)
            server.on(pathOf(key), gate.hold(*c.server));
        const QString pattern = patternOf(c.server ? server.url() : test::refusedUrl());
        TileDiskCache &disk = TileDiskCache::at(dir.path());
        // The tile is put on disk before the TileSource exists, under the place derived from the
        // same pattern, so that the source finds it there.
        ASSERT_TRUE(disk.store(placeOf(pattern, key), oldPng, stale));
        TileSource tiles(pattern, dir.path());

        tiles.want({key});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tiles.tile(key).isNull(); }, 20000));
        EXPECT_EQ(colourOf(tiles.tile(key)), oldColour.rgb());
        // The gate still holds the answer, so the old colour just seen can only have come from
        // disk.
        if (c.server) {
            EXPECT_EQ(tiles.inFlight(), 1) << "shown while the server is asked";
        }
        gate.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return tiles.inFlight() == 0; }, 20000));

        EXPECT_EQ(colourOf(tiles.tile(key)), c.shown.rgb());
        EXPECT_EQ(test::readAll(disk.pathOf(placeOf(pattern, key))), c.onDisk);
        const auto kept = disk.read(placeOf(pattern, key));
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->freshness.etag, c.etag);
        // A negative freshDays becomes 0, so the offline tile is checked as of now and must still
        // be expired.
        EXPECT_EQ(kept->freshness.expiredAt(QDateTime::currentDateTimeUtc().addDays(std::max<qint64>(c.freshDays, 0))),
                  c.freshDays < 0);
        if (c.server) {
            ASSERT_EQ(server.requests().size(), 1u);
            EXPECT_EQ(server.requests()[0].header("If-None-Match"), "\"v1\"");
            EXPECT_EQ(server.requests()[0].header("If-Modified-Since"), "Sun, 01 Feb 2026 10:00:00 GMT");
        }
    }
}

// Both sources use one folder and the same key. The second server's single request shows that the
// first server's stored tile was not taken for it.
TEST(TileSource, TwoTileServersNeverShareATile) {
    QTemporaryDir dir;
    LoopbackHttp first;
    LoopbackHttp second;
    first.on(pathOf(key), answer(200, test::solidPng(256, oldColour)));
    second.on(pathOf(key), answer(200, test::solidPng(256, newColour)));
    for (const auto &[server, colour] : {std::pair{&first, oldColour}, std::pair{&second, newColour}}) {
        TileSource tiles(patternOf(server->url()), dir.path());
        ASSERT_TRUE(fetch(tiles, {key}));
        ASSERT_FALSE(tiles.tile(key).isNull());
        EXPECT_EQ(colourOf(tiles.tile(key)), colour.rgb());
        EXPECT_EQ(server->requests().size(), 1u);
    }
}

TEST(TileSource, OnlyTilesOf256Or512PixelsAreShownAndKept) {
    for (const int side : {256, 512, 300, 128}) {
        SCOPED_TRACE(side);
        // Sides of 300 and 128 are valid pictures too, so it is their size alone that gets them
        // refused: the tile stays null, with width 0, and nothing is written to the folder.
        const bool fits = side == 256 || side == 512;
        QTemporaryDir dir;
        LoopbackHttp server;
        server.on(pathOf(key), answer(200, test::solidPng(side, newColour)));
        TileSource tiles(patternOf(server.url()), dir.path());
        ASSERT_TRUE(fetch(tiles, {key}));
        EXPECT_EQ(tiles.tile(key).width(), fits ? side : 0);
        EXPECT_EQ(QDir(dir.path()).isEmpty(), !fits);
    }
}

TEST(TileSource, MemoryHoldsTilesByTheirPixels) {
    // Room for the pixels of 200 tiles of 256: all 60 of them, or 50 of 512.
    for (const auto &[side, held] : {std::pair{256, 60}, std::pair{512, 50}}) {
        SCOPED_TRACE(side);
        QTemporaryDir dir;
        LoopbackHttp server;
        QList<TileKey> keys;
        for (int x = 0; x < 60; ++x) {
            keys.append({8, x, 5});
            server.on(pathOf(keys.last()), answer(200, test::solidPng(side, newColour)));
        }
        TileSource tiles(patternOf(server.url()), dir.path());
        ASSERT_TRUE(fetch(tiles, keys));
        // All 60 tiles were delivered, so those missing from the count below were dropped from
        // memory and not simply never loaded.
        ASSERT_EQ(server.requests().size(), 60u);
        EXPECT_EQ(std::count_if(keys.cbegin(), keys.cend(), [&](const TileKey &k) { return !tiles.tile(k).isNull(); }), held);
    }
}

TEST(TileSource, AFailedTileIsNotAskedForDuringItsPause) {
    QTemporaryDir dir;
    LoopbackHttp server;
    server.on(pathOf(key), answer(500, {}));
    TileSource tiles(patternOf(server.url()), dir.path());
    // An hour is far longer than the test, so no retry can fall due while it runs.
    tiles.setRetryDelays(1h, 1h);
    ASSERT_TRUE(fetch(tiles, {key}));
    tiles.want({key}); // the next frame
    EXPECT_EQ(tiles.inFlight(), 0);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(TileSource, AFailedTileIsAskedForAgainAfterItsPause) {
    const struct Case {
        const char *name;
        // A 200 whose body cannot be decoded as a picture counts as a failure like an error
        // status.
        LoopbackHttp::Handler failure;
        int failures;
    } cases[] = {
        {"server error", answer(500, {}), 1},
        {"not found", answer(404, {}), 1},
        {"not a picture", answer(200, "<html>busy</html>"), 1},
        {"twice in a row", answer(503, {}), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        LoopbackHttp server;
        // Atomic because the server's handlers run on its own threads while the test reads the
        // count.
        std::atomic<int> asked{0};
        // The first c.failures requests get the failure and later ones the tile. With 2 failures,
        // requests 1 and 2 get a 503 and the third the picture, so three are counted in the end.
        server.on(pathOf(key), [&c, &asked, tile = answer(200, test::solidPng(256, newColour))](const httplib::Request &request,
                                                                                      httplib::Response &response) {
            (++asked <= c.failures ? c.failure : tile)(request, response);
        });
        TileSource tiles(patternOf(server.url()), dir.path());
        // Short pauses let the retries happen within the wait below.
        tiles.setRetryDelays(20ms, 40ms);
        tiles.want({key}); // and nothing more: no frame asks again
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tiles.tile(key).isNull(); }, 20000));
        EXPECT_EQ(colourOf(tiles.tile(key)), newColour.rgb());
        EXPECT_EQ(asked.load(), c.failures + 1);
    }
}

} // namespace
} // namespace tw::ui::map
