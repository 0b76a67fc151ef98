/*
 * Drives the plat file calls with game-style paths against a data folder and a user folder that
 * the TempRoots fixture supplies as data_ and user_. Results are read back through the same calls
 * or straight from the disk, so a wrong host path shows up as well as wrong contents. Writes are
 * expected under user_, while data_ only feeds reads. The wildcard table touches no files and runs
 * without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "temp_roots.h"

using FilesTest = TempRoots;

TEST_F(FilesTest, ReadWriteSeekSizeRoundTrip) {
    plat::File f;
    ASSERT_TRUE(f.Open("DAT\\X.BIN", plat::kFileRead | plat::kFileWrite | plat::kFileCreate));
    EXPECT_EQ(f.Size(), 0);
    EXPECT_EQ(f.Write("hello world", 11), 11);
    EXPECT_EQ(f.Tell(), 11);
    // The file holds 11 bytes, so 5 back from the end is offset 6, the 'w'. Seek returns the new
    // absolute position.
    EXPECT_EQ(f.Seek(-5, plat::kSeekEnd), 6);
    char buf[16] = {};
    EXPECT_EQ(f.Read(buf, 16), 5);   // short at the end
    EXPECT_STREQ(buf, "world");
    EXPECT_EQ(f.Read(buf, 4), 0);
    // The reads stopped at offset 11, so 3 back gives 8.
    EXPECT_EQ(f.Seek(-3, plat::kSeekCurrent), 8);
    // A target before the start and an unknown origin both report -1.
    EXPECT_EQ(f.Seek(-1, plat::kSeekBegin), -1);
    EXPECT_EQ(f.Seek(0, 7), -1);
    EXPECT_TRUE(f.Truncate(5));
    EXPECT_EQ(f.Size(), 5);
    plat::LocalTime t;
    ASSERT_TRUE(f.GetModTime(t));
    EXPECT_GE(t.year, 2020);
    f.Close();
    // A closed file answers -1, which keeps 0 free to mean an empty file or the end of the data.
    EXPECT_EQ(f.Size(), -1);
    EXPECT_EQ(f.Read(buf, 1), -1);
    EXPECT_EQ(plat::FileSize("dat\\x.bin"), 5);
}

TEST_F(FilesTest, CreationFlags) {
    plat::File f;
    EXPECT_FALSE(f.Open("A\\MISSING", plat::kFileRead));
    EXPECT_FALSE(f.Open("A\\MISSING", plat::kFileWrite));   // must exist without 0x08/0x10
    // The failed opens must not leave the parent folder behind either.
    EXPECT_FALSE(std::filesystem::exists(user_ + "/A"));
    ASSERT_TRUE(f.Open("A\\F", plat::kFileWrite | plat::kFileOpenAlways));
    f.Write("abc", 3);
    // Open is called while f still holds the file from the previous open, and must succeed all the
    // same.
    ASSERT_TRUE(f.Open("A\\F", plat::kFileWrite | plat::kFileOpenAlways));   // keeps the contents
    EXPECT_EQ(f.Size(), 3);
    ASSERT_TRUE(f.Open("A\\F", plat::kFileWrite | plat::kFileOpenAlways | plat::kFileCreate));   // empties
    EXPECT_EQ(f.Size(), 0);
    f.Close();
    EXPECT_FALSE(f.Open("A", plat::kFileRead));   // a folder is not a file
    // Reading with open-always takes an existing data file as it is, without a copy.
    Put(data_ + "/B/DATA.BIN", "data");
    ASSERT_TRUE(f.Open("b\\data.bin", plat::kFileRead | plat::kFileOpenAlways));
    EXPECT_EQ(f.HostPath(), data_ + "/B/DATA.BIN");
    // The path was spelled with a lower-case b, so a copy would have created this folder.
    EXPECT_FALSE(std::filesystem::exists(user_ + "/b"));
    ASSERT_TRUE(f.Open("B\\NEW.BIN", plat::kFileRead | plat::kFileOpenAlways));   // missing: made in the user folder
    EXPECT_EQ(f.HostPath(), user_ + "/B/NEW.BIN");
    EXPECT_EQ(f.Size(), 0);
}

TEST_F(FilesTest, MappingsReadAndWriteThrough) {
    Put(data_ + "/PKG.PKF", "packaged bytes");
    plat::File f;
    ASSERT_TRUE(f.Open("pkg.pkf", plat::kFileRead));
    plat::FileMapping m;
    ASSERT_TRUE(m.Map(f));
    f.Close();   // the mapping outlives the descriptor
    ASSERT_EQ(m.Size(), 14u);
    // The mapped bytes carry no terminating zero, so the length has to be passed.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(m.Data()), m.Size()), "packaged bytes");
    // Moving hands the mapping over and leaves m unmapped but usable: it is mapped again below.
    plat::FileMapping moved(std::move(m));
    EXPECT_FALSE(m.IsMapped());
    EXPECT_TRUE(moved.IsMapped());

    ASSERT_TRUE(f.Open("RW.BIN", plat::kFileRead | plat::kFileWrite | plat::kFileCreate));
    EXPECT_FALSE(m.Map(f));   // empty files cannot be mapped
    f.Write("0000", 4);
    // The second argument asks for a writable mapping. Changing byte 1 then turns "0000" into
    // "0x00" in the file itself.
    ASSERT_TRUE(m.Map(f, true));
    m.Data()[1] = 'x';
    EXPECT_TRUE(m.Sync());
    m.Unmap();
    f.Close();
    EXPECT_EQ(Slurp(user_ + "/RW.BIN"), "0x00");
    ASSERT_TRUE(f.Open("RW.BIN", plat::kFileRead));
    EXPECT_FALSE(m.Map(f, true));   // read-only descriptor
}

TEST(Wildcard, MatchTable) {
    struct Case { const char* pattern; const char* name; bool match; } cases[] = {
        {"*.PKF", "ZNT5DAT.PKF", true},
        {"*.PKF", "equipos.pkf", true},
        {"*.PKF", "EQUIPOS.PKF.BAK", false},
        {"*.PKF", "PKF", false},
        {"EQ96*.DBC", "EQ960001.DBC", true},
        {"EQ96*.DBC", "eq96.dbc", true},
        {"EQ96*.DBC", "EQ95001.DBC", false},
        {"EQ96*.DBC", "XEQ960001.DBC", false},
        {"TACTIC.???", "TACTIC.00A", true},
        {"TACTIC.???", "TACTIC.00", false},
        {"TACTIC.???", "TACTIC.0000", false},
        {"?", "", false},
        {"a?c", "ABC", true},
        {"*", "", true},
        {"*", "anything", true},
        {"*", "anything.at.all", false},   // the extension must match as well
        {"*A.X", "BAA.X", false},          // no going back after a '*'
        {"*a.x", "BA.X", true},
        {"*.*", "NOEXT", true},
        {"TACTIC.*", "TACTIC", true},   // ".*" also matches no extension
        {"TACTIC.*", "TACTIC.1F", true},
        {"TACTIC.*", "TACTICS", false},
        {"*A*B*", "xxAyyBzz", true},
        {"*A*B*", "xxByyAzz", false},
        {"le\xF3n", "LE\xD3N", true},   // accented letters fold too
        {"", "", true},
        {"", "a", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
    }
}

TEST_F(FilesTest, FindFilesMergesBothFoldersWithoutRegardToCase) {
    Put(data_ + "/EQUIPOS/EQ960001.DBC", "d1");
    Put(data_ + "/EQUIPOS/eq960002.dbc", "d2");
    Put(data_ + "/EQUIPOS/EQ970001.DBC", "x");
    Put(data_ + "/EQUIPOS/readme.txt", "x");
    Put(user_ + "/equipos/Eq960002.Dbc", "user");
    Put(user_ + "/equipos/EQ960003.DBC", "u3");
    std::filesystem::create_directories(data_ + "/EQUIPOS/EQ96DIR.DBC");
    auto found = plat::FindFiles("Equipos\\EQ96*.DBC");
    // The data folder gives 960001, 960002 and EQ96DIR; the user folder gives 960002 again and
    // 960003. The shared name counts once, which leaves 4, and the checks by index rely on the
    // sorted order.
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].name, "EQ960001.DBC");
    EXPECT_EQ(found[1].name, "Eq960002.Dbc");   // the user folder's entry wins
    // "user" has 4 bytes and "d2" only 2, so the size must come from the same entry as the name.
    EXPECT_EQ(found[1].size, 4u);
    EXPECT_EQ(found[2].name, "EQ960003.DBC");
    EXPECT_EQ(found[3].name, "EQ96DIR.DBC");
    EXPECT_TRUE(found[3].isDirectory);
    // The 4 entries above plus EQ970001.DBC and readme.txt.
    EXPECT_EQ(plat::FindFiles("EQUIPOS\\*.*").size(), 6u);
    EXPECT_EQ(plat::FindFiles("EQUIPOS\\*.TXT").size(), 1u);
    EXPECT_TRUE(plat::FindFiles("NOFOLDER\\*.*").empty());
    EXPECT_EQ(plat::FindFiles("C:*.*").size(), 1u);   // the roots: one folder EQUIPOS
}

TEST_F(FilesTest, WholeFileWritesLeaveNoTemporaryBehind) {
    ASSERT_TRUE(plat::WriteWholeFile("C:TACTICS\\MANAGER.000", "abc", 3));
    // The second text is shorter, so anything left of the first would show as "dec".
    ASSERT_TRUE(plat::WriteWholeFile("C:TACTICS\\MANAGER.000", "de", 2));
    EXPECT_EQ(Slurp(user_ + "/TACTICS/MANAGER.000"), "de");
    EXPECT_EQ(plat::FindFiles("TACTICS\\*.*").size(), 1u);
    EXPECT_FALSE(plat::WriteWholeFile("TACTICS", "x", 1));   // a folder stands there
    // A file where a folder is wanted.
    EXPECT_FALSE(plat::WriteWholeFile("TACTICS\\MANAGER.000\\X", "x", 1));
    std::vector<uint8_t> b;
    EXPECT_FALSE(plat::ReadWholeFile("TACTICS\\NONE", b));
}

TEST_F(FilesTest, FreeDiskSpaceBeforeAndAfterTheUserFolderExists) {
    // The user folder does not exist yet, and the call must still find a disk to measure.
    EXPECT_GT(plat::FreeDiskSpace(), 0u);
    ASSERT_TRUE(plat::CreateDirectory("X\\Y"));
    EXPECT_TRUE(plat::DirectoryExists("x\\y"));
    EXPECT_TRUE(plat::CreateDirectory("x\\Y"));   // exists already
    EXPECT_GT(plat::FreeDiskSpace(), 0u);
}
