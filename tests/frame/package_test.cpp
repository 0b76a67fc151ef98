#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/exception.h"
#include "frame/package.h"
#include "frame/packagewriter.h"
#include "platform/temp_roots.h"

namespace {

uint32_t Get32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}

std::string Name(const std::string& s, size_t at) {
    CPackageName n;
    n.Unscramble(reinterpret_cast<const uint8_t*>(s.data() + at));
    return n.text;
}

std::string Pattern(size_t n, int seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 31 + seed * 7) & 0xFF);
    return s;
}

constexpr uint32_t kRW = CPackageFile::kRead | CPackageFile::kWrite;
constexpr uint32_t kNew = kRW | CPackageFile::kCreate;

// Packages made in a temporary folder, opened by host path.
class PackageTest : public TempRoots {
protected:
    std::string Pkf(const char* name = "T.PKF") { return base_ + "/" + name; }

    void Make(const std::string& host, const std::map<std::string, std::string>& files) {
        CPackageFile p;
        ASSERT_TRUE(p.OpenHost(host.c_str(), kNew, false));
        for (const auto& [path, bytes] : files)
            ASSERT_TRUE(p.Write(path.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size()), 1, 2, false)) << path;
        p.Close(false);
    }

    // The bytes of a package holding "D\\F": the folder's record at 0 (its id
    // at 21, its parent at 25), the file's record at kFolderFileRecord (its
    // folder at 34).
    static constexpr size_t kFolderFileRecord = 238;
    std::string OneFileInAFolder() {
        CPackageFile p;
        EXPECT_TRUE(p.OpenHost(Pkf().c_str(), kNew, false));
        EXPECT_TRUE(p.Write("D\\F", "f", 1, 0, 0, false));
        p.Close(false);
        std::string s = Slurp(Pkf());
        EXPECT_EQ(Get32(s, 233), kFolderFileRecord);
        return s;
    }

    static std::string Read(CPackageFile& p, const char* path) {
        uint32_t size = 0;
        CPackageData d = p.ReadFile(path, nullptr, &size, 0, 0);
        if (!d.data) return "<none>";
        std::string s(reinterpret_cast<const char*>(d.data), size);
        if (!d.mapped) PackageFreeBlock(d.data);
        return s;
    }
};

}  // namespace

TEST(PackageName, ScrambledCutAndUpperCased) {
    CPackageName n("eq960001.dbc");
    EXPECT_STREQ(n.text, "EQ960001.DBC");
    uint8_t stored[20];
    n.Scramble(stored);
    EXPECT_NE(std::memcmp(stored, n.text, 12), 0);   // never in the clear
    CPackageName back;
    back.Unscramble(stored);
    EXPECT_STREQ(back.text, "EQ960001.DBC");
    EXPECT_STREQ(CPackageName("abcdefghijklmnopqrstuvwxyz").text, "ABCDEFGHIJKLMNOPQRS");   // 19 kept
    EXPECT_STREQ(CPackageName("le\xF3n").text, "LE\xD3N");
    // Twenty non-zero bytes on disk still give a terminated name.
    uint8_t junk[20];
    for (int i = 0; i < 20; ++i) junk[i] = static_cast<uint8_t>('A' ^ pkf::kNameKey[i]);
    back.Unscramble(junk);
    EXPECT_EQ(std::strlen(back.text), 19u);
}

TEST(PackageWildcard, Table) {
    struct Case { const char* pattern; const char* name; bool match; } cases[] = {
        {"EQ96*.DBC", "EQ960001.DBC", true},
        {"EQ96*.DBC", "EQ96.DBC", true},
        {"EQ96*.DBC", "EQ97.DBC", false},
        {"EQ96*.DBC", "EQ960001.DBX", false},
        {"*A.X", "BAA.X", false},   // no going back after a '*'
        {"*A.X", "BA.X", true},
        {"A?.X", "A.X", false},
        {"A?.X", "AB.X", true},
        {"*.*", "NAME", true},
        {"*.*", "NAME.TXT", true},
        {"*.TXT", "NAME", false},
        {"*", "NAME", true},
        {"*", "NAME.TXT", false},   // the extension must match as well
        {"NAME.*", "NAME", true},
        {"?????", "ABCD", false},
        {"*?.DBC", "X.DBC", true},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(PackageTest, LayoutOfTheFirstRecords) {
    CPackageFile p;
    ASSERT_TRUE(p.OpenHost(Pkf().c_str(), kNew, false));
    EXPECT_EQ(p.FileSize(), 0u);   // an empty file is an empty package
    ASSERT_TRUE(p.Write("D1\\A.TXT", "hello", 5, 0x2A21, 0x6000, false));
    ASSERT_TRUE(p.Write("D2\\B.TXT", "x", 1, 0, 0, false));
    ASSERT_TRUE(p.Write("D3\\C.TXT", "y", 1, 0, 0, false));
    p.Close(false);

    std::string s = Slurp(Pkf());
    // The first folder made the first block at offset 0.
    EXPECT_EQ(static_cast<uint8_t>(s[0]), 0x01);
    EXPECT_EQ(Name(s, 1), "D1");
    EXPECT_EQ(Get32(s, 21), 1u);
    EXPECT_EQ(Get32(s, 25), 0u);
    EXPECT_EQ(Name(s, 30), "D2");
    EXPECT_EQ(Get32(s, 29 + 21), 2u);
    EXPECT_EQ(Name(s, 59), "D3");
    // Three used slots: a link at the fourth pointing to the trailing record.
    EXPECT_EQ(static_cast<uint8_t>(s[87]), 0x04);
    EXPECT_EQ(Get32(s, 88), 232u);
    // The trailing record links on to the next block: the file block, made
    // after the first file's bytes.
    EXPECT_EQ(static_cast<uint8_t>(s[232]), 0x04);
    uint32_t fileBlock = Get32(s, 233);
    EXPECT_EQ(fileBlock, 237u + 5);
    EXPECT_EQ(s.substr(237, 5), "hello");
    EXPECT_EQ(static_cast<uint8_t>(s[fileBlock]), 0x02);
    EXPECT_EQ(Name(s, fileBlock + 1), "A.TXT");
    EXPECT_EQ(Get32(s, fileBlock + 22) & 0xFFFF, 0x2A21u);
    EXPECT_EQ(Get32(s, fileBlock + 24) & 0xFFFF, 0x6000u);
    EXPECT_EQ(Get32(s, fileBlock + 26), 237u);
    EXPECT_EQ(Get32(s, fileBlock + 30), 5u);
    EXPECT_EQ(Get32(s, fileBlock + 34), 1u);
    // The last block ends the chain.
    EXPECT_EQ(static_cast<uint8_t>(s[fileBlock + 1216]), 0x05);
    EXPECT_EQ(s.size(), fileBlock + 1221u + 2);
}

TEST_F(PackageTest, RoundTripOfManyFilesAcrossBlocks) {
    std::map<std::string, std::string> files;
    for (int d = 0; d < 11; ++d)   // more than one folder block
        for (int f = 0; f < 7; ++f)
            files["TOP\\DIR" + std::to_string(d) + "\\F" + std::to_string(f) + ".BIN"] = Pattern(d * 37 + f * 5 + 1, d + f);
    files["TOP\\ROOT.TXT"] = "root";
    Make(Pkf(), files);   // 78 files: three file blocks

    for (bool map : {true, false}) {
        CPackageFile p;
        ASSERT_TRUE(p.OpenHost(Pkf().c_str(), CPackageFile::kRead, map));
        EXPECT_EQ(p.FileCount(), files.size());
        EXPECT_EQ(p.NextDirId(), 13u);
        EXPECT_EQ(p.waste, 0u);
        for (const auto& [path, bytes] : files) {
            EXPECT_EQ(Read(p, path.c_str()), bytes) << path;
            std::string lower = path;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_TRUE(p.HasEntry(lower.c_str())) << lower;
        }
        EXPECT_FALSE(p.HasEntry("TOP\\DIR0\\NOPE.BIN"));
        EXPECT_FALSE(p.HasEntry("TOP\\NODIR\\F0.BIN"));
        EXPECT_EQ(Read(p, "TOP\\NOPE"), "<none>");
        CPackageEntryInfo info;
        ASSERT_TRUE(p.GetEntryInfo("TOP\\DIR3\\F2.BIN", &info));
        EXPECT_STREQ(info.name, "F2.BIN");
        EXPECT_EQ(info.size, files["TOP\\DIR3\\F2.BIN"].size());
        EXPECT_EQ(info.date, 1);
        EXPECT_EQ(info.time, 2);
        EXPECT_EQ(info.package, &p);
    }
}

TEST_F(PackageTest, ListingWithPatterns) {
    Make(Pkf(), {{"EQUIPOS\\EQ960001.DBC", "a"}, {"EQUIPOS\\EQ96.DBC", "b"}, {"EQUIPOS\\OTHER.TXT", "c"},
                 {"EQUIPOS\\SUB\\X.DBC", "d"}, {"EQUIPOS\\ASUB\\Y.DBC", "e"}, {"TOP.DBC", "f"}});
    CPackageFile p;
    ASSERT_TRUE(p.OpenHost(Pkf().c_str(), CPackageFile::kRead, true));
    auto list = [&](const char* pattern) {
        std::vector<std::string> out;
        CPackageFind f;
        for (bool more = p.FindFirst(pattern, &f); more; more = p.FindNext(&f))
            out.push_back(std::string(f.isDirectory ? "D:" : "F:") + f.path);
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(list("EQUIPOS\\EQ96*.DBC"),
              (V{"F:EQUIPOS\\EQ96.DBC", "F:EQUIPOS\\EQ960001.DBC", "D:EQUIPOS\\ASUB", "D:EQUIPOS\\SUB"}));
    EXPECT_EQ(list("equipos\\"), (V{"F:EQUIPOS\\EQ96.DBC", "F:EQUIPOS\\EQ960001.DBC", "F:EQUIPOS\\OTHER.TXT",
                                    "D:EQUIPOS\\ASUB", "D:EQUIPOS\\SUB"}));
    EXPECT_EQ(list("*.*"), (V{"F:TOP.DBC", "D:EQUIPOS"}));
    EXPECT_EQ(list("NOWHERE\\*.*"), V{});
    CPackageFind f;
    ASSERT_TRUE(p.FindFirst("EQUIPOS\\OTHER.TXT", &f));
    EXPECT_EQ(f.info.size, 1u);
    EXPECT_EQ(f.info.package, &p);
}

TEST_F(PackageTest, ReplaceKeepsOrFreesTheOldRecord) {
    CPackageFile p;
    ASSERT_TRUE(p.OpenHost(Pkf().c_str(), kNew, false));
    ASSERT_TRUE(p.Write("A\\F.DAT", "12345", 5, 7, 8, false));
    EXPECT_FALSE(p.Write("A\\F.DAT", "54321", 5, 9, 9, false));   // exists, no replace
    // The same size: in place, date and time kept.
    ASSERT_TRUE(p.Write("a\\f.dat", "54321", 5, 9, 9, true));
    CPackageEntryInfo info;
    ASSERT_TRUE(p.GetEntryInfo("A\\F.DAT", &info));
    EXPECT_EQ(info.date, 7);
    EXPECT_EQ(info.time, 8);
    EXPECT_EQ(Read(p, "A\\F.DAT"), "54321");
    uint32_t oldPos = p.Top().dirs[0]->files[0].position;
    // Another size: the old record and bytes are freed, a new record written.
    // The new record takes the old one's freed slot; the 5 old bytes stay free.
    ASSERT_TRUE(p.Write("A\\F.DAT", "abcdefgh", 8, 1, 1, true));
    EXPECT_EQ(p.Top().dirs[0]->files[0].position, oldPos);
    EXPECT_TRUE(p.FreeFileSlots().empty());
    ASSERT_EQ(p.FreeRanges().size(), 1u);
    EXPECT_EQ(p.FreeRanges()[0].length, 5u);
    EXPECT_EQ(p.waste, 5u);
    p.Close(false);
    CPackageFile r;
    ASSERT_TRUE(r.OpenHost(Pkf().c_str(), CPackageFile::kRead, true));
    EXPECT_EQ(Read(r, "A\\F.DAT"), "abcdefgh");
    EXPECT_EQ(r.waste, 5u);   // the same waste read back from the records
    EXPECT_EQ(r.FileCount(), 1u);
}

TEST_F(PackageTest, RemovalAndReuseOfFreeSpace) {
    CPackageFile p;
    ASSERT_TRUE(p.OpenHost(Pkf().c_str(), kNew, false));
    p.rebuildThreshold = 0;   // keep the waste for inspection
    ASSERT_TRUE(p.Write("P\\A", std::string(100, 'a').data(), 100, 0, 0, false));
    ASSERT_TRUE(p.Write("P\\B", std::string(50, 'b').data(), 50, 0, 0, false));
    ASSERT_TRUE(p.Write("P\\C", std::string(30, 'c').data(), 30, 0, 0, false));
    uint32_t offA = p.Top().dirs[0]->FindFile("A")->offset;
    uint32_t offB = p.Top().dirs[0]->FindFile("B")->offset;
    uint32_t posB = p.Top().dirs[0]->FindFile("B")->position;

    ASSERT_TRUE(p.Remove("P\\B"));
    ASSERT_EQ(p.FreeRanges().size(), 1u);
    EXPECT_EQ(p.FreeRanges()[0].offset, offB);
    EXPECT_EQ(p.waste, 50u + 38);
    EXPECT_FALSE(p.Remove("P\\B"));

    // A smaller file takes the front of the free range and the freed slot.
    ASSERT_TRUE(p.Write("P\\D", "dddddddddd", 10, 0, 0, false));
    CPackageEntry* d = p.Top().dirs[0]->FindFile("D");
    EXPECT_EQ(d->offset, offB);
    EXPECT_EQ(d->position, posB);
    EXPECT_TRUE(p.FreeFileSlots().empty());
    ASSERT_EQ(p.FreeRanges().size(), 1u);
    EXPECT_EQ(p.FreeRanges()[0].offset, offB + 10);
    EXPECT_EQ(p.FreeRanges()[0].length, 40u);
    EXPECT_EQ(p.waste, 40u);

    // A file that fits exactly uses the range up and frees its record slot.
    ASSERT_TRUE(p.Write("P\\E", std::string(40, 'e').data(), 40, 0, 0, false));
    EXPECT_TRUE(p.FreeRanges().empty());
    EXPECT_EQ(p.FreeExtentSlots().size(), 1u);
    EXPECT_EQ(p.waste, 9u);

    // D is freed on its own; C does not touch D's range: a second one.
    ASSERT_TRUE(p.Remove("P\\D"));
    ASSERT_TRUE(p.Remove("P\\C"));
    ASSERT_EQ(p.FreeRanges().size(), 2u);
    EXPECT_TRUE(p.FreeExtentSlots().empty());   // the freed record slot was reused
    // E lies between them: only the first range in the list (the shorter,
    // D's, which ends where E begins) takes E's bytes in.
    ASSERT_TRUE(p.Remove("P\\E"));
    ASSERT_EQ(p.FreeRanges().size(), 2u);
    EXPECT_EQ(p.FreeRanges()[0].length, 30u);
    EXPECT_EQ(p.FreeRanges()[1].offset, offB);
    EXPECT_EQ(p.FreeRanges()[1].length, 50u);
    p.Close(false);

    CPackageFile r;
    ASSERT_TRUE(r.OpenHost(Pkf().c_str(), CPackageFile::kRead, true));
    EXPECT_EQ(Read(r, "P\\A"), std::string(100, 'a'));
    EXPECT_EQ(r.FileCount(), 1u);
    EXPECT_EQ(r.FreeFileSlots().size(), 3u);
    EXPECT_EQ(r.FreeRanges().size(), 2u);
    EXPECT_EQ(r.waste, 30u + 50 + 3 * 38);
    (void)offA;
}

TEST_F(PackageTest, BoundedStoreEvictsTheOldest) {
    CPackageFile p;
    ASSERT_TRUE(p.OpenHost(Pkf().c_str(), kNew, false));
    p.maxFiles = 3;
    p.rebuildThreshold = 0;
    ASSERT_TRUE(p.Write("OLD\\F1", "1", 1, 0, 0, false));
    ASSERT_TRUE(p.Write("NEW\\F2", "2", 1, 0, 0, false));
    ASSERT_TRUE(p.Write("NEW\\F3", "3", 1, 0, 0, false));
    EXPECT_EQ(p.HighestGeneration(), 3);
    ASSERT_TRUE(p.Write("NEW\\F4", "4", 1, 0, 0, false));
    EXPECT_EQ(p.FileCount(), 3u);
    EXPECT_FALSE(p.HasEntry("OLD\\F1"));
    EXPECT_EQ(p.HighestGeneration(), 3);
    std::map<std::string, int> gens;
    for (auto& f : p.AllFiles()) gens[f.path] = f.entry->generation;
    EXPECT_EQ(gens, (std::map<std::string, int>{{"NEW\\F2", 1}, {"NEW\\F3", 2}, {"NEW\\F4", 3}}));
    // The folder left empty by the eviction was freed in the same write.
    EXPECT_EQ(p.Top().FindDir("OLD"), nullptr);
    EXPECT_EQ(p.FreeDirSlots().size(), 1u);
    p.Close(false);
    CPackageFile r;
    ASSERT_TRUE(r.OpenHost(Pkf().c_str(), CPackageFile::kRead, true));
    EXPECT_EQ(r.HighestGeneration(), 3);
    EXPECT_EQ(r.Top().FindDir("OLD"), nullptr);
}

TEST_F(PackageTest, SizeLimitRemovesOldestUntilItFits) {
    CPackageFile p;
    ASSERT_TRUE(p.OpenHost(Pkf().c_str(), kNew, false));
    p.rebuildThreshold = 0;
    ASSERT_TRUE(p.Write("S\\A", std::string(1000, 'a').data(), 1000, 0, 0, false));
    p.maxLiveBytes = p.FileSize() + 600;   // room for about one more 500-byte file
    ASSERT_TRUE(p.Write("S\\B", std::string(500, 'b').data(), 500, 0, 0, false));
    EXPECT_TRUE(p.HasEntry("S\\A"));
    ASSERT_TRUE(p.Write("S\\C", std::string(500, 'c').data(), 500, 0, 0, false));
    EXPECT_LE(p.FileSize() - p.waste, p.maxLiveBytes);
    EXPECT_TRUE(p.HasEntry("S\\C"));
    EXPECT_LT(p.FileCount(), 3u);
}

TEST_F(PackageTest, RebuildAboveThirtyPercentOnly) {
    // A (1000 bytes) then B (b bytes) in one folder; removing A leaves a
    // waste of 1038 in a file of 237 + 1000 + 1221 + b + 149 bytes.
    struct Case { uint32_t b; uint32_t percent; bool rebuilt; } cases[] = {{850, 30, false}, {693, 31, true}};
    for (const auto& c : cases) {
        std::string host = Pkf(c.rebuilt ? "R31.PKF" : "R30.PKF");
        CPackageFile p;
        ASSERT_TRUE(p.OpenHost(host.c_str(), kNew, false));
        ASSERT_TRUE(p.Write("T\\A", std::string(1000, 'a').data(), 1000, 5, 5, false));
        ASSERT_TRUE(p.Write("T\\B", std::string(c.b, 'b').data(), c.b, 5, 5, false));
        ASSERT_TRUE(p.Remove("T\\A"));
        ASSERT_EQ(uint64_t{p.waste} * 100 / p.FileSize(), c.percent);
        uint32_t before = p.FileSize();
        p.Close();
        CPackageFile r;
        ASSERT_TRUE(r.OpenHost(host.c_str(), CPackageFile::kRead, true));
        EXPECT_EQ(Read(r, "T\\B"), std::string(c.b, 'b'));
        EXPECT_EQ(r.FileSize() < before, c.rebuilt) << c.percent;
        EXPECT_EQ(r.waste == 0, c.rebuilt);
        CPackageEntryInfo info;
        ASSERT_TRUE(r.GetEntryInfo("T\\B", &info));
        EXPECT_EQ(info.date, c.rebuilt ? 0 : 5);   // a rebuilt copy has no dates
        EXPECT_FALSE(std::filesystem::exists(base_ + (c.rebuilt ? "/R31.tmp" : "/R30.tmp")));
    }
}

TEST_F(PackageTest, ReadOnlyPackageIsNeverRebuilt) {
    std::string host = Pkf();
    {
        CPackageFile p;
        ASSERT_TRUE(p.OpenHost(host.c_str(), kNew, false));
        ASSERT_TRUE(p.Write("T\\A", std::string(5000, 'a').data(), 5000, 0, 0, false));
        ASSERT_TRUE(p.Write("T\\B", "b", 1, 0, 0, false));
        ASSERT_TRUE(p.Remove("T\\A"));
        p.Close(false);
    }
    std::string before = Slurp(host);
    {
        CPackageFile p;
        ASSERT_TRUE(p.OpenHost(host.c_str(), CPackageFile::kRead, true));
        EXPECT_GT(p.waste * 100 / p.FileSize(), 30u);
        EXPECT_FALSE(p.Repack());
    }   // destructor closes with rebuilding allowed
    EXPECT_EQ(Slurp(host), before);
}

TEST_F(PackageTest, RebuildKeepsEveryNonEmptyFile) {
    std::map<std::string, std::string> files;
    for (int i = 0; i < 40; ++i) files["K\\D" + std::to_string(i % 3) + "\\F" + std::to_string(i)] = Pattern(i * 13 + 1, i);
    files["K\\EMPTY"] = "";
    Make(Pkf(), files);
    {
        CPackageFile p;
        ASSERT_TRUE(p.OpenHost(Pkf().c_str(), kRW, false));
        for (int i = 0; i < 40; i += 2) ASSERT_TRUE(p.Remove(("K\\D" + std::to_string(i % 3) + "\\F" + std::to_string(i)).c_str()));
        ASSERT_TRUE(p.Repack());
        EXPECT_FALSE(p.IsOpen());
    }
    CPackageFile r;
    ASSERT_TRUE(r.OpenHost(Pkf().c_str(), CPackageFile::kRead, true));
    EXPECT_EQ(r.FileCount(), 20u);
    EXPECT_TRUE(r.FreeFileSlots().empty());
    EXPECT_TRUE(r.FreeRanges().empty());
    EXPECT_FALSE(r.HasEntry("K\\EMPTY"));
    for (int i = 1; i < 40; i += 2) {
        std::string path = "K\\D" + std::to_string(i % 3) + "\\F" + std::to_string(i);
        EXPECT_EQ(Read(r, path.c_str()), files[path]) << path;
    }
}

TEST_F(PackageTest, DamagedPackagesAreRefused) {
    auto link = [](uint32_t to) {
        std::string s(5, '\0');
        s[0] = 4;
        for (int i = 0; i < 4; ++i) s[1 + i] = static_cast<char>(to >> (8 * i));
        return s;
    };
    struct Case { const char* what; std::string bytes; } cases[] = {
        {"kind 0", std::string(1, '\0')},
        {"kind 6", std::string(1, '\x06')},
        {"kind 7 with the free bit", std::string(1, '\x87')},
        {"link past the end", link(100)},
        {"link to itself", link(0)},
        {"link loop", link(5) + link(0)},
    };
    // Not opened, reported as damaged (error 12 with the package's path),
    // and nothing thrown: the caller goes on without it.
    struct Recording : CPackageFile {
        std::vector<std::pair<int, std::string>> errors;
        void OnError(int32_t code, const char* text, intptr_t, intptr_t) override {
            errors.emplace_back(code, text ? text : "");
        }
    };
    for (const auto& c : cases) {
        Put(Pkf(), c.bytes);
        for (bool map : {true, false}) {
            Recording p;
            EXPECT_FALSE(p.OpenHost(Pkf().c_str(), CPackageFile::kRead, map)) << c.what;
            EXPECT_FALSE(p.IsOpen()) << c.what;
            EXPECT_FALSE(p.Damage().empty()) << c.what;
            ASSERT_EQ(p.errors.size(), 1u) << c.what;
            EXPECT_EQ(p.errors[0].first, 12) << c.what;
            EXPECT_EQ(p.errors[0].second, Pkf()) << c.what;
        }
        Recording m;
        EXPECT_FALSE(m.OpenMemory(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), "MEM.PKF"))
            << c.what;
        EXPECT_FALSE(m.IsOpen()) << c.what;
        ASSERT_EQ(m.errors.size(), 1u) << c.what;
        EXPECT_EQ(m.errors[0], (std::pair<int, std::string>{12, "MEM.PKF"})) << c.what;
        // A sound package opened next has no damage to tell.
        Make(Pkf("OK.PKF"), {{"OK\\A", "a"}});
        ASSERT_TRUE(m.OpenHost(Pkf("OK.PKF").c_str(), CPackageFile::kRead, true));
        EXPECT_TRUE(m.Damage().empty());
    }
}

TEST_F(PackageTest, TruncatedPackagesKeepWhatWasRead) {
    Make(Pkf(), {{"T\\A", "aaaa"}, {"T\\B", "bbbbbbbb"}});
    std::string whole = Slurp(Pkf());
    // A cut either ends the directory early or leaves a link pointing past
    // the end (refused); never a read outside the bytes.
    for (size_t cut : {size_t{0}, size_t{10}, size_t{200}, size_t{237}, size_t{300}, whole.size() - 1}) {
        std::string part = whole.substr(0, cut);
        CPackageFile p;
        if (!p.OpenMemory(reinterpret_cast<const uint8_t*>(part.data()), part.size(), "CUT.PKF")) {
            EXPECT_FALSE(p.Damage().empty()) << cut;
            continue;
        }
        for (auto& f : p.AllFiles()) {
            // Whatever is listed is either readable in full or not at all.
            uint32_t size = 0;
            CPackageData d = p.ReadEntry(f.entry, nullptr, &size, 0, 0);
            if (d.data) {
                EXPECT_LE(f.entry->offset + size, part.size());
                if (!d.mapped) PackageFreeBlock(d.data);
            }
        }
    }
    // B's bytes are the last ones: cut one and B is listed but unreadable.
    std::string shortB = whole.substr(0, whole.size() - 1);
    CPackageFile p;
    ASSERT_TRUE(p.OpenMemory(reinterpret_cast<const uint8_t*>(shortB.data()), shortB.size(), "X.PKF"));
    EXPECT_TRUE(p.HasEntry("T\\B"));
    EXPECT_EQ(Read(p, "T\\B"), "<none>");
    EXPECT_EQ(Read(p, "T\\A"), "aaaa");
}

TEST_F(PackageTest, OrphanRecordsAreIgnored) {
    // A file naming a folder id that no folder has, and a folder whose
    // parent is itself: neither is listed.
    std::string s = OneFileInAFolder();
    // Point the folder's parent at itself and the file at folder 9.
    s[25] = 1;
    size_t fileRec = kFolderFileRecord;
    s[fileRec + 34] = 9;
    CPackageFile r;
    ASSERT_TRUE(r.OpenMemory(reinterpret_cast<const uint8_t*>(s.data()), s.size(), "O.PKF"));
    EXPECT_TRUE(r.AllFiles().empty());
    EXPECT_TRUE(r.Top().dirs.empty());
    EXPECT_EQ(r.NextDirId(), 2u);
}

TEST_F(PackageTest, ToolPacksAndUnpacksThousandsOfFiles) {
    namespace fs = std::filesystem;
    std::string src = base_ + "/tree/BIGSET";
    std::map<std::string, std::string> expect;
    for (int i = 0; i < 3000; ++i) {
        std::string rel = "D" + std::to_string(i % 17) + "/S" + std::to_string(i % 5) + "/F" + std::to_string(i) + ".DAT";
        std::string content = Pattern(i % 97, i);
        Put(src + "/" + rel, content);
        expect[rel] = content;
    }
    std::string pkfPath = base_ + "/BIGSET.PKF";
    std::string error;
    size_t n = 0;
    ASSERT_TRUE(pkf::PackDirectory(src, pkfPath, &error, &n)) << error;
    EXPECT_EQ(n, 3000u);
    std::string out = base_ + "/out";
    ASSERT_TRUE(pkf::UnpackPackage(pkfPath, out, &error, &n)) << error;
    EXPECT_EQ(n, 3000u);
    size_t seen = 0;
    for (auto& e : fs::recursive_directory_iterator(out)) {
        if (!e.is_regular_file()) continue;
        std::string rel = fs::relative(e.path(), out + "/BIGSET").generic_string();
        ASSERT_TRUE(expect.count(rel)) << rel;
        EXPECT_EQ(Slurp(e.path().string()), expect[rel]) << rel;
        ++seen;
    }
    EXPECT_EQ(seen, 3000u);

    // Names that cannot be stored fail the pack instead of clashing.
    Put(base_ + "/long/LONG/ABCDEFGHIJKLMNOPQRSTU.TXT", "x");
    EXPECT_FALSE(pkf::PackDirectory(base_ + "/long/LONG", base_ + "/LONG.PKF", &error));
}

TEST_F(PackageTest, UnpackRefusesNamesThatLeaveTheFolder) {
    CPackageFile p;
    ASSERT_TRUE(p.OpenHost(Pkf().c_str(), kNew, false));
    ASSERT_TRUE(p.Write("..\\ESCAPE.TXT", "x", 1, 0, 0, false));
    p.Close(false);
    std::string error;
    EXPECT_FALSE(pkf::UnpackPackage(Pkf(), base_ + "/out/deep", &error));
    EXPECT_FALSE(std::filesystem::exists(base_ + "/out/ESCAPE.TXT"));
}

TEST_F(PackageTest, EveryWayOfOpeningReadsTheSameBytes) {
    // Mapped, read from the file, or held in memory: the same answers, also
    // for an empty entry (data, no bytes) and with a maximum.
    Make(Pkf(), {{"D\\EMPTY.TXT", ""}, {"D\\TEXT.TXT", "some text"}, {"TOP.BIN", Pattern(3000, 2)}});
    const std::string bytes = Slurp(Pkf());
    CPackageFile mapped, read, memory;
    ASSERT_TRUE(mapped.OpenHost(Pkf().c_str(), CPackageFile::kRead, true));
    ASSERT_TRUE(read.OpenHost(Pkf().c_str(), CPackageFile::kRead, false));
    ASSERT_TRUE(memory.OpenMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "T.PKF"));
    for (const char* path : {"D\\EMPTY.TXT", "D\\TEXT.TXT", "TOP.BIN"}) {
        std::string seen[3];
        int i = 0;
        for (CPackageFile* p : {&mapped, &read, &memory}) {
            uint32_t size = 99;
            CPackageEntryInfo info;
            CPackageData d = p->ReadFile(path, &info, &size, 0, 0);
            ASSERT_NE(d.data, nullptr) << path << " way " << i;
            EXPECT_EQ(info.size, size);
            seen[i++].assign(reinterpret_cast<const char*>(d.data), size);
            if (!d.mapped) PackageFreeBlock(d.data);
        }
        EXPECT_EQ(seen[0], seen[1]) << path;
        EXPECT_EQ(seen[0], seen[2]) << path;
    }
    EXPECT_EQ(Read(read, "D\\EMPTY.TXT"), "");
    // A maximum cuts a read copy; the size still tells the whole entry.
    uint32_t size = 0;
    CPackageData d = read.ReadFile("TOP.BIN", nullptr, &size, 0, 100);
    ASSERT_NE(d.data, nullptr);
    EXPECT_EQ(size, 3000u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(d.data), 100), Pattern(3000, 2).substr(0, 100));
    EXPECT_EQ(d.data[100], 0);   // the spare terminating byte
    PackageFreeBlock(d.data);
}

TEST_F(PackageTest, OnlyASoundPackageIsWrittenOn) {
    // Whatever the writer made, removed and reused stays sound.
    {
        CPackageFile p;
        ASSERT_TRUE(p.OpenHost(Pkf().c_str(), kNew, false));
        p.rebuildThreshold = 0;
        for (int i = 0; i < 40; ++i) {
            const std::string name = "S" + std::to_string(i % 3) + "\\F" + std::to_string(i);
            ASSERT_TRUE(p.Write(name.c_str(), Pattern(20 + i, i).data(), 20 + i, 0, 0, false));
        }
        ASSERT_TRUE(p.Remove("S1\\F4"));
        ASSERT_TRUE(p.Remove("S0\\F9"));
        ASSERT_TRUE(p.Write("S2\\NEW", "xy", 2, 0, 0, false));
        ASSERT_TRUE(p.Write("S2\\EMPTY", "", 0, 0, 0, false));
        p.Close(false);
    }
    const std::string good = Slurp(Pkf());
    {
        CPackageFile p;
        ASSERT_TRUE(p.OpenHost(Pkf().c_str(), kRW, false));
        EXPECT_TRUE(p.Sound());
        EXPECT_TRUE(p.IsWritable());
        p.Close(false);
    }

    // Damage of three kinds; the first free range is the removed F4's bytes.
    CPackageFile probe;
    ASSERT_TRUE(probe.OpenMemory(reinterpret_cast<const uint8_t*>(good.data()), good.size(), "P.PKF"));
    ASSERT_FALSE(probe.FreeRanges().empty());
    const uint32_t freeRecord = probe.FreeRanges()[0].position;
    probe.Close(false);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string overlap = good;
    overlap[freeRecord + 1] = overlap[freeRecord + 2] = overlap[freeRecord + 3] = overlap[freeRecord + 4] = 0;
    const Case cases[] = {
        {"free space over the first block", overlap},
        {"a record cut short", good.substr(0, 16)},
        {"the last byte cut", good.substr(0, good.size() - 1)},
    };
    for (const Case& c : cases) {
        Put(Pkf(), c.bytes);
        CPackageFile p;
        EXPECT_FALSE(p.OpenHost(Pkf().c_str(), kRW, false)) << c.what;
        // Falling back to reading: open, not writable, never rebuilt.
        CPackageFile q;
        ASSERT_TRUE(q.OpenHost(Pkf().c_str(), kRW | CPackageFile::kFallbackRead, false)) << c.what;
        EXPECT_FALSE(q.Sound()) << c.what;
        EXPECT_FALSE(q.IsWritable()) << c.what;
        EXPECT_FALSE(q.Write("S2\\MORE", "z", 1, 0, 0, false)) << c.what;
        q.Close(true);
        EXPECT_EQ(Slurp(Pkf()), c.bytes) << c.what;
    }
}

TEST_F(PackageTest, AFileAtTheTopOfAnEmptyPackage) {
    // The chain starts at offset 0: the first file's block goes before its
    // data, also when no folder record came first.
    {
        CPackageFile p;
        ASSERT_TRUE(p.OpenHost(Pkf().c_str(), kNew, false));
        ASSERT_TRUE(p.Write("TOP.BIN", "hello\n", 6, 1, 2, false));
        ASSERT_TRUE(p.Write("SUB\\LOW.BIN", "low", 3, 1, 2, false));
        p.Close(false);
    }
    const std::string s = Slurp(Pkf());
    ASSERT_GE(s.size(), 1u + 1221);
    EXPECT_EQ(s[0], 0x02);            // a file record at offset 0
    EXPECT_EQ(Get32(s, 26), 1221u);   // its data right after the block
    CPackageFile r;
    ASSERT_TRUE(r.OpenHost(Pkf().c_str(), CPackageFile::kRead, true));
    EXPECT_EQ(Read(r, "TOP.BIN"), "hello\n");
    EXPECT_EQ(Read(r, "SUB\\LOW.BIN"), "low");
    EXPECT_EQ(r.BlockCount(), 2u);
    EXPECT_TRUE(r.Sound());
}

TEST_F(PackageTest, NewFoldersTakeIdsNoFolderHas) {
    // A folder stored with the highest id leaves no id above it: folders
    // added later still get ids of their own, and their files stay in them.
    std::string s = OneFileInAFolder();
    for (int i = 0; i < 4; ++i) s[21 + i] = s[kFolderFileRecord + 34 + i] = '\xFF';
    Put(Pkf(), s);
    {
        CPackageFile p;
        ASSERT_TRUE(p.OpenHost(Pkf().c_str(), kRW, false));
        ASSERT_TRUE(p.Write("E\\G", "g", 1, 0, 0, false));
        ASSERT_TRUE(p.Write("H\\I", "i", 1, 0, 0, false));
        EXPECT_EQ(Read(p, "E\\G"), "g");
        p.Close(true);
    }
    CPackageFile r;
    ASSERT_TRUE(r.OpenHost(Pkf().c_str(), CPackageFile::kRead, true));
    EXPECT_TRUE(r.Sound());
    std::vector<std::string> paths;
    for (const auto& f : r.AllFiles()) paths.push_back(f.path + "=" + Read(r, f.path.c_str()));
    EXPECT_EQ(paths, (std::vector<std::string>{"D\\F=f", "E\\G=g", "H\\I=i"}));
}
