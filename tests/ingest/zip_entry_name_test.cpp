/*
 * Feeds tables of names to three functions and compares each result with the expected one: cutting
 * an entry path down to its base name, recognising training files by their ending, and telling
 * which names Windows accepts for a file. The checks use EXPECT_EQ, so one wrong row is reported
 * with its name and the rest of the table still runs.
 */
#include "ingest/zip_entry_name.h"

#include <gtest/gtest.h>

#include <utility>

namespace tw {
namespace {

TEST(ZipEntryName, BaseNameDropsFoldersOfEitherSeparator) {
    // Whichever separator comes last decides. A path that ends in one gives an empty base name,
    // which the two other functions turn down.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"run.fit", u"run.fit"},
        {u"Export/2024/run.FIT", u"run.FIT"},
        {u"a\\b\\ride.tcx", u"ride.tcx"},
        {u"a\\b/c.fit", u"c.fit"},
        {u"a/b\\c.fit", u"c.fit"},
        {u"folder/", u""},
        {u"folder\\", u""},
        {u"", u""},
    };
    for (const auto &[entry, base] : cases)
        EXPECT_EQ(zipEntryBaseName(QString::fromUtf16(entry)), QString::fromUtf16(base)) << QString::fromUtf16(entry).toStdString();
}

TEST(ZipEntryName, TrainingFilesAreFitTcxAndGpxInAnyCase) {
    // Only the ending counts, so a bare ".fit" passes here; hidden files need a check of their
    // own.
    const std::pair<const char16_t *, bool> cases[] = {
        {u"run.fit", true},  {u"RUN.FIT", true},     {u"ride.Tcx", true}, {u"route.gpx", true},
        {u".fit", true},     {u"run.fit.zip", false}, {u"run.fits", false}, {u"fit", false},
        {u"run.pdf", false}, {u"", false},
    };
    for (const auto &[name, training] : cases)
        EXPECT_EQ(isTrainingFileName(QString::fromUtf16(name)), training) << QString::fromUtf16(name).toStdString();
}

TEST(ZipEntryName, PortableNamesExcludeWhatWindowsRefuses) {
    // Device names are matched without regard to case and up to the first dot, so "NUL.tar.gz" is
    // refused, while "com10.fit" and "console.fit" merely begin like one and pass.
    const std::pair<const char16_t *, bool> cases[] = {
        {u"run.fit", true},
        {u"\u00dcbung 1.fit", true},
        {u"console.fit", true},
        {u"com10.fit", true},
        {u"lpt.fit", true},
        {u"nul", false},
        {u"CON.fit", false},
        {u"prn.tcx", false},
        {u"Aux.gpx", false},
        {u"NUL.tar.gz", false},
        {u"aux .fit", false},
        {u"conin$.fit", false},
        {u"CONOUT$", false},
        {u"COM0.fit", false},
        {u"com9.fit", false},
        {u"LPT1.fit", false},
        {u"lpt\u00b2.fit", false},
        {u"", false},
        {u".", false},
        {u"..", false},
        {u"run.", false},
        {u"run.fit ", false},
        {u"a<b", false},
        {u"a>b", false},
        {u"C:run.fit", false},
        {u"say\"hi\"", false},
        {u"a/b", false},
        {u"a\\b", false},
        {u"a|b", false},
        {u"what?", false},
        {u"x*y", false},
        {u"tab\t.fit", false},
        {u"bell\u0007.fit", false},
        {u"nl\n.fit", false},
    };
    for (const auto &[name, portable] : cases)
        EXPECT_EQ(isPortableFileName(QString::fromUtf16(name)), portable) << QString::fromUtf16(name).toStdString();
}

} // namespace
} // namespace tw
