#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "frame/datafile.h"
#include "frame/log.h"
#include "core/exception.h"
#include "frame/package.h"
#include "frame/packagemanager.h"
#include "platform/temp_roots.h"

namespace {

class ManagerTest : public TempRoots {
protected:
    void SetUp() override {
        TempRoots::SetUp();
        PackageThreadExit();
    }
    void TearDown() override {
        PackageThreadExit();
        TempRoots::TearDown();
    }
    // Adds files to a package (made when missing) at a host path.
    static void Pack(const std::string& host, const std::map<std::string, std::string>& files) {
        std::filesystem::create_directories(std::filesystem::path(host).parent_path());
        CPackageFile p;
        uint32_t f = CPackageFile::kRead | CPackageFile::kWrite | CPackageFile::kOpenAlways;
        ASSERT_TRUE(p.OpenHost(host.c_str(), f, false)) << host;
        for (const auto& [path, bytes] : files)
            ASSERT_TRUE(p.Write(path.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size()), 3, 4, true));
        p.Close(false);
    }
    static std::string Load(const char* path, CPackageEntryInfo* info = nullptr, uint32_t maximum = 0,
                            uint32_t* sizeOut = nullptr, int32_t* mappedOut = nullptr) {
        uint32_t size = 0;
        CPackageData d = GetPackageManager()->LoadFile(path, info, &size, 0, maximum);
        if (sizeOut) *sizeOut = size;
        if (mappedOut) *mappedOut = d.mapped;
        if (!d.data) return "<none>";
        uint32_t n = (!d.mapped && maximum && maximum < size) ? maximum : size;
        std::string s(reinterpret_cast<const char*>(d.data), n);
        if (!d.mapped) PackageFreeBlock(d.data);
        return s;
    }
};

const char* kPath = "DBDAT\\EQUIPOS\\EQ960001.DBC";

}  // namespace

TEST_F(ManagerTest, LookupOrderTable) {
    // Bit 0 loose in the user folder, 1 packed there, 2 loose in the data
    // folder, 3 packed there; the first present in that order wins.
    const char* content[] = {"user-loose", "user-packed", "data-loose", "data-packed"};
    for (int mask = 0; mask < 16; ++mask) {
        std::filesystem::remove_all(user_);
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        PackageThreadExit();
        if (mask & 1) Put(user_ + "/DBDAT/equipos/eq960001.dbc", content[0]);   // matched without regard to case
        if (mask & 2) Pack(user_ + "/DBDAT/EQUIPOS.PKF", {{"EQUIPOS\\EQ960001.DBC", content[1]}});
        if (mask & 4) Put(data_ + "/DBDAT/EQUIPOS/EQ960001.DBC", content[2]);
        if (mask & 8) Pack(data_ + "/DBDAT/EQUIPOS.PKF", {{"EQUIPOS\\EQ960001.DBC", content[3]}});
        std::string expect = "<none>";
        for (int i = 0; i < 4; ++i)
            if (mask & (1 << i)) { expect = content[i]; break; }
        EXPECT_EQ(Load(kPath), expect) << "mask " << mask;
        EXPECT_EQ(GetPackageManager()->Exists("dbdat/equipos/EQ960001.dbc"), mask != 0) << "mask " << mask;
        CPackageEntryInfo info;
        EXPECT_EQ(GetPackageManager()->Locate(kPath, &info), mask ? 1 : 0);
        if (mask) {
            EXPECT_EQ(info.package == nullptr, (mask & 1) || ((mask & 6) == 4)) << "mask " << mask;
        }
    }
}

TEST_F(ManagerTest, EmptyUserCopyDoesNotHideTheDataFile) {
    // An empty loose file counts as not found, so the data folder's copy and
    // the data folder's package still get their turn.
    Put(user_ + "/DBDAT/EQUIPOS/EQ960001.DBC", "");
    Put(data_ + "/DBDAT/EQUIPOS/EQ960001.DBC", "data-loose");
    EXPECT_EQ(Load(kPath), "data-loose");
    std::filesystem::remove(data_ + "/DBDAT/EQUIPOS/EQ960001.DBC");
    Pack(data_ + "/DBDAT/EQUIPOS.PKF", {{"EQUIPOS\\EQ960001.DBC", "data-packed"}});
    PackageThreadExit();
    EXPECT_EQ(Load(kPath), "data-packed");
}

TEST_F(ManagerTest, ShortestLeadingFolderPackageWins) {
    Pack(data_ + "/DBDAT/EQUIPOS.PKF", {{"EQUIPOS\\EQ960001.DBC", "inner"}});
    Pack(data_ + "/DBDAT.PKF", {{"DBDAT\\EQUIPOS\\EQ960001.DBC", "outer"}, {"DBDAT\\ONLY.TXT", "o"}});
    EXPECT_EQ(Load(kPath), "outer");
    char inner[128];
    CPackageFile* p = GetPackageManager()->OpenPackageFor(kPath, false, inner, sizeof inner);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(inner, "DBDAT\\EQUIPOS\\EQ960001.DBC");
    EXPECT_NE(std::string(p->GetPath()).find("DBDAT.PKF"), std::string::npos);

    // The first package that exists is the one asked, even when it lacks the
    // file: the deeper one is not tried.
    Pack(data_ + "/DBDAT/EQUIPOS.PKF", {{"EQUIPOS\\EQ960002.DBC", "only-inner"}});
    PackageThreadExit();
    EXPECT_EQ(Load("DBDAT\\EQUIPOS\\EQ960002.DBC"), "<none>");
    std::filesystem::remove(data_ + "/DBDAT.PKF");
    PackageThreadExit();
    EXPECT_EQ(Load("DBDAT\\EQUIPOS\\EQ960002.DBC"), "only-inner");
    p = GetPackageManager()->OpenPackageFor(kPath, false, inner, sizeof inner);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(inner, "EQUIPOS\\EQ960001.DBC");
}

TEST_F(ManagerTest, OneLetterFolderIsNoCandidate) {
    Pack(data_ + "/A.PKF", {{"A\\SUB\\X.DAT", "wrong"}});
    Pack(data_ + "/A/SUB.PKF", {{"SUB\\X.DAT", "right"}});
    EXPECT_EQ(Load("A\\SUB\\X.DAT"), "right");
    EXPECT_EQ(Load("A\\X.DAT"), "<none>");   // no package candidate at all
}

TEST_F(ManagerTest, InfoNamesAndHeaderOnlyLoads) {
    std::string big(2000, 'z');
    big[0] = 'a';
    Put(data_ + "/SFX/LOOSE.WAV", big);
    Pack(data_ + "/SFX/COMENT.PKF", {{"COMENT\\UK\\GOAL01.WAV", big}});

    CPackageEntryInfo info;
    uint32_t size = 0;
    int32_t mapped = -1;
    EXPECT_EQ(Load("sfx\\loose.wav", &info, 512, &size, &mapped), big.substr(0, 512));
    EXPECT_EQ(size, 2000u);
    EXPECT_EQ(mapped, 0);
    EXPECT_STREQ(info.name, "LOOSE.WAV");   // the file-name part of the joined, upper-cased path
    EXPECT_EQ(info.package, nullptr);
    EXPECT_EQ(info.size, 2000u);
    EXPECT_NE(info.date, 0);

    // A mapped package hands out the whole entry even with a maximum.
    EXPECT_EQ(Load("SFX\\COMENT\\UK\\GOAL01.WAV", &info, 512, &size, &mapped), big);
    EXPECT_EQ(mapped, 1);
    EXPECT_EQ(size, 2000u);
    EXPECT_STREQ(info.name, "GOAL01.WAV");
    EXPECT_EQ(info.date, 3);
    ASSERT_NE(info.package, nullptr);
    // Callers may stream a packed file straight from the package file.
    std::ifstream in(info.package->GetHostPath(), std::ios::binary);
    in.seekg(info.offset);
    std::string streamed(info.size, '\0');
    in.read(streamed.data(), info.size);
    EXPECT_EQ(streamed, big);

    // Locate keeps the caller's path (cut to 19 characters) for loose files.
    ASSERT_EQ(GetPackageManager()->Locate("sfx\\loose.wav", &info), 1);
    EXPECT_STREQ(info.name, "sfx\\loose.wav");
    ASSERT_EQ(GetPackageManager()->Locate("SFX\\COMENT\\UK\\GOAL01.WAV", &info), 1);
    EXPECT_STREQ(info.name, "GOAL01.WAV");

    CDataReader r;
    ASSERT_TRUE(r.Open("SFX\\COMENT\\UK\\GOAL01.WAV", CDataReader::kRead | CDataReader::kHeaderOnly));
    EXPECT_EQ(r.mapped, 1);
    EXPECT_EQ(r.Loaded(), 2000u);
    EXPECT_EQ(r.size, 2000u);
}

TEST_F(ManagerTest, MissingEmptyAndRefusedPaths) {
    Put(data_ + "/EMPTY.TXT", "");
    Pack(data_ + "/PK/P.PKF", {{"P\\EMPTY.TXT", ""}});
    struct Case { const char* path; bool exists; } cases[] = {
        {"NOWHERE.TXT", false}, {"EMPTY.TXT", true}, {"..\\..\\etc\\passwd", false}, {"/etc/passwd", false},
        {"PK\\P\\EMPTY.TXT", true}, {"PK\\P\\MISSING.TXT", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PackageFileExists(c.path), c.exists) << c.path;
        EXPECT_EQ(Load(c.path), std::string(c.path) == "PK\\P\\EMPTY.TXT" ? "" : "<none>") << c.path;
        CLoadedFile f;
        if (std::string(c.path) == "PK\\P\\EMPTY.TXT") continue;   // a packed empty file is found, mapped
        try {
            f.Open(c.path);
            ADD_FAILURE() << c.path;
        } catch (const CGFXException& e) {
            EXPECT_EQ(e.code, CGFXException::kFileNotFound);
            EXPECT_STREQ(e.text, c.path);
        }
        EXPECT_EQ(f.data, nullptr);
    }
}

TEST_F(ManagerTest, LoadedFileCloseAndRetain) {
    Put(data_ + "/MODELS/A.3D", "model-a");
    Pack(data_ + "/MODELS/PK.PKF", {{"PK\\B.3D", "model-b"}});
    CLoadedFile a, b;
    ASSERT_TRUE(a.Open("MODELS\\A.3D"));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(a.data), a.size), "model-a");
    EXPECT_EQ(a.cursor, a.data);
    EXPECT_STREQ(a.name, "MODELS\\A.3D");
    ASSERT_TRUE(b.Open("MODELS\\PK\\B.3D"));
    EXPECT_EQ(b.mapped, 1);
    const uint8_t* kept = a.data;
    a.Retain();
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(std::memcmp(kept, "model-a", 7), 0);   // still valid until freed
    b.Retain();                                      // mapped: nothing to keep
    FreeRetainedFiles();
    FreeRetainedFiles();   // a second call frees nothing twice
    ASSERT_TRUE(a.Open("MODELS\\A.3D"));
    a.Close();
    EXPECT_EQ(a.name[0], 0);
}

TEST_F(ManagerTest, OpenPackageLimitEvictsTheLeastUsed) {
    for (int i = 0; i < 4; ++i)
        Pack(data_ + "/P" + std::to_string(i) + ".PKF", {{"P" + std::to_string(i) + "\\F", "f" + std::to_string(i)}});
    CPackageManager* m = GetPackageManager();
    m->maxOpenPackages = 1;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Load(("P" + std::to_string(i) + "\\F").c_str()), "f" + std::to_string(i));
        EXPECT_LE(m->OpenPackages().size(), 2u);   // one more than the maximum before one goes
    }
    // Without a limit every package stays open.
    PackageThreadExit();
    for (int i = 0; i < 4; ++i) Load(("P" + std::to_string(i) + "\\F").c_str());
    EXPECT_EQ(GetPackageManager()->OpenPackages().size(), 4u);
}

// A damaged package is passed over: the lookup goes on with the next root,
// for reading and for asking whether a file exists, and the log says once
// which package it was.
TEST_F(ManagerTest, DamagedPackageIsPassedOver) {
    std::vector<std::string> logged;
    SetLogSink([&](const std::string& line) { logged.push_back(line); });
    struct SinkBack {
        ~SinkBack() { SetLogSink({}); }
    } sinkBack;
    const std::string kind6("\x06\x00\x00\x00\x00", 5);
    const std::string loop("\x04\x05\x00\x00\x00\x04\x00\x00\x00\x00", 10);
    struct Case {
        const char* what;
        std::string userBytes;   // empty: no package there
        bool dataPacked;
        const char* found;       // "<none>": nowhere
    } cases[] = {
        {"kind 6 over the data's package", kind6, true, "shipped"},
        {"a loop over the data's package", loop, true, "shipped"},
        {"damaged and nothing else", kind6, false, "<none>"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = "P" + std::to_string(n++);
        const std::string path = folder + "\\X.DAT";
        Put(user_ + "/" + folder + ".PKF", c.userBytes);
        if (c.dataPacked) Pack(data_ + "/" + folder + ".PKF", {{path, "shipped"}});
        logged.clear();
        EXPECT_EQ(Load(path.c_str()), c.found);
        EXPECT_EQ(GetPackageManager()->Exists(path.c_str()), c.dataPacked);
        EXPECT_EQ(PackageFileExists((folder + "\\OTHER.DAT").c_str()), false);
        CDataReader r;
        EXPECT_EQ(r.Open(path.c_str(), CDataReader::kRead), c.dataPacked);
        r.Close();
        // Another thread's manager passes it over too, without saying it again.
        std::thread t([&] {
            PackageThreadInit();
            EXPECT_EQ(Load(path.c_str()), c.found);
            PackageThreadExit();
        });
        t.join();
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(folder + ".PKF"), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find("damaged"), std::string::npos) << logged[0];
    }
}

TEST_F(ManagerTest, EveryThreadHasItsOwnManager) {
    Pack(data_ + "/TT.PKF", {{"TT\\X", "shared"}});
    CPackageManager* mine = GetPackageManager();
    EXPECT_EQ(Load("TT\\X"), "shared");
    CPackageManager* theirs = nullptr;
    std::string seen;
    std::thread t([&] {
        PackageThreadInit();
        theirs = GetPackageManager();
        CDataReader r;
        if (r.Open("TT\\X", CDataReader::kRead)) seen.assign(reinterpret_cast<char*>(r.data), r.size);
        r.Close();
        PackageThreadExit();
    });
    t.join();
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(seen, "shared");
    EXPECT_EQ(GetPackageManager(), mine);
    EXPECT_STREQ(GetCdRomRoot(), "");
}

namespace {

// Dates every folder below base back to one fixed time, as data folders that
// have not changed for a while are: answers found in them are kept.
void SettleFolders(const std::string& base) {
    const struct timespec old[2] = {{1600000000, 0}, {1600000000, 0}};
    ::utimensat(AT_FDCWD, base.c_str(), old, 0);
    for (auto& e : std::filesystem::recursive_directory_iterator(base))
        if (e.is_directory()) ::utimensat(AT_FDCWD, e.path().c_str(), old, 0);
}

}  // namespace

TEST_F(ManagerTest, KeptAnswersFollowChangesToTheFolders) {
    std::filesystem::create_directories(user_);
    Pack(data_ + "/DBDAT/EQUIPOS.PKF", {{"EQUIPOS\\EQ960001.DBC", "data-packed"}});
    Put(data_ + "/SFX/LOOSE.WAV", "data-loose");
    SettleFolders(base_);
    EXPECT_EQ(Load(kPath), "data-packed");
    EXPECT_EQ(Load("SFX\\LOOSE.WAV"), "data-loose");
    EXPECT_FALSE(GetPackageManager()->Exists("SFX\\NONE.WAV"));

    // The answers are kept: a change the folders' time stamps do not show
    // is not seen...
    Put(user_ + "/SFX/NONE.WAV", "hidden");
    SettleFolders(base_);
    EXPECT_FALSE(GetPackageManager()->Exists("SFX\\NONE.WAV"));
    // ...while one that changes a time stamp is, at the next lookup.
    Put(user_ + "/DBDAT/EQUIPOS/EQ960001.DBC", "user-loose");
    EXPECT_EQ(Load(kPath), "user-loose");
    EXPECT_TRUE(GetPackageManager()->Exists("SFX\\NONE.WAV"));
    // A loose file removed from outside: the packed copy comes back.
    std::filesystem::remove(user_ + "/DBDAT/EQUIPOS/EQ960001.DBC");
    SettleFolders(base_);
    EXPECT_EQ(Load(kPath), "data-packed");
    // A file taken away where it was found, with the time stamps put back:
    // the kept answer fails to open and the lookup starts again.
    std::filesystem::remove(data_ + "/SFX/LOOSE.WAV");
    SettleFolders(base_);
    EXPECT_EQ(Load("SFX\\LOOSE.WAV"), "<none>");
    CPackageEntryInfo info;
    EXPECT_EQ(GetPackageManager()->Locate("SFX\\LOOSE.WAV", &info), 0);

    // The game's own writes are seen at once, whatever the clock says.
    SettleFolders(base_);
    EXPECT_EQ(Load("SFX\\GAME.WAV"), "<none>");
    ASSERT_TRUE(plat::WriteWholeFile("SFX\\GAME.WAV", "written", 7));
    EXPECT_EQ(Load("SFX\\GAME.WAV"), "written");
    SettleFolders(base_);
    ASSERT_TRUE(plat::DeleteFile("SFX\\GAME.WAV"));
    EXPECT_EQ(Load("SFX\\GAME.WAV"), "<none>");
    EXPECT_FALSE(PackageFileExists("SFX\\GAME.WAV"));
}

TEST_F(ManagerTest, EmptiedLooseFileGivesWayToTheNextRoot) {
    // A kept answer for a loose file that is emptied in place (no folder time
    // stamp changes) falls back on the lookup root by root.
    std::filesystem::create_directories(user_);
    Put(user_ + "/X/A.TXT", "user");
    Put(data_ + "/X/A.TXT", "data");
    SettleFolders(base_);
    EXPECT_EQ(Load("X\\A.TXT"), "user");
    std::ofstream(user_ + "/X/A.TXT", std::ios::trunc).close();
    SettleFolders(base_);
    EXPECT_EQ(Load("X\\A.TXT"), "data");
    EXPECT_TRUE(PackageFileExists("X\\A.TXT"));   // an empty file exists all the same
}
