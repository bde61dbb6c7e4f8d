/*
 * Tests the key-value store that keeps its data in memory and mirrors it as one JSON object to
 * state.json. A store is constructed, initialised once and then changed through set(), whose
 * result is readable at once while the file follows later. Tests therefore wait on pendingWrite(),
 * or destroy the store, before they look at the disk. Without a usable folder or file the store
 * carries on in memory, which file() shows by being absent.
 */
#include "core/store.h"

#include "support/temp_env.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace tw {
namespace {

using test::readAll;
using test::runTask;
using test::TempHome;
using test::writeAll;

// Returns a store that has finished loading. It lives on the heap so that a test can end it early
// and open the same folder again.
std::unique_ptr<Store> openStore(const QString &dir) {
    auto store = std::make_unique<Store>(dir);
    runTask(store->init());
    return store;
}

Json fileJson(const QString &path) {
    const QByteArray bytes = readAll(path);
    return parseJson(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// Has to match the name the store uses for its own temporary file, because tests plant files and
// folders at this path to steer the store.
QString tempOf(const QString &file) { return file + u".tmp"_s; }

// Gives each test its own temporary home. The member order matters: dir and file are initialised
// from home, which must be built first.
class StoreTest : public testing::Test {
protected:
    TempHome home;
    QString dir = home.stateDir();
    QString file = home.stateFile();
};

TEST_F(StoreTest, WithoutFolderKeepsValuesInMemoryAndWritesNothing) {
    Store store(std::nullopt);
    runTask(store.init());
    store.set(u"userName"_s, "Lena");
    // Waiting has to return even though a store without a folder has nothing to write.
    store.pendingWrite().waitForFinished();

    EXPECT_EQ(store.getString(u"userName"_s), u"Lena"_s);
    EXPECT_FALSE(store.file());
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}

TEST_F(StoreTest, FreshFolderIsCreatedAndTheFirstSetCreatesTheFile) {
    // Several levels are missing here, so init() has to create the whole path. It leaves the
    // folder empty until the first value is set.
    const QString nested = QDir(home.path()).filePath(u"a/b/TIDEWREN"_s);
    auto store = openStore(nested);
    EXPECT_TRUE(QDir(nested).exists());
    EXPECT_TRUE(QDir(nested).isEmpty());
    ASSERT_TRUE(store->file());

    store->set(u"userName"_s, "Lena");
    store->pendingWrite().waitForFinished();
    EXPECT_EQ(readAll(*store->file()), R"({"userName":"Lena"})");
}

// Each value is written to the file and read back by a second store, so the
// table checks the file format and the typed reads together.
TEST_F(StoreTest, TypedReadsAcceptOnlyTheirKindAfterAFileRoundTrip) {
    // An empty pair of braces means that this read must find nothing. Kinds are not converted: 12
    // is no real and 12.0 is no integer, so the file has to keep the decimal point. Only
    // getNumber() takes both.
    struct Case {
        const char *name;
        Json value;
        std::optional<QString> string;
        std::optional<bool> boolean;
        std::optional<qint64> integer;
        std::optional<double> real;
        std::optional<double> number;
    };
    // One past what the signed range can express by far: getInt() has to refuse it instead of
    // wrapping to -1, while getNumber() gives the nearest double.
    const std::uint64_t huge = std::numeric_limits<std::uint64_t>::max();
    const Case cases[] = {
        {"integer", 12, {}, {}, 12, {}, 12.0},
        {"negative integer", -3, {}, {}, -3, {}, -3.0},
        {"whole real", 12.0, {}, {}, {}, 12.0, 12.0},
        {"real", 2.5, {}, {}, {}, 2.5, 2.5},
        {"integer above the qint64 range", huge, {}, {}, {}, {}, double(huge)},
        {"text", "12", u"12"_s, {}, {}, {}, {}},
        {"boolean", true, {}, true, {}, {}, {}},
        {"list", Json::array({12}), {}, {}, {}, {}, {}},
    };
    {
        // The scope ends the writer before the second store opens the folder, and its destructor
        // finishes the writes still queued.
        Store writer(dir);
        runTask(writer.init());
        for (const Case &c : cases)
            writer.set(QString::fromLatin1(c.name), c.value);
    }
    const auto store = openStore(dir);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QString::fromLatin1(c.name);
        EXPECT_EQ(store->getString(key), c.string);
        EXPECT_EQ(store->getBool(key), c.boolean);
        EXPECT_EQ(store->getInt(key), c.integer);
        EXPECT_EQ(store->getReal(key), c.real);
        EXPECT_EQ(store->getNumber(key), c.number);
    }
    EXPECT_EQ(store->getNumber(u"missing"_s), std::nullopt);
}

// Elements of another kind are skipped and do not spoil the list, so the mixed case yields 2 and 4
// as integers and x as text. A value that is not a list, or a missing key, reads as an empty list.
TEST_F(StoreTest, ListReadsKeepOnlyElementsOfTheAskedKind) {
    struct Case {
        const char *name;
        Json value;
        QList<qint64> ints;
        QStringList strings;
    };
    const Case cases[] = {
        {"mixed", Json::array({2, "x", 4}), {2, 4}, {u"x"_s}},
        {"reals are no ints", Json::array({2.0, 3}), {3}, {}},
        {"empty list", Json::array(), {}, {}},
        {"not a list", "2, 4", {}, {}},
        {"object", Json{{"a", 1}}, {}, {}},
    };
    Store store(std::nullopt);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store.set(u"k"_s, c.value);
        EXPECT_EQ(store.getIntList(u"k"_s), c.ints);
        EXPECT_EQ(store.getStringList(u"k"_s), c.strings);
    }
    EXPECT_TRUE(store.getIntList(u"missing"_s).isEmpty());
}

TEST_F(StoreTest, NullAndNonFiniteRealsRemoveTheKey) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<const char *, Json> removers[] = {
        {"null", nullptr}, {"NaN", nan}, {"+inf", inf}, {"-inf", -inf}};
    auto store = openStore(dir);
    // The key first gets a real value, so there is something to remove, and the neighbouring key
    // shows that nothing else goes with it. The file is checked too: the key must be gone, not
    // stored as null.
    for (const auto &[name, value] : removers) {
        SCOPED_TRACE(name);
        store->set(u"keep"_s, 1);
        store->set(u"drop"_s, 2.5);
        store->set(u"drop"_s, value);
        store->pendingWrite().waitForFinished();
        EXPECT_EQ(store->getNumber(u"drop"_s), std::nullopt);
        EXPECT_EQ(fileJson(file), Json({{"keep", 1}}));
    }
}

TEST_F(StoreTest, ValuesWithoutAJsonFormStillLeaveAReadableFile) {
    auto store = openStore(dir);
    // Unlike a NaN set directly, one inside a list does not remove the key. It is written as null,
    // so the other elements keep their positions.
    store->set(u"splits"_s, Json::array({1.5, std::numeric_limits<double>::quiet_NaN()}));
    // The byte 0xff is not valid UTF-8. It must not stop the write, and it comes back as the
    // replacement character.
    store->set(u"name"_s, std::string("Lena\xff"));
    store->pendingWrite().waitForFinished();

    const auto reopened = openStore(dir);
    ASSERT_TRUE(reopened->file());
    EXPECT_EQ(reopened->data().at("splits"), Json::array({1.5, nullptr}));
    EXPECT_EQ(reopened->getString(u"name"_s), u"Lena\uFFFD"_s);
}

TEST_F(StoreTest, InitReadsWhatTheFileHolds) {
    struct Case {
        const char *name;
        QByteArray content;
        bool fileBacked;
        Json data;
    };
    // Content that is no JSON object counts as empty and is overwritten by the next set. Invalid
    // UTF-8 is the exception: the store gives up the file and works in memory.
    const Case cases[] = {
        {"empty", "", true, Json::object()},
        {"only white space", " \n\t\r\n", true, Json::object()},
        {"a list", "[1, 2]", true, Json::object()},
        {"a number", "42", true, Json::object()},
        {"broken JSON", R"({"userName": "Le)", true, Json::object()},
        {"invalid UTF-8", "{\"userName\": \"Le\xff\"}", false, Json::object()},
        {"an object", R"({"b": 1, "a": 10.0, "c": [2]})", true, Json{{"b", 1}, {"a", 10.0}, {"c", {2}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(tempOf(file));
        writeAll(file, c.content);
        auto store = openStore(dir);
        EXPECT_EQ(store->data().dump(), c.data.dump()); // dump compares member order too
        EXPECT_EQ(store->file().has_value(), c.fileBacked);

        store->set(u"z"_s, true);
        store->pendingWrite().waitForFinished();
        if (c.fileBacked) {
            // The new key comes last. A file holding [1, 2] ends up as {"z":true}, while the
            // members of a readable object stay in front of z in their old order.
            Json expected = c.data;
            expected["z"] = true;
            EXPECT_EQ(readAll(file), QByteArray::fromStdString(expected.dump()));
        } else {
            // The file must stay as it was, byte for byte, even after a set.
            EXPECT_EQ(readAll(file), c.content);
        }
    }
}

TEST_F(StoreTest, FolderOrFileThatCannotBeUsedMeansMemoryOnly) {
    // A plain file in the path makes it impossible to create the folder below it.
    const QString blocker = QDir(home.path()).filePath(u"plain-file"_s);
    writeAll(blocker, "x");
    struct Case {
        const char *name;
        QString dir;
    };
    const Case cases[] = {
        {"folder below a file", QDir(blocker).filePath(u"TIDEWREN"_s)},
        {"state.json is a folder", dir},
    };
    // Creates a folder at the path of state.json itself, so the store's folder exists but its file
    // can be neither read nor replaced.
    QDir().mkpath(file);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto store = openStore(c.dir);
        EXPECT_FALSE(store->file());
        store->set(u"userName"_s, "Lena");
        EXPECT_EQ(store->getString(u"userName"_s), u"Lena"_s);
    }
}

TEST_F(StoreTest, MissingStateFallsBackToACompleteTemporaryFile) {
    struct Case {
        const char *name;
        std::optional<QByteArray> state;
        QByteArray temp;
        Json data;
    };
    // The temporary file counts only when state.json is missing and only if it holds a complete
    // object. A half-written one or a list gives an empty store that is still backed by the file.
    const Case cases[] = {
        {"temporary object", {}, R"({"userName":"Lena"})", Json{{"userName", "Lena"}}},
        {"half-written temporary file", {}, R"({"userName":"Le)", Json::object()},
        {"temporary list", {}, "[1]", Json::object()},
        {"state.json wins", R"({"userName":"Mia"})", R"({"userName":"Lena"})", Json{{"userName", "Mia"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round may have left a state.json, which would win over the temporary file.
        // The store of that round is already destroyed here.
        QFile::remove(file);
        if (c.state)
            writeAll(file, *c.state);
        writeAll(tempOf(file), c.temp);
        const auto store = openStore(dir);
        EXPECT_TRUE(store->file());
        EXPECT_EQ(store->data(), c.data);
    }
}

TEST_F(StoreTest, SetsInARowLeaveTheLastStateAndNoTemporaryFile) {
    auto store = openStore(dir);
    // Each set describes the whole state, so however the writes are grouped, the file ends with
    // the latest one and the temporary file is gone.
    store->set(u"a"_s, 1);
    store->set(u"b"_s, "x");
    store->set(u"a"_s, 2); // an existing key keeps its place
    store->pendingWrite().waitForFinished();

    EXPECT_EQ(readAll(file), R"({"a":2,"b":"x"})");
    EXPECT_FALSE(QFile::exists(tempOf(file)));
}

TEST_F(StoreTest, FailedWriteIsRepairedByTheNextSet) {
    auto store = openStore(dir);
    store->set(u"a"_s, 1);
    store->pendingWrite().waitForFinished();

    // A folder at the temporary path makes the write fail before state.json is touched, so the old
    // content stays complete. The new value is kept in memory.
    QDir().mkpath(tempOf(file)); // the temporary file cannot be written
    store->set(u"b"_s, 2);
    store->pendingWrite().waitForFinished();
    EXPECT_EQ(readAll(file), R"({"a":1})");
    EXPECT_EQ(store->getInt(u"b"_s), 2);

    QDir(tempOf(file)).removeRecursively();
    // The write carries the whole state and not just the new key, which is how b reaches the file
    // together with c.
    store->set(u"c"_s, 3);
    store->pendingWrite().waitForFinished();
    EXPECT_EQ(readAll(file), R"({"a":1,"b":2,"c":3})");
}

TEST_F(StoreTest, DestructorFinishesQueuedWrites) {
    {
        Store store(dir);
        runTask(store.init());
        // Fifty writes of 64 KiB make it likely that some are still waiting when the store goes
        // out of scope. The destructor has to finish them, so the last index, 49, must be in the
        // file.
        const std::string payload(64 * 1024, 'x');
        for (int i = 0; i < 50; ++i)
            store.set(u"n"_s, Json{{"i", i}, {"payload", payload}});
    }
    EXPECT_EQ(fileJson(file).at("n").at("i"), 49);
}

TEST_F(StoreTest, WipeRemovesBothFilesAndWhatComesAfterIsKept) {
    auto store = openStore(dir);
    // Planted by hand, so the wipe has a leftover temporary file to remove as well.
    writeAll(tempOf(file), "{}");
    for (int i = 0; i < 20; ++i)
        store->set(u"n"_s, i); // still queued when the wipe starts
    // The wipe has to deal with the queued writes first. A write that ran after the removal would
    // bring the old data back.
    runTask(store->wipe());

    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(tempOf(file)));
    EXPECT_EQ(store->getInt(u"n"_s), std::nullopt);

    // An entry after the wipe is written, alone, and read back at the next start.
    store->set(u"userName"_s, "Lena");
    store->pendingWrite().waitForFinished();
    EXPECT_EQ(fileJson(file), (Json{{"userName", "Lena"}}));
    // Ends the first store before the next one opens the same folder, so two stores never work on
    // one file.
    store.reset();
    auto next = openStore(dir);
    EXPECT_EQ(next->getString(u"userName"_s), u"Lena"_s);
    EXPECT_EQ(next->getInt(u"n"_s), std::nullopt);
}

// With no file to remove, the wipe still has to clear the values in memory and complete.
TEST_F(StoreTest, WipeOfAMemoryOnlyStoreForgetsTheData) {
    Store store(std::nullopt);
    store.set(u"n"_s, 1);
    runTask(store.wipe());
    EXPECT_TRUE(store.data().empty());
}

} // namespace
} // namespace tw
