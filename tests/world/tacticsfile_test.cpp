#include "world/tacticsfile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/datafile.h"
#include "frame/package.h"
#include "platform/paths.h"
#include "platform/temp_roots.h"

namespace {

// Paths below the temporary base: "data/..." or "user/...".
class TacticsFileTest : public TempRoots {
protected:
    void Put(const std::string& rel, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path p = std::filesystem::path(base_) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::vector<uint8_t> Slurp(const std::string& rel) {
        std::ifstream in(std::filesystem::path(base_) / rel, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    static CTacticsFile Sample() {
        CTacticsFile t;
        t.SetName("4-4-2 Pressing");
        t.SetPlayer("Manager One");
        t.date = CDate(3, 9, 1998);
        t.hour = 21;
        t.minute = 7;
        for (int k = 0; k < 11; ++k)
            for (int i = 0; i < 8; ++i) t.positions[k].v[i] = k * 20 + i;
        return t;
    }
    // A record bound to a file is renamed, saved over that same file and
    // read back from it.
    static void ExpectWrittenOverInPlace(CTacticsFile& r, const char* fileName) {
        r.SetName("Changed");
        ASSERT_EQ(r.Write(), 1);
        EXPECT_STREQ(r.fileName, fileName);
        CTacticsFile again;
        std::strcpy(again.fileName, fileName);
        ASSERT_EQ(again.Read(), 1);
        EXPECT_STREQ(again.name, "Changed");
    }
};

std::vector<uint8_t> Scrambled(const std::string& s) {
    std::vector<uint8_t> b(s.begin(), s.end());
    datafile::ScrambleText2(b.data(), b.size());
    return b;
}

TEST_F(TacticsFileTest, EncodesTheExactLayout) {
    CTacticsFile t;
    t.SetName("AB");
    t.SetPlayer("C");
    t.date = CDate(31, 12, 1998);
    t.hour = 23;
    t.minute = 59;
    t.positions[0].v[0] = 0x12345;  // only the low 16 bits are kept
    t.positions[10].v[7] = 198;
    const std::vector<uint8_t> b = t.Encode();
    ASSERT_EQ(b.size(), 187u + 2 + 1);
    std::vector<uint8_t> want = {0xFF, 2, 0};
    for (uint8_t x : Scrambled("AB")) want.push_back(x);
    want.push_back(1);
    want.push_back(0);
    for (uint8_t x : Scrambled("C")) want.push_back(x);
    const uint8_t tail[] = {31, 12, 0xCE, 0x07, 23, 59, 0x45, 0x23};
    want.insert(want.end(), tail, tail + sizeof tail);
    EXPECT_TRUE(std::equal(want.begin(), want.end(), b.begin()));
    EXPECT_EQ(b[b.size() - 2], 198);
    EXPECT_EQ(b[b.size() - 1], 0);
}

TEST_F(TacticsFileTest, FullLengthNamesGive227Bytes) {
    CTacticsFile t;
    t.SetName(std::string(30, 'N').c_str());  // cut to 24
    t.SetPlayer(std::string(20, 'P').c_str());  // cut to 16
    EXPECT_EQ(std::strlen(t.name), 24u);
    EXPECT_EQ(std::strlen(t.player), 16u);
    EXPECT_EQ(t.Encode().size(), 227u);
}

TEST_F(TacticsFileTest, DecodeRoundTripsAndKeepsTheFileName) {
    const CTacticsFile t = Sample();
    const std::vector<uint8_t> b = t.Encode();
    CTacticsFile r;
    std::strcpy(r.fileName, "TACTIC.00A");
    ASSERT_EQ(r.Decode(b.data(), b.size()), 1);
    EXPECT_STREQ(r.fileName, "TACTIC.00A");
    EXPECT_STREQ(r.name, t.name);
    EXPECT_STREQ(r.player, t.player);
    EXPECT_EQ(r.date, t.date);
    EXPECT_EQ(r.hour, 21);
    EXPECT_EQ(r.minute, 7);
    for (int k = 0; k < 11; ++k)
        for (int i = 0; i < 8; ++i) EXPECT_EQ(r.positions[k].v[i], t.positions[k].v[i]);
}

// Every way a shared file can be wrong leaves the record as it was.
TEST_F(TacticsFileTest, RefusesMalformedFilesWithoutTouchingTheRecord) {
    const std::vector<uint8_t> good = Sample().Encode();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    {
        auto b = good;
        b[0] = 0xFE;
        cases.push_back({"wrong marker", b});
    }
    cases.push_back({"cut in the positions", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    cases.push_back({"cut in the name", std::vector<uint8_t>(good.begin(), good.begin() + 5)});
    {
        std::vector<uint8_t> b = {0xFF, 25, 0};  // a name one longer than the field
        b.resize(3 + 25 + 2 + 184, 'x');
        b[28] = 0;
        b[29] = 0;
        cases.push_back({"name too long", b});
    }
    {
        std::vector<uint8_t> b = {0xFF, 0, 0, 17, 0};  // a player name one longer than the field
        b.resize(5 + 17 + 182, 'y');
        cases.push_back({"player too long", b});
    }
    {
        std::vector<uint8_t> b = {0xFF, 0xFF, 0xFF};  // length beyond the file
        cases.push_back({"length past the end", b});
    }
    for (const Case& c : cases) {
        CTacticsFile r = Sample();
        std::strcpy(r.fileName, "TACTIC.001");
        EXPECT_EQ(r.Decode(c.bytes.data(), c.bytes.size()), 0) << c.what;
        EXPECT_STREQ(r.name, "4-4-2 Pressing") << c.what;
        EXPECT_EQ(r.positions[3].v[2], 62) << c.what;
    }
}

TEST_F(TacticsFileTest, FileNameForm) {
    const struct {
        const char* name;
        bool ok;
    } cases[] = {{"TACTIC.000", true},  {"TACTIC.FFF", true},   {"tactic.0a1", true},  {"TACTIC.00", true},
                 {"TACTIC.0000", true}, {"TACTIC.00G", true},   {"TACTIC.OLD", true},  {"tactic.x1", true},
                 {"TACTIC", true},      {"TACTICS.00", false},  {"../TACTIC.0", false}, {"", false},
                 {"TACTIC/000", false}, {"TACTIC.\\X", false}, {"C:TACTIC.0", false}, {"NOTES.TXT", false},
                 {"TACTIC.0123456789012345678901234", true}, {"TACTIC.01234567890123456789012345", false}};
    for (const auto& c : cases) EXPECT_EQ(CTacticsFile::IsTacticsFileName(c.name), c.ok) << c.name;
    EXPECT_FALSE(CTacticsFile::IsTacticsFileName(nullptr));
}

TEST_F(TacticsFileTest, SavingTakesTheFirstFreeNameAndReadsBack) {
    Put("user/TACTICS/TACTIC.000", {0xFF});
    Put("data/TACTICS/TACTIC.001", {0xFF});  // a name of the data folder is taken too
    Put("user/TACTICS/TACTIC.003", {0xFF});
    CTacticsFile t = Sample();
    ASSERT_EQ(t.Write(), 1);
    EXPECT_STREQ(t.fileName, "TACTIC.002");
    EXPECT_NE(t.date.year, 1998);  // restamped with the clock
    const std::vector<uint8_t> disk = Slurp("user/TACTICS/TACTIC.002");
    EXPECT_EQ(disk, t.Encode());

    CTacticsFile r;
    std::strcpy(r.fileName, "TACTIC.002");
    ASSERT_EQ(r.Read(), 1);
    EXPECT_STREQ(r.name, "4-4-2 Pressing");
    EXPECT_EQ(r.date, t.date);

    // A bound record is written over its own file.
    ExpectWrittenOverInPlace(r, "TACTIC.002");
}

TEST_F(TacticsFileTest, NamesOnDiskOrPackedAreTaken) {
    Put("user/TACTICS/TACTIC.000", {0xFF});
    Put("user/TACTICS/TACTIC.002", {0xFF});
    CTacticsFile first = Sample();
    ASSERT_EQ(first.Write(), 1);
    EXPECT_STREQ(first.fileName, "TACTIC.001");

    // A name that exists only inside the data package counts as taken.
    {
        CPackageFile pkf;
        const std::string host = base_ + "/data/TACTICS.PKF";
        ASSERT_TRUE(pkf.OpenHost(host.c_str(), CPackageFile::kRead | CPackageFile::kWrite | CPackageFile::kOpenAlways,
                                 false));
        ASSERT_TRUE(pkf.Write("TACTICS\\TACTIC.003", "\xFF", 1, 3, 4, true));
        pkf.Close(false);
    }
    CTacticsFile second = Sample();
    ASSERT_EQ(second.Write(), 1);
    EXPECT_STREQ(second.fileName, "TACTIC.004");
}

// Tactics files are found where a save looks for free names: the user
// folder first, then the data folder, each loose or in its package.
TEST_F(TacticsFileTest, ReadsWellNamedFilesFromTheUserAndDataFoldersAndPackages) {
    CTacticsFile other = Sample();
    other.SetName("Shipped");
    CTacticsFile own = Sample();
    own.SetName("Own copy");
    const std::vector<uint8_t> good = Sample().Encode();
    Put("data/TACTICS/TACTIC.005", other.Encode());  // shipped with the data
    Put("user/TACTICS/NOTES.TXT", good);
    Put("user/TACTICS/TACTIC.007", good);
    Put("user/TACTICS/TACTIC.008", {0x00, 0x01});
    Put("data/TACTICS/TACTIC.00A", other.Encode());
    Put("user/TACTICS/TACTIC.00A", own.Encode());  // the user's copy wins
    std::vector<uint8_t> huge = good;
    huge.resize(CDataReader::kHeaderBytes + 1, 0);
    Put("user/TACTICS/TACTIC.00B", huge);
    {
        CPackageFile pkf;
        const std::string host = base_ + "/data/TACTICS.PKF";
        ASSERT_TRUE(pkf.OpenHost(host.c_str(), CPackageFile::kRead | CPackageFile::kWrite | CPackageFile::kOpenAlways,
                                 false));
        const std::vector<uint8_t> packed = other.Encode();
        ASSERT_TRUE(pkf.Write("TACTICS\\TACTIC.00C", packed.data(), uint32_t(packed.size()), 3, 4, true));
        pkf.Close(false);
    }
    const struct {
        const char* file;
        const char* name;  // null: refused
    } cases[] = {{"TACTIC.005", "Shipped"},    {"TACTIC.007", "4-4-2 Pressing"}, {"TACTIC.00A", "Own copy"},
                 {"TACTIC.00C", "Shipped"},    {"TACTIC.008", nullptr},          {"TACTIC.00B", nullptr},
                 {"NOTES.TXT", nullptr},       {"../TACTICS/TACTIC.007", nullptr}, {"TACTIC.009", nullptr},
                 {"", nullptr}};
    for (const auto& c : cases) {
        CTacticsFile r;
        std::strcpy(r.fileName, c.file);
        EXPECT_EQ(r.Read(), c.name ? 1 : 0) << c.file;
        if (c.name) {
            EXPECT_STREQ(r.name, c.name) << c.file;
            EXPECT_STREQ(r.fileName, c.file) << c.file;
        }
    }
    // The dialog's list is a search of the two folders.
    const std::vector<CTacticsFile> list = ListTacticsFiles();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_STREQ(list[0].fileName, "TACTIC.005");
    EXPECT_STREQ(list[1].fileName, "TACTIC.007");
    EXPECT_STREQ(list[2].fileName, "TACTIC.00A");
    EXPECT_STREQ(list[2].name, "Own copy");
    EXPECT_STREQ(list[1].player, "Manager One");
}

// The list takes every file of the folder that fits TACTIC.* in any case,
// and leaves out only what does not read as a tactics file.
TEST_F(TacticsFileTest, ListsEveryFileOfThePatternThatReads) {
    CTacticsFile t = Sample();
    auto with = [&](const char* name) {
        t.SetName(name);
        return t.Encode();
    };
    Put("user/TACTICS/TACTIC.000", with("Saved"));
    Put("user/TACTICS/TACTIC.OLD", with("Copied in"));
    Put("user/TACTICS/tactic.x1", with("Lower case"));
    std::vector<uint8_t> marked = with("No marker");
    marked[0] = 0x00;
    Put("user/TACTICS/TACTIC.BAD", marked);
    Put("user/TACTICS/NOTES.TXT", with("Another pattern"));
    std::filesystem::create_directories(std::filesystem::path(base_) / "user/TACTICS/TACTIC.DIR");
    // A file that cannot be opened (only where the tests do not run as root).
    const bool locked = geteuid() != 0;
    if (locked) {
        Put("user/TACTICS/TACTIC.LCK", with("Locked"));
        std::filesystem::permissions(std::filesystem::path(base_) / "user/TACTICS/TACTIC.LCK",
                                     std::filesystem::perms::none);
    }
    const std::vector<CTacticsFile> list = ListTacticsFiles();
    std::vector<std::string> files, names;
    for (const CTacticsFile& f : list) files.push_back(f.fileName), names.push_back(f.name);
    EXPECT_EQ(files, (std::vector<std::string>{"TACTIC.000", "TACTIC.OLD", "tactic.x1"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Saved", "Copied in", "Lower case"}));
    ASSERT_EQ(list.size(), 3u);
    if (locked)
        std::filesystem::permissions(std::filesystem::path(base_) / "user/TACTICS/TACTIC.LCK",
                                     std::filesystem::perms::owner_all);

    // A file listed under another name is written over in place; a new one
    // still takes the first free TACTIC.%03X name.
    CTacticsFile old = list[1];
    ExpectWrittenOverInPlace(old, "TACTIC.OLD");
    CTacticsFile fresh = Sample();
    ASSERT_EQ(fresh.Write(), 1);
    EXPECT_STREQ(fresh.fileName, "TACTIC.001");
}

TEST_F(TacticsFileTest, AFailedSaveSaysSo) {
    // A file where the folder should be: nothing can be created.
    Put("user/TACTICS", {1, 2, 3});
    CTacticsFile t = Sample();
    EXPECT_EQ(t.Write(), 0);
    EXPECT_EQ(t.date, CDate(3, 9, 1998));  // unchanged
    strcpy(t.fileName, "BAD.NAME");
    EXPECT_EQ(t.Write(), 0);
}

TEST(TacticPositionTest, MirrorOfTheGoalkeeper) {
    CTacticPosition p;
    const int32_t keeper[8] = {0, 66, 42, 66, 0, 88, 0, 88};
    std::memcpy(p.v, keeper, sizeof keeper);
    p.Mirror(318, 198, 105 * 65536, 68 * 65536);
    const double want[8] = {-52.5, 11.3333, 13.8679, -22.6667, -52.3349, -0.1717, -52.3349, -0.1717};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(p.v[i] / 65536.0, want[i], 0.0001) << i;
}

TEST(TacticPositionTest, RescaleIsUnsignedAndSafe) {
    CTacticPosition p;
    for (int i = 0; i < 8; ++i) p.v[i] = 318;
    // The largest pitch the match can ask for keeps every product in 32 bits.
    p.Rescale(318, 198, 206u * 65536, 330u * 65536);
    EXPECT_EQ(uint32_t(p.v[0]), 206u * 65536);
    CTacticPosition q = p;
    q.Rescale(0, 0, 5, 5);  // an empty space leaves the position alone
    EXPECT_EQ(q.v[0], p.v[0]);
}

}  // namespace
