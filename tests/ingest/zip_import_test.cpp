/*
 * Runs the import on archives that ZipBuilder makes in memory and judges it by two things: the
 * number of files it reports and what then lies in the target folder. Most tests go through
 * Target::extract, a few start from an archive file on disk, and those for the byte limits drive
 * ZipUnpacker directly with small ZipLimits. A Target is an empty temporary folder of its own, so
 * no case sees the files of another.
 */
#include "ingest/zip_import.h"
#include "ingest/zip_unpacker.h"
#include "support/temp_env.h"
#include "zip_builder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <zip.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

// Readable failure messages for the lists of file names compared below.
void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace tw {
namespace {

using test::ZipBuilder;
using test::ZipMethod;

// The macro has to be a string literal, since the compiler joins it with the slash after it.
QByteArray dataFile(const char *relative) {
    return test::readAll(QStringLiteral(TIDEWREN_TEST_DATA "/") + QLatin1String(relative));
}

// The contents differ from entry to entry, so a file written with the wrong data is noticed.
QByteArray bytesFor(const QByteArray &name) { return "contents of " + name; }

// A fresh import folder; names() lists every file in it, hidden ones too, so a
// temporary file left behind shows up.
struct Target {
    QTemporaryDir dir;

    QString path() const { return dir.path(); }
    QString file(const QString &name) const { return QDir(dir.path()).filePath(name); }
    // Sorted by name, not by the order of writing, so the expected lists have to be in name order
    // too. Folders are not listed.
    QStringList names() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    int extract(const QByteArray &archive) const { return extractTrainingFilesFromBytes(archive, path()); }
};

// Covers from up to but not including to. The four-digit padding makes name order equal number
// order, which comparisons with names() rely on: 0 to 3000 gives run0000.fit to run2999.fit.
QStringList numberedNames(const char *prefix, int from, int to) {
    QStringList names;
    for (int i = from; i < to; ++i)
        names << QStringLiteral("%1%2.fit").arg(QLatin1String(prefix)).arg(i, 4, 10, QLatin1Char('0'));
    return names;
}

// Returns the builder it was given, so a call to build() can follow directly. Each file holds its
// own name as contents.
ZipBuilder &addNumbered(ZipBuilder &zip, const char *prefix, int count) {
    for (const QString &name : numberedNames(prefix, 0, count))
        zip.add("Activities/" + name.toUtf8(), name.toUtf8());
    return zip;
}

TEST(ZipImport, WritesTheFilesOfAnExportFlatIntoTheFolder) {
    const QByteArray run = dataFile("fit/Activity.fit");
    const QByteArray route = dataFile("gpx/Mojstrovka.gpx");
    const QTemporaryDir source;
    const QString archive = source.filePath(QStringLiteral("export.zip"));
    test::writeAll(archive, ZipBuilder()
                                .add("Export/2024/run.FIT", run)
                                .add("Export/2024/route.gpx", route, ZipMethod::Stored)
                                .build());
    const Target target;

    EXPECT_EQ(extractTrainingFilesFromZip(archive, target.path()), 2);

    EXPECT_EQ(target.names(), QStringList({QStringLiteral("route.gpx"), QStringLiteral("run.FIT")}));
    EXPECT_EQ(test::readAll(target.file(QStringLiteral("run.FIT"))), run);
    EXPECT_EQ(test::readAll(target.file(QStringLiteral("route.gpx"))), route);
}

// One archive per entry name: the file it becomes, or nothing.
TEST(ZipImport, EntryNamesDecideWhatIsWrittenAndUnderWhichName) {
    // An empty optional means that the entry must leave no file at all.
    struct Case {
        QByteArray entry;
        std::optional<QString> written;
        ZipMethod method = ZipMethod::Deflated;
    };
    // Entry names are UTF-8 bytes. The literal with the umlaut is split after \x9c because the b
    // that follows is a hex digit and would otherwise become part of the escape. Hidden files are
    // judged by the base name, so "a\\.run.fit" is refused although the entry itself does not
    // start with a dot.
    const std::vector<Case> cases{
        {"Export/2024/run.FIT", QStringLiteral("run.FIT")},
        {"route.gpx", QStringLiteral("route.gpx"), ZipMethod::Stored},
        {"a\\b\\ride.tcx", QStringLiteral("ride.tcx")},
        {"a\\b/mixed.fit", QStringLiteral("mixed.fit")},
        {"a/b\\mixed.gpx", QStringLiteral("mixed.gpx")},
        {"L\xc3\xa4ufe/\xc3\x9c" "bung.fit", QStringLiteral("\u00dcbung.fit")},
        {"console.fit", QStringLiteral("console.fit")},
        {"com10.fit", QStringLiteral("com10.fit")},
        {".hidden.fit", std::nullopt},
        {"__MACOSX/Export/._run.fit", std::nullopt},
        {"a\\.run.fit", std::nullopt},
        {"manual.pdf", std::nullopt},
        {"run.fit.txt", std::nullopt},
        {"Export/fit", std::nullopt},
        {"CON.fit", std::nullopt},
        {"nul.tar.gpx", std::nullopt},
        {"Com1.tcx", std::nullopt},
        {"lpt9.fit", std::nullopt},
        {"aux .fit", std::nullopt},
        {"C:run.fit", std::nullopt},
        {"what?.fit", std::nullopt},
        {"x*y.gpx", std::nullopt},
        {"in<out>.tcx", std::nullopt},
        {"pipe|.fit", std::nullopt},
        {"say\"hi\".fit", std::nullopt},
        {"tab\t.fit", std::nullopt},
        {"packed.fit", std::nullopt, ZipMethod::Bzip2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry.constData());
        if (c.method == ZipMethod::Bzip2 && !zip_compression_method_supported(ZIP_CM_BZIP2, 1))
            continue; // this libzip cannot write the archive; the rest of the table still runs
        // A new folder for each row matters because existing files are never replaced: a leftover
        // of the same name would block a later entry.
        const Target target;

        const int written = target.extract(ZipBuilder().add(c.entry, bytesFor(c.entry), c.method).build());

        EXPECT_EQ(written, c.written ? 1 : 0);
        EXPECT_EQ(target.names(), c.written ? QStringList{*c.written} : QStringList{});
        if (c.written) {
            EXPECT_EQ(test::readAll(target.file(*c.written)), bytesFor(c.entry));
        }
    }
}

TEST(ZipImport, HiddenFilesResourceForksFoldersAndOtherFilesWriteNothing) {
    const Target target;

    // The folder entry has the ending of a training file, so the ending alone must not be enough
    // to write something.
    EXPECT_EQ(target.extract(ZipBuilder()
                                 .add(".run.fit", "hidden")
                                 .add("__MACOSX/._run.fit", "resource fork")
                                 .add("Handbuch.pdf", "%PDF-1.4")
                                 .addFolder("tracks.fit")
                                 .build()),
              0);

    EXPECT_TRUE(target.names().isEmpty());
}

TEST(ZipImport, NeverReplacesAFile) {
    const Target target;
    test::writeAll(target.file(QStringLiteral("run.fit")), "mine");

    // The count covers files really written, so an entry that gives way to an existing file adds
    // nothing to it.
    EXPECT_EQ(target.extract(ZipBuilder().add("run.fit", "from the archive").build()), 0);

    EXPECT_EQ(target.names(), QStringList{QStringLiteral("run.fit")});
    EXPECT_EQ(test::readAll(target.file(QStringLiteral("run.fit"))), "mine");
}

TEST(ZipImport, KeepsTheFirstOfTwoEntriesWithTheSameBaseName) {
    const Target target;

    // The two names clash only once their folders are dropped, one with a slash and one with a
    // backslash. The first file is then already there and is kept like any other existing file.
    EXPECT_EQ(target.extract(ZipBuilder().add("2023/run.fit", "first").add("2024\\run.fit", "second").build()), 1);

    EXPECT_EQ(target.names(), QStringList{QStringLiteral("run.fit")});
    EXPECT_EQ(test::readAll(target.file(QStringLiteral("run.fit"))), "first");
}

TEST(ZipImport, UnpacksArchivesNestedTwoLevelsDeepButNotThree) {
    // Built from the inside out, as each archive becomes the bytes of an entry in the next.
    // Counted from outer, level1 is one level deep, level2 two and level3 three, so l3.fit must
    // not appear.
    const QByteArray level3 = ZipBuilder().add("l3.fit", "three").build();
    const QByteArray level2 = ZipBuilder().add("l2.fit", "two").add("deeper/level3.zip", level3, ZipMethod::Stored).build();
    const QByteArray level1 = ZipBuilder().add("l1.tcx", "one").add("level2.ZIP", level2).build();
    const QByteArray outer = ZipBuilder().add("nested\\level1.zip", level1).add("outer.gpx", "zero").build();
    const Target target;
    // Nested archives pass through the temporary folder; they must not stay there.
    const QTemporaryDir spillDir;
    test::ScopedEnv env;
    // Set only after both folders exist. On Unix QTemporaryDir follows TMPDIR, so a target created
    // later would lie inside spillDir and make the check for an empty folder fail.
    env.set("TMPDIR", spillDir.path());

    EXPECT_EQ(target.extract(outer), 3);

    EXPECT_EQ(target.names(),
              QStringList({QStringLiteral("l1.tcx"), QStringLiteral("l2.fit"), QStringLiteral("outer.gpx")}));
    EXPECT_EQ(test::readAll(target.file(QStringLiteral("l2.fit"))), "two");
    // Hidden has to be asked for, or a leftover whose name starts with a dot would go unnoticed.
    EXPECT_TRUE(QDir(spillDir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(ZipImport, WritesAtMost3000FilesPerCallInArchiveOrder) {
    struct Case {
        const char *what;
        // A function rather than the bytes, so that an archive is built only when its case runs.
        std::function<QByteArray()> archive;
        QStringList written;
    };
    // The limit is shared with nested archives: after 2000 files from inner.zip only 1000 of the
    // 1500 beside it are written, b0000.fit to b0999.fit. Without sharing, all 3500 would be
    // there.
    const std::vector<Case> cases{
        {"3500 files in one archive",
         [] {
             ZipBuilder zip;
             return addNumbered(zip, "run", 3500).build();
         },
         numberedNames("run", 0, 3000)},
        {"2000 in a nested archive, then 1500 beside it",
         [] {
             ZipBuilder inner;
             ZipBuilder outer;
             outer.add("inner.zip", addNumbered(inner, "a", 2000).build());
             return addNumbered(outer, "b", 1500).build();
         },
         numberedNames("a", 0, 2000) + numberedNames("b", 0, 1000)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Target target;

        EXPECT_EQ(target.extract(c.archive()), 3000);

        EXPECT_EQ(target.names(), c.written);
    }
}

TEST(ZipImport, ACorruptArchiveWritesNothing) {
    // Stored, so that the contents stand unchanged in the archive and indexOf can find them below.
    const QByteArray valid = ZipBuilder().add("run.fit", "intact contents", ZipMethod::Stored).build();
    QByteArray badChecksum = valid;
    // The checksum in the headers stays as it was and no longer matches the data. The archive
    // itself still has its full structure, so the damage shows only when the entry is read.
    badChecksum[badChecksum.indexOf("intact")] = 'X';
    const std::vector<std::pair<const char *, QByteArray>> cases{
        {"empty", QByteArray()},
        {"not an archive", "PK\x03\x04 but nothing after it"},
        {"cut in half", valid.first(valid.size() / 2)},
        {"without its last byte", valid.chopped(1)},
        {"data that fails its checksum", badChecksum},
    };
    for (const auto &[what, archive] : cases) {
        SCOPED_TRACE(what);
        const Target target;

        EXPECT_EQ(target.extract(archive), 0);

        // names() includes hidden files, so a partly written temporary file would fail this as
        // well.
        EXPECT_TRUE(target.names().isEmpty());
    }
}

TEST(ZipImport, ACorruptNestedArchiveIsSkippedAndTheRestUnpacked) {
    const QByteArray valid = ZipBuilder().add("inner.fit", "inner").build();
    const Target target;

    // The broken archives come first, so after.fit is written only if the walk goes on after each
    // of them. Taking 10 bytes off the end cuts into the closing record of the ZIP format, which
    // is at least 22 bytes long.
    EXPECT_EQ(target.extract(ZipBuilder()
                                 .add("garbage.zip", "not an archive")
                                 .add("truncated.zip", valid.first(valid.size() - 10))
                                 .add("empty.zip", QByteArray())
                                 .add("after.fit", "after")
                                 .build()),
              1);

    EXPECT_EQ(target.names(), QStringList{QStringLiteral("after.fit")});
}

TEST(ZipImport, UnreadableArchiveOrFolderWritesNothing) {
    const Target target;
    const QByteArray archive = ZipBuilder().add("run.fit", "run").build();
    // Lies inside the target and is never created, neither here nor by the import, as the last
    // check makes sure.
    const QString missingFolder = target.file(QStringLiteral("missing"));

    EXPECT_EQ(extractTrainingFilesFromZip(target.file(QStringLiteral("missing.zip")), target.path()), 0);
    EXPECT_EQ(extractTrainingFilesFromBytes(archive, missingFolder), 0);

    EXPECT_FALSE(QFileInfo::exists(missingFolder));
}

TEST(ZipImport, EntriesMustHoldBetweenOneByteAnd60MiB) {
    // 60 * 1024 * 1024. Both ends are tested: zero bytes and limit + 1 are refused, exactly limit
    // is accepted. The zeros deflate to very little, so the archive stays small.
    constexpr qsizetype limit = 62'914'560;
    const Target target;

    EXPECT_EQ(target.extract(ZipBuilder()
                                 .add("empty.fit", QByteArray())
                                 .add("largest.fit", QByteArray(limit, '\0'))
                                 .add("too-large.fit", QByteArray(limit + 1, '\0'))
                                 .build()),
              1);

    EXPECT_EQ(target.names(), QStringList{QStringLiteral("largest.fit")});
    // The size is enough here and spares reading 60 MiB back.
    EXPECT_EQ(QFileInfo(target.file(QStringLiteral("largest.fit"))).size(), limit);
}

// The header's size is what the limits are checked against before inflating;
// data that disagrees with it is refused and leaves nothing behind.
TEST(ZipImport, EntriesWhoseDeclaredSizeLiesAreSkipped) {
    struct Case {
        qsizetype actual;
        quint32 declared;
        bool written;
    };
    // The rows fail for different reasons. With 1 MiB declared as 100 there is more data than
    // promised, with 100 declared as 1000 there is less. A declared 0 falls below the minimum of
    // one byte, and 0x7fffffff lies above the 60 MiB limit whatever the data holds.
    const std::vector<Case> cases{
        {100, 100, true}, // the header rewritten with the truth changes nothing
        {1 << 20, 100, false},
        {100, 1000, false},
        {100, 0, false},
        {100, 0x7fffffff, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.actual << " bytes declared as " << c.declared);
        QByteArray archive = ZipBuilder().add("lie.fit", QByteArray(c.actual, 'x')).build();
        // Both headers get the same value, so they agree with each other and only the data
        // contradicts them.
        test::setDeclaredSize(archive, "lie.fit", c.declared);
        const Target target;

        EXPECT_EQ(target.extract(archive), c.written ? 1 : 0);

        EXPECT_EQ(target.names(), c.written ? QStringList{QStringLiteral("lie.fit")} : QStringList{});
    }
}

// Small limits stand in for the real ones, which are too large to reach in a test.
TEST(ZipImport, InflatedBytesPerCallAreBounded) {
    // Stored, so its contents are not shrunk by deflating.
    const QByteArray nested = ZipBuilder().add("nested.fit", QByteArray(300, 'n'), ZipMethod::Stored).build();
    QByteArray lie = ZipBuilder().add("lie.fit", QByteArray(100'000, 'x')).add("next.fit", QByteArray(800, 'y')).build();
    test::setDeclaredSize(lie, "lie.fit", 100);
    struct Case {
        const char *what;
        qint64 budget;
        QByteArray archive;
        QStringList written;
    };
    // With 1000 bytes, a.fit leaves 400, b.fit needs 600 and is passed over at no cost, and c.fit
    // still fits with 300. The lying entry costs 101 bytes, not 100,000, so 899 remain and
    // next.fit with 800 is written. In the last case nested.zip and the 300 bytes inside it use up
    // the budget exactly, and the single byte of after.fit no longer fits.
    const std::vector<Case> cases{
        {"an entry beyond what is left is not read, smaller ones after it are", 1000,
         ZipBuilder()
             .add("a.fit", QByteArray(600, 'a'))
             .add("b.fit", QByteArray(600, 'b'))
             .add("c.fit", QByteArray(300, 'c'))
             .build(),
         {QStringLiteral("a.fit"), QStringLiteral("c.fit")}},
        {"reading stops one byte past a lying header", 1000, lie, {QStringLiteral("next.fit")}},
        {"a nested archive's own bytes count", nested.size() + 300,
         ZipBuilder().add("nested.zip", nested, ZipMethod::Stored).add("after.fit", "1").build(),
         {QStringLiteral("nested.fit")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Target target;
        // Only the named limit is set; the others keep the defaults of ZipLimits.
        ZipUnpacker unpacker(target.path(), ZipLimits{.maxInflatedBytes = c.budget});

        unpacker.unpack(c.archive);

        EXPECT_EQ(unpacker.count(), c.written.size());
        EXPECT_EQ(target.names(), c.written);
    }
}

TEST(ZipImport, ArchivesAboveTheSizeLimitAreNotOpened) {
    // A nested archive that deflates well, so the outer one stays far smaller.
    const QByteArray nested = ZipBuilder()
                                  .add("padding.bin", QByteArray(20'000, '\0'), ZipMethod::Stored)
                                  .add("nested.fit", "nested")
                                  .build();
    const QByteArray outer = ZipBuilder().add("nested.zip", nested).add("outer.fit", "outer").build();
    // The cases depend on this order of sizes. If outer were the larger one, a limit of
    // nested.size() would already shut out the whole archive.
    ASSERT_LT(outer.size(), nested.size());
    struct Case {
        qint64 limit;
        QStringList written;
    };
    // The limit is inclusive and applies to nested archives as well as to the outer one. One byte
    // below nested.size() loses only the nested files, one byte below outer.size() loses
    // everything. padding.bin is no training file and so is never expected.
    const std::vector<Case> cases{
        {nested.size(), {QStringLiteral("nested.fit"), QStringLiteral("outer.fit")}},
        {nested.size() - 1, {QStringLiteral("outer.fit")}},
        {outer.size(), {QStringLiteral("outer.fit")}},
        {outer.size() - 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.limit);
        const Target target;
        ZipUnpacker unpacker(target.path(), ZipLimits{.maxArchiveBytes = c.limit});

        unpacker.unpack(outer);

        EXPECT_EQ(target.names(), c.written);
    }
}

TEST(ZipImport, ArchiveFilesAbove2GiBAreNotRead) {
    // 2 to the power of 31, one more than a 32-bit int can hold, hence qint64.
    constexpr qint64 limit = 2'147'483'648;
    const QByteArray archive = ZipBuilder().add("run.fit", "run").build();
    for (const auto &[size, written] : {std::pair{limit, 1}, std::pair{limit + 1, 0}}) {
        SCOPED_TRACE(size);
        const QTemporaryDir source;
        const QString path = source.filePath(QStringLiteral("large.zip"));
        // The archive stays valid at either size, so a refusal can only come from the size.
        test::writeWithGap(path, archive, size);
        ASSERT_EQ(QFileInfo(path).size(), size);
        const Target target;

        EXPECT_EQ(extractTrainingFilesFromZip(path, target.path()), written);
    }
}

} // namespace
} // namespace tw
