/*
 * Checks how game paths become host paths: which spellings are accepted, which root wins, and what
 * is refused. Reads look in the user folder first and then in the data folder, ignoring case;
 * writes, renames and deletes touch the user folder only. The roots are process-wide settings, so
 * the tests that set them without the fixture clear them again at the end. Later tests change
 * folders between lookups, and from several threads, to show that cached listings do not go stale.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "core/exception.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "temp_roots.h"

using PathsTest = TempRoots;

TEST_F(PathsTest, ReadsResolveWithoutRegardToCaseUserFolderFirst) {
    Put(data_ + "/DBDAT/equipos/eq960001.dbc", "data-team");
    Put(data_ + "/DBDAT/Nombres.1", "data-names");
    Put(data_ + "/musicas/Menu.s3m", "data-music");
    Put(data_ + "/cursores/wait.cur", "data-cursor");
    Put(user_ + "/dbdat/NOMBRES.1", "user-names");
    Put(user_ + "/TACTICS/MANAGER.000", "user-save");
    Put(data_ + "/TACTICS/MANAGER.000", "data-save");
    // Slashes of either kind, a C: prefix with or without a slash after it, doubled separators and
    // "." parts must all lead to the same file.
    struct Case { const char* path; const char* content; } cases[] = {
        {"DBDAT\\EQUIPOS\\EQ960001.DBC", "data-team"},
        {"dbdat/equipos/EQ960001.dbc", "data-team"},
        {"C:DBDAT\\equipos\\eq960001.DBC", "data-team"},
        {"c:\\DBDAT\\EQUIPOS\\EQ960001.DBC", "data-team"},
        {"DBDAT\\\\.\\EQUIPOS\\EQ960001.DBC", "data-team"},
        {"DBDAT\\NOMBRES.1", "user-names"},            // user folder beats data folder
        {"C:TACTICS\\MANAGER.000", "user-save"},
        {"MUSICAS\\MENU.S3M", "data-music"},
        {"Cursores\\WAIT.CUR", "data-cursor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string host = plat::ResolveRead(c.path);
        ASSERT_FALSE(host.empty());
        EXPECT_EQ(Slurp(host), c.content);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(plat::ReadWholeFile(c.path, bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.content);
    }
    // A path that is well formed but matches nothing gives an empty string; only refused paths
    // throw.
    EXPECT_TRUE(plat::ResolveRead("DBDAT\\EQUIPOS\\EQ960002.DBC").empty());
    EXPECT_TRUE(plat::ResolveRead("NOWHERE\\X").empty());
    EXPECT_FALSE(plat::FileExists("DBDAT\\EQUIPOS"));   // a folder, not a file
    EXPECT_TRUE(plat::DirectoryExists("dbdat\\EQUIPOS"));
}

TEST_F(PathsTest, RefusedPathsThrowFileNotFoundWithThePath) {
    const char* refused[] = {
        "..\\SECRET",  "DBDAT\\..\\..\\X", "a/../b", "/etc/passwd", "\\etc\\passwd",
        "D:TACTICS\\MANAGER.000", "e:\\X", "Z|X", "C:..\\X",
    };
    for (const char* p : refused) {
        SCOPED_TRACE(p);
        try {
            plat::ResolveRead(p);
            // Without this line a call that returns normally would pass unnoticed.
            ADD_FAILURE() << "not refused";
        } catch (const CGFXException& e) {
            EXPECT_EQ(e.code, CGFXException::kFileNotFound);
            // The exception carries the path as the caller wrote it, not a converted form.
            EXPECT_STREQ(e.text, p);
        }
        EXPECT_THROW(plat::ResolveWrite(p), CGFXException);
        EXPECT_THROW(plat::FileExists(p), CGFXException);
        plat::File f;
        EXPECT_THROW(f.Open(p, plat::kFileWrite | plat::kFileCreate), CGFXException);
        EXPECT_THROW(plat::DeleteFile(p), CGFXException);
        EXPECT_THROW(plat::FindFiles(p), CGFXException);
    }
    EXPECT_FALSE(std::filesystem::exists(user_));   // nothing was created on the way
    // Names that merely contain dots are fine.
    EXPECT_NO_THROW(plat::ResolveRead("...\\A..B\\.X"));
}

TEST_F(PathsTest, WritesGoToUserFolderKeepingExistingCase) {
    Put(user_ + "/Tactics/tactic.000", "old");
    Put(data_ + "/VAREZAR/readme", "x");
    // expectHost is relative to the user folder. VAREZAR exists only in the data folder at first,
    // so its row also shows that the missing parent is made on the user side.
    struct Case { const char* path; const char* expectHost; } cases[] = {
        {"C:TACTICS\\TACTIC.000", "/Tactics/tactic.000"},   // existing names reused
        {"C:TACTICS\\TACTIC.001", "/Tactics/TACTIC.001"},   // new name as the game spells it
        {"C:VAREZAR\\FIRST001.CPT", "/VAREZAR/FIRST001.CPT"},
        {"NewDir\\Sub\\File.Txt", "/NewDir/Sub/File.Txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        plat::File f;
        ASSERT_TRUE(f.Open(c.path, plat::kFileWrite | plat::kFileCreate));
        EXPECT_EQ(f.Write("new", 3), 3);
        f.Close();
        EXPECT_EQ(Slurp(user_ + c.expectHost), "new");
        // The read lookup must find the new file at once, even if the folder was listed before.
        EXPECT_EQ(plat::ResolveRead(c.path), user_ + c.expectHost);
    }
    EXPECT_EQ(Slurp(data_ + "/VAREZAR/readme"), "x");
    // A second spelling of a new folder finds the first one.
    ASSERT_TRUE(plat::WriteWholeFile("newdir\\SUB\\other", "o", 1));
    EXPECT_EQ(Slurp(user_ + "/NewDir/Sub/other"), "o");
}

TEST_F(PathsTest, WritingADataFileWorksOnAUserCopy) {
    Put(data_ + "/DAT/table.dat", "0123456789");
    plat::File f;
    // There is no create flag here: the open succeeds because the data file exists, and write
    // access brings its contents into the user folder first.
    ASSERT_TRUE(f.Open("dat\\TABLE.DAT", plat::kFileRead | plat::kFileWrite));
    ASSERT_EQ(f.Seek(2, plat::kSeekBegin), 2);
    ASSERT_EQ(f.Write("ab", 2), 2);
    f.Close();
    EXPECT_EQ(Slurp(data_ + "/DAT/table.dat"), "0123456789");
    // Two bytes were replaced at offset 2. The other eight are the original ones, which shows that
    // the whole file was copied.
    EXPECT_EQ(Slurp(user_ + "/dat/TABLE.DAT"), "01ab456789");   // as the game spells it
    // The user copy now wins for reads.
    std::vector<uint8_t> b;
    ASSERT_TRUE(plat::ReadWholeFile("DAT\\TABLE.DAT", b));
    EXPECT_EQ(std::string(b.begin(), b.end()), "01ab456789");
    // Deleting removes only the user copy: the data file shows through again.
    EXPECT_TRUE(plat::DeleteFile("DAT\\TABLE.DAT"));
    // The data file is still readable under this path, yet there is no user copy left to delete,
    // so the result is false.
    EXPECT_FALSE(plat::DeleteFile("DAT\\TABLE.DAT"));
    EXPECT_EQ(plat::ResolveRead("DAT\\TABLE.DAT"), data_ + "/DAT/table.dat");
}

TEST_F(PathsTest, CacheFollowsTheGamesOwnChanges) {
    // Fill the cache for the folder, then change it quickly through the game.
    ASSERT_TRUE(plat::CreateDirectory("SAVES"));
    // This miss looks into SAVES while it is empty. If the write below did not refresh what is
    // remembered of the folder, the next lookup would miss too.
    EXPECT_TRUE(plat::ResolveRead("saves\\a").empty());
    ASSERT_TRUE(plat::WriteWholeFile("SAVES\\A", "1", 1));
    EXPECT_EQ(plat::ResolveRead("saves\\a"), user_ + "/SAVES/A");
    ASSERT_TRUE(plat::RenameFile("saves\\a", "SAVES\\B"));
    EXPECT_TRUE(plat::ResolveRead("saves\\a").empty());
    EXPECT_EQ(plat::ResolveRead("saves\\b"), user_ + "/SAVES/B");
    ASSERT_TRUE(plat::DeleteFile("SAVES\\b"));
    EXPECT_TRUE(plat::ResolveRead("saves\\b").empty());
    // An outside change is seen as well.
    Put(user_ + "/SAVES/c", "c");
    EXPECT_EQ(plat::ResolveRead("SAVES\\C"), user_ + "/SAVES/c");
}

TEST_F(PathsTest, RenameReplacesAtomicallyAndCanChangeCase) {
    ASSERT_TRUE(plat::WriteWholeFile("T\\x.tmp", "new", 3));
    ASSERT_TRUE(plat::WriteWholeFile("T\\SAVE.000", "old", 3));
    ASSERT_TRUE(plat::RenameFile("T\\X.TMP", "t\\save.000"));   // replaces SAVE.000 whatever the case
    EXPECT_EQ(Slurp(user_ + "/T/SAVE.000"), "new");
    EXPECT_FALSE(std::filesystem::exists(user_ + "/T/x.tmp"));
    // Ignoring case, the target is the source itself, so it must not be removed as a file to be
    // replaced. The two exists checks need a case-sensitive file system to tell the names apart.
    ASSERT_TRUE(plat::RenameFile("T\\SAVE.000", "T\\Save.000"));
    EXPECT_TRUE(std::filesystem::exists(user_ + "/T/Save.000"));
    EXPECT_FALSE(std::filesystem::exists(user_ + "/T/SAVE.000"));
    // Data files are never renamed away.
    Put(data_ + "/D/F", "f");
    EXPECT_FALSE(plat::RenameFile("D\\F", "D\\G"));
    EXPECT_TRUE(std::filesystem::exists(data_ + "/D/F"));
}

TEST_F(PathsTest, Windows1252NamesOnDisk) {
    // The literals are split because a hex escape takes in every hex digit that follows: "\xF1a"
    // would be read as one escape.
    const std::string game = "Espa\xF1" "a\\Le\xF3n.txt";
    ASSERT_TRUE(plat::WriteWholeFile(game.c_str(), "x", 1));
    // Names are stored on disk as UTF-8: the single byte F1 becomes C3 B1, and F3 becomes C3 B3.
    EXPECT_TRUE(std::filesystem::exists(user_ + "/Espa\xC3\xB1" "a/Le\xC3\xB3n.txt"));
    // Upper-cased accented letters find the same file.
    EXPECT_FALSE(plat::ResolveRead("ESPA\xD1" "A\\LE\xD3N.TXT").empty());
    struct Case { std::string cp1252, utf8; } names[] = {
        {"abc", "abc"}, {"\xA3" "5", "\xC2\xA3" "5"}, {"\x80", "\xE2\x82\xAC"}, {"\xFF", "\xC3\xBF"},
    };
    for (const Case& c : names) {
        EXPECT_EQ(plat::GameNameToDisk(c.cp1252), c.utf8);
        EXPECT_EQ(plat::DiskNameToGame(c.utf8), c.cp1252);
    }
    // Bytes that are not UTF-8, or characters outside Windows-1252, stay as they are.
    for (std::string raw : {std::string("\xF1" "x"), std::string("\xE2\x82"), std::string("\xE4\xB8\xAD"),
                            std::string("\xC0\x80")})
        EXPECT_EQ(plat::DiskNameToGame(raw), raw);
}

TEST(Paths, ParseDataArgumentTakesTheFolderOut) {
    char a0[] = "vd98", a1[] = "--data", a2[] = "/some/where", a3[] = "-x";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    int argc = 4;
    EXPECT_TRUE(plat::ParseDataArgument(argc, argv));
    // The option and its value are both removed, so 4 arguments become 2 and -x moves down to
    // index 1.
    EXPECT_EQ(argc, 2);
    EXPECT_STREQ(argv[1], "-x");
    EXPECT_EQ(plat::DataRoot(), "/some/where");
    char b1[] = "--data=/else/";
    char* argv2[] = {a0, b1, nullptr};
    argc = 2;
    EXPECT_TRUE(plat::ParseDataArgument(argc, argv2));
    // The trailing slash is dropped, so that names can be appended with a single separator.
    EXPECT_EQ(plat::DataRoot(), "/else");
    char* argv3[] = {a0, a1, nullptr};
    argc = 2;
    // An option without its value fails, but it is still taken out of the list.
    EXPECT_FALSE(plat::ParseDataArgument(argc, argv3));
    EXPECT_EQ(argc, 1);
    plat::SetDataRoot("");
}

namespace {
// Restores an environment variable when the test ends.
struct SavedEnv {
    // An unset variable and an empty one are kept apart by had. It must stay declared before
    // value, whose initializer reads it. The text is copied because a later setenv may invalidate
    // the pointer from getenv.
    explicit SavedEnv(const char* n) : name(n), had(std::getenv(n) != nullptr), value(had ? std::getenv(n) : "") {}
    ~SavedEnv() { had ? ::setenv(name, value.c_str(), 1) : ::unsetenv(name); }
    const char* name;
    bool had;
    std::string value;
};
}  // namespace

TEST(Paths, DefaultRootsComeFromTheEnvironment) {
    SavedEnv xdg("XDG_DATA_HOME"), home("HOME"), data("VARDOLIN98_DATA");
    // Clearing both roots makes the following calls fall back to the environment. It is read at
    // each call: the expected results change below without another Set call.
    plat::SetDataRoot("");
    plat::SetUserRoot("");
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(plat::UserRoot(), "/tmp/xdg-test/vardolin98");
    ::setenv("XDG_DATA_HOME", "", 1);
    ::setenv("HOME", "/tmp/home-test", 1);
    EXPECT_EQ(plat::UserRoot(), "/tmp/home-test/.local/share/vardolin98");
    ::setenv("XDG_DATA_HOME", "relative", 1);   // not absolute: ignored
    EXPECT_EQ(plat::UserRoot(), "/tmp/home-test/.local/share/vardolin98");
    ::setenv("VARDOLIN98_DATA", "/tmp/data-test", 1);
    EXPECT_EQ(plat::DataRoot(), "/tmp/data-test");
    ::unsetenv("VARDOLIN98_DATA");
    // With the variable gone, the folder set at build time is the last resort.
    EXPECT_EQ(plat::DataRoot(), VARDOLIN_DEMO_DATA);
    plat::SetUserRoot("/elsewhere/");
    EXPECT_EQ(plat::UserRoot(), "/elsewhere");
    plat::SetUserRoot("");
}

TEST_F(PathsTest, ThreadsShareTheCache) {
    // The audio threads look files up while the main thread writes saves.
    Put(data_ + "/Sonidos/click.wav", "c");
    std::vector<std::thread> threads;
    // The workers only count failures, and the check runs after the join on the main thread.
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run; failures can
        // be shared by reference because it outlives the joins.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                if (plat::ResolveRead("SONIDOS\\CLICK.WAV").empty()) ++failures;
                std::string name = "SAVES\\T" + std::to_string(t) + "_" + std::to_string(i);
                if (!plat::WriteWholeFile(name.c_str(), "x", 1)) ++failures;
                // Each thread looks for the file it has just written while the others add theirs
                // to the same folder, so a listing overwritten with an older one would show here.
                if (plat::ResolveRead(name.c_str()).empty()) ++failures;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures.load(), 0);
    // 4 threads with 50 names each, all different through t and i, make 200 files.
    EXPECT_EQ(plat::FindFiles("saves\\t*").size(), 200u);
}
