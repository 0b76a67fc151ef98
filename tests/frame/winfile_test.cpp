/*
 * Checks the bounded string and path helpers on small fixed buffers, then drives CWinFile against
 * real files in temporary folders. A helper given too little room still leaves a terminated, cut
 * text in the buffer, so the cases check both the result and what was left behind. The file cases
 * seed a folder with Put, go through open, seek, read or write and close, and compare the bytes on
 * disk with Slurp after closing. One CWinFile is often reused for several opens, so its state
 * carries over from step to step.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/format.h"
#include "frame/winfile.h"
#include "platform/temp_roots.h"

TEST(WinText, StrCopyBounded) {
    char buf[20];
    const char* s19 = "abcdefghijklmnopqrs";
    EXPECT_EQ(StrCopyBounded(buf, 20, s19), buf);
    EXPECT_STREQ(buf, s19);
    EXPECT_EQ(StrCopyBounded(buf, 20, "abcdefghijklmnopqrst"), nullptr);   // 20 characters: cut
    // The first 19 characters of the longer string are s19 itself, so the cut result reads the
    // same as the full copy before it.
    EXPECT_STREQ(buf, s19);
    EXPECT_EQ(StrCopyBounded(buf, 0, "x"), nullptr);
    EXPECT_EQ(StrCopyBounded(nullptr, 5, "x"), nullptr);
    EXPECT_EQ(StrCopyBounded(buf, 5, nullptr), nullptr);
    // Capacity 1 has room for the terminator alone: the text is lost, the call fails, and the
    // buffer becomes an empty string.
    EXPECT_EQ(StrCopyBounded(buf, 1, "x"), nullptr);
    EXPECT_STREQ(buf, "");
}

TEST(WinText, StrCopyAtAndStrCatBounded) {
    char buf[8] = "abc";
    // The capacity is that of the whole buffer, not of what follows the position: 8 minus offset 3
    // leaves 5 bytes, enough for "de" and its terminator.
    EXPECT_EQ(StrCopyAt(buf, 8, buf + 3, "de"), buf + 3);
    EXPECT_STREQ(buf, "abcde");
    EXPECT_EQ(StrCopyAt(buf, 8, buf + 5, "xyz"), nullptr);   // 2 bytes of room + terminator
    EXPECT_STREQ(buf, "abcdexy");
    EXPECT_EQ(StrCopyAt(buf, 8, buf + 8, "x"), nullptr);     // at the capacity
    EXPECT_EQ(StrCopyAt(buf + 1, 7, buf, "x"), nullptr);     // before the buffer
    EXPECT_STREQ(buf, "abcdexy");

    char c[8] = "ab";
    EXPECT_EQ(StrCatBounded(c, 8, "cde"), c);
    EXPECT_STREQ(c, "abcde");
    // Five characters are in use, so two more and the terminator fit: "fg" is kept, "h" is dropped
    // and the result is null.
    EXPECT_EQ(StrCatBounded(c, 8, "fgh"), nullptr);
    EXPECT_STREQ(c, "abcdefg");
    EXPECT_EQ(StrCatBounded(c, 8, ""), c);   // still fits
    char full[4] = {'a', 'b', 'c', 'd'};     // not terminated within its capacity
    EXPECT_EQ(StrCatBounded(full, 4, "x"), nullptr);
    EXPECT_EQ(full[3], 'd');
}

TEST(WinText, UpperCaseAccentAware) {
    // Each pair differs by 0x20, but the rule is no blanket subtraction: 0xE4, 0xE2 and 0xF6 lie
    // in the same range and must come back unchanged.
    const unsigned char lower[] = {0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xE0, 0xE8, 0xEC, 0xF2, 0xF9, 0xFC, 0xF1, 0xE7};
    const unsigned char upper[] = {0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xC0, 0xC8, 0xCC, 0xD2, 0xD9, 0xDC, 0xD1, 0xC7};
    for (size_t i = 0; i < sizeof lower; ++i) EXPECT_EQ(CharUpperAccent(lower[i]), upper[i]);
    for (unsigned c : {0xE4u, 0xE2u, 0xF6u, 0xFFu, 0xC1u, unsigned('1'), unsigned('Z'), unsigned('_')}) EXPECT_EQ(CharUpperAccent(c), c);
    for (int c = 'a'; c <= 'z'; ++c) EXPECT_EQ(CharUpperAccent(c), c - 32);
    // The text is converted in place, so it has to be an array. A hex escape swallows every hex
    // digit after it; here 'n' and '.' end the two escapes.
    char t[] = "dbdat\\equipos\\Le\xF3n-\xE4.dbc";
    EXPECT_STREQ(StrUpperAccent(t), "DBDAT\\EQUIPOS\\LE\xD3N-\xE4.DBC");
}

TEST(WinText, PathPartsTable) {
    // The extension keeps its dot and is sought in the file name only, so the dot in "DIR.D" does
    // not count. The last dot decides, yet the double dot of "A..B" gives no extension.
    struct Case { const char* path; const char* file; const char* ext; } cases[] = {
        {"ARCHIVE.PKF", "ARCHIVE.PKF", ".PKF"},
        {"DIR.D\\FILE", "FILE", ""},
        {"A..B", "A..B", ""},
        {"E:X.WAV", "X.WAV", ".WAV"},
        {"E|X.WAV", "X.WAV", ".WAV"},
        {"SFX/COMENT\\UK\\GOL1.WAV", "GOL1.WAV", ".WAV"},
        {".X", ".X", ".X"},
        {"DIR\\", "", ""},
        {"", "", ""},
        {"A.B.C", "A.B.C", ".C"},
        {"1:X", "1:X", ""},   // not a drive: a digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(PathFileName(c.path), c.file);
        EXPECT_STREQ(PathExtension(c.path), c.ext);
        char buf[64];
        EXPECT_EQ(PathFileName(c.path, buf, sizeof buf), buf);
        EXPECT_STREQ(buf, c.file);
        EXPECT_EQ(PathExtension(c.path, buf, sizeof buf), buf);
        EXPECT_STREQ(buf, c.ext);
    }
    char small[4];
    PathFileName("DIR\\LONGNAME.DBC", small, sizeof small);
    EXPECT_STREQ(small, "LON");
    EXPECT_EQ(PathExtension(nullptr), nullptr);
    EXPECT_TRUE(IsDriveSpec("c:"));
    EXPECT_TRUE(IsDriveSpec("Z|X"));
    EXPECT_FALSE(IsDriveSpec("\xC1:"));
    EXPECT_FALSE(IsDriveSpec("C"));
}

TEST(WinText, ComponentsPrefixesAndJoins) {
    const char* p = "DBDAT\\EQUIPOS/EQ960001.DBC";
    char b[64];
    ASSERT_TRUE(PathComponent(0, p, b, sizeof b));
    EXPECT_STREQ(b, "DBDAT");
    ASSERT_TRUE(PathComponent(1, p, b, sizeof b));
    EXPECT_STREQ(b, "EQUIPOS");
    // Only folders are numbered. Index 2 would be EQ960001.DBC, the file name, so it is refused.
    EXPECT_FALSE(PathComponent(2, p, b, sizeof b));
    ASSERT_TRUE(PathPrefix(0, p, b, sizeof b));
    EXPECT_STREQ(b, "DBDAT");
    ASSERT_TRUE(PathPrefix(1, p, b, sizeof b));
    EXPECT_STREQ(b, "DBDAT\\EQUIPOS");
    EXPECT_FALSE(PathPrefix(2, p, b, sizeof b));
    // Unlike JoinPath, a prefix that is cut to fit still counts as success.
    char cut[4];
    ASSERT_TRUE(PathPrefix(1, p, cut, sizeof cut));
    EXPECT_STREQ(cut, "DBD");
    // A one-character first folder is no candidate, the next level still is.
    ASSERT_TRUE(PathPrefix(0, "X\\SUB\\F", b, sizeof b));
    EXPECT_STREQ(b, "");
    ASSERT_TRUE(PathPrefix(1, "X\\SUB\\F", b, sizeof b));
    EXPECT_STREQ(b, "X\\SUB");

    // A backslash is inserted only when the root is not empty and does not already end in a colon
    // or a slash of either kind. The result is upper-cased, but forward slashes stay as they are.
    struct Join { const char* root; const char* path; const char* out; } joins[] = {
        {"E:", "DBDAT\\X.DBC", "E:DBDAT\\X.DBC"},
        {"", "dbdat\\x.dbc", "DBDAT\\X.DBC"},
        {nullptr, "dbdat\\x.dbc", "DBDAT\\X.DBC"},
        {"C:\\GAME\\", "DBDAT\\X.DBC", "C:\\GAME\\DBDAT\\X.DBC"},
        {"c:/game/", "x", "C:/GAME/X"},
        {"root", "x", "ROOT\\X"},
    };
    for (const Join& j : joins) {
        EXPECT_EQ(JoinPath(j.root, j.path, b, sizeof b), b);
        EXPECT_STREQ(b, j.out);
    }
    // The full result needs 11 characters and a terminator; 8 bytes hold the first 7 characters,
    // and the call reports the cut with null.
    char j8[8];
    EXPECT_EQ(JoinPath("ROOT", "LONGER", j8, sizeof j8), nullptr);
    EXPECT_STREQ(j8, "ROOT\\LO");

    // The directory ends at the last backslash and includes it. A forward slash does not separate
    // here, although PathComponent accepts one.
    struct Dir { const char* path; const char* dir; } dirs[] = {
        {"DBDAT\\EQUIPOS\\X.DBC", "DBDAT\\EQUIPOS\\"}, {"DBDAT/X.DBC", ""}, {"X", ""}, {"\\", "\\"},
    };
    for (const Dir& d : dirs) {
        PathDirectory(d.path, b, sizeof b);
        EXPECT_STREQ(b, d.dir);
        EXPECT_STREQ(CFixedString::GetDirectory(d.path).c_str(), d.dir);
    }
    EXPECT_STREQ(CFixedString::GetDirectory(nullptr).c_str(), "");
}

using WinFileTest = TempRoots;

TEST_F(WinFileTest, MappedAndUnmappedReads) {
    Put(data_ + "/PKG/A.PKF", "0123456789");
    for (bool map : {false, true}) {
        SCOPED_TRACE(map ? "mapped" : "unmapped");
        CWinFile f;
        // The name differs from the stored one in case and separator, and must still be found.
        ASSERT_TRUE(f.Open("pkg\\a.pkf", CWinFile::kRead, map));
        EXPECT_EQ(f.IsMapped(), map);
        EXPECT_EQ(f.GetSize(), 10u);
        char b[11] = {};
        EXPECT_TRUE(f.Seek(6, 0));
        EXPECT_TRUE(f.Read(b, 4));
        EXPECT_STREQ(b, "6789");
        EXPECT_EQ(f.GetPosition(), 10u);
        EXPECT_FALSE(f.Read(b, 1));   // past the end
        // The second argument picks the origin: 0 the start, 1 the current position, 2 the end. So
        // -3 from the end of 10 bytes gives 7, and -2 from there gives 5.
        EXPECT_TRUE(f.Seek(-3, 2));
        EXPECT_EQ(f.GetPosition(), 7u);
        EXPECT_TRUE(f.Seek(-2, 1));
        EXPECT_EQ(f.GetPosition(), 5u);
        std::memset(b, 0, sizeof b);
        EXPECT_FALSE(f.Read(b, 6));   // would pass the end
        if (map) {
            EXPECT_STREQ(b, "");      // and copies nothing
            EXPECT_EQ(f.GetPosition(), 5u);
            EXPECT_TRUE(f.Read(b, 0));
            // Seeking far beyond the 10 bytes is accepted; the range is enforced when reading.
            EXPECT_TRUE(f.Seek(0x7FFFFFFF, 0));
            EXPECT_FALSE(f.Read(b, 0x90000000u));   // no wrap of position + count
        } else {
            EXPECT_FALSE(f.Read(b, 0));   // a read of 0 bytes fails unmapped
        }
        uint16_t date = 0, time = 0;
        EXPECT_TRUE(f.GetDosTime(&date, &time));
        // The top seven bits of a DOS date count years from 1980, so 40 stands for 2020.
        EXPECT_GE(date >> 9, 40);   // 2020 or later
        f.Close();
        EXPECT_FALSE(f.IsOpen());
        EXPECT_FALSE(f.Read(b, 1));
    }
}

TEST_F(WinFileTest, OpenFlagsAndFallback) {
    CWinFile f;
    EXPECT_FALSE(f.Open("NEW.PKF", CWinFile::kRead | CWinFile::kWrite));   // must exist
    ASSERT_TRUE(f.Open("NEW.PKF", CWinFile::kRead | CWinFile::kWrite | CWinFile::kCreateAlways, true));
    EXPECT_FALSE(f.IsMapped());   // read-write files are not mapped
    EXPECT_TRUE(f.Write("abcdef", 6));
    EXPECT_EQ(f.GetPosition(), 6u);
    EXPECT_EQ(f.Flags(), CWinFile::kRead | CWinFile::kWrite | CWinFile::kCreateAlways);
    f.Close();
    EXPECT_EQ(Slurp(user_ + "/NEW.PKF"), "abcdef");
    // An empty file opens but cannot be mapped.
    ASSERT_TRUE(f.Open("EMPTY", CWinFile::kRead | CWinFile::kWrite | CWinFile::kCreateAlways));
    f.Close();
    // Asking for a mapping is a request, not a condition: the open succeeds and reads take the
    // unmapped path, where a count of 0 fails.
    ASSERT_TRUE(f.Open("EMPTY", CWinFile::kRead, true));
    EXPECT_FALSE(f.IsMapped());
    char b;
    EXPECT_FALSE(f.Read(&b, 0));
    f.Close();

    // The fallback: the user folder cannot be made (a file stands in its way),
    // so write access fails; the data file opens for reading only, 0x02 cleared.
    Put(data_ + "/RO/LOCKED.PKF", "locked");
    Put(base_ + "/blocker", "");
    plat::SetUserRoot(base_ + "/blocker/user");
    // The file exists in the data folder, but without the fallback flag a refused write access
    // fails the whole open.
    EXPECT_FALSE(f.Open("RO\\LOCKED.PKF", CWinFile::kRead | CWinFile::kWrite));
    ASSERT_TRUE(f.Open("RO\\LOCKED.PKF", CWinFile::kRead | CWinFile::kWrite | CWinFile::kReadOnlyFallback, true));
    EXPECT_EQ(f.Flags(), CWinFile::kRead | CWinFile::kReadOnlyFallback);
    EXPECT_TRUE(f.IsMapped());   // read only after the fallback: mapped
    char l[7] = {};
    EXPECT_TRUE(f.Read(l, 6));
    EXPECT_STREQ(l, "locked");
}

TEST_F(WinFileTest, WritesOnAMappedFileGoToThePosition) {
    Put(user_ + "/M.BIN", "0123456789");
    CWinFile f;
    ASSERT_TRUE(f.Open("M.BIN", CWinFile::kRead | CWinFile::kWrite));
    // An explicit Map works on a read-write file, whereas the map argument of Open leaves such a
    // file unmapped.
    ASSERT_TRUE(f.Map());
    ASSERT_TRUE(f.Seek(4, 0));
    EXPECT_TRUE(f.Write("ab", 2));
    EXPECT_EQ(f.GetPosition(), 6u);
    char b[3] = {};
    ASSERT_TRUE(f.Seek(4, 0));
    ASSERT_TRUE(f.Read(b, 2));
    EXPECT_STREQ(b, "ab");   // the shared view shows the write
    f.Unmap();
    EXPECT_EQ(f.MappedSize(), 0u);
    f.Close();
    // The two bytes at offsets 4 and 5 were replaced in place, so the length stays 10.
    EXPECT_EQ(Slurp(user_ + "/M.BIN"), "0123ab6789");
}
