/*
 * Checks how settings are parsed, formatted, defaulted and kept on disk. The text tests work in
 * memory: Parse lays a text over a start configuration, FormatConfig produces the text, and the
 * two are checked against each other. The file tests work in a temporary user folder and expect a
 * missing, empty or non-regular file to make LoadConfigFile return false while still applying
 * defaults such as full screen, so a false result does not mean the settings were left alone.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "frame/config.h"
#include "platform/temp_roots.h"

namespace {
// The start configuration is taken by value, so the caller's own stays as it was. Settings the
// text does not name, or names with a value that is refused, come back with their start values.
CConfig Parse(const std::string& text, CConfig start = {}) {
    ParseConfig(reinterpret_cast<const uint8_t*>(text.data()), text.size(), start);
    return start;
}
// Builds an expected result from the defaults plus the edits of one row. A row thus states only
// what its text should change, and the comparison also proves that the other settings kept their
// defaults.
CConfig With(void (*edit)(CConfig&)) {
    CConfig c;
    edit(c);
    return c;
}
}  // namespace

// A switch is decided by two letters in either case: O then N is on, O then something else or the
// end of the text is off, and a value without the O changes nothing. Volumes are taken from 0 to
// 100 and coordinates up to 1999; a position with one bad or missing number is refused as a pair.
TEST(Config, ParseCases) {
    // Some rows need working out. 4294967346 is 2^32 + 50, so a number that wrapped at 32 bits
    // would pass as volume 50; the default 100 must stay instead. The 300 K's run straight into
    // MUSIC and form one overlong key, which is why music stays on. The text with the NUL gives
    // its length, 13, because a plain literal would end at that byte.
    struct Case { const char* name; std::string text; CConfig expect; } cases[] = {
        {"volume out of range is ignored", "MUSIC VOLUME: 250\r\n", CConfig{}},
        {"lower-case key and value", "full screen: on\r\n", With([](CConfig& c) { c.fullScreen = true; })},
        {"lower-case off", "music: off\r\n", With([](CConfig& c) { c.musicOn = false; })},
        {"no blank after the colon", "SOUND:OFF\r\n", With([](CConfig& c) { c.soundOn = false; })},
        {"On is on", "FULL SCREEN: On\r\n", With([](CConfig& c) { c.fullScreen = true; })},
        {"Of is off", "TRANSITIONS: Of\r\n", With([](CConfig& c) { c.transitionsOn = false; })},
        {"O then anything is off", "MUSIC: Ox\r\n", With([](CConfig& c) { c.musicOn = false; })},
        {"O and on", "FULL SCREEN: ON\r\n", With([](CConfig& c) { c.fullScreen = true; })},
        {"a value not starting with O changes nothing", "MUSIC: YES\r\nSOUND: OFF\r\n",
         With([](CConfig& c) { c.soundOn = false; })},
        {"position with 2000 is ignored", "SCREEN POSITION: 100, 2000\r\n", CConfig{}},
        {"position with 1999 is taken", "SCREEN POSITION: 100, 1999\r\n",
         With([](CConfig& c) { c.windowX = 100; c.windowY = 1999; })},
        {"position of zero", "SCREEN POSITION: 0, 0\r\n", With([](CConfig& c) { c.windowX = 0; c.windowY = 0; })},
        {"a line without a colon is passed over", "GARBAGE LINE\r\nMUSIC VOLUME: 7\r\n",
         With([](CConfig& c) { c.musicVolume = 7; })},
        {"last line without its line end", "SOUND VOLUME: 42", With([](CConfig& c) { c.effectsVolume = 42; })},
        {"last switch without its second letter", "MUSIC: O", With([](CConfig& c) { c.musicOn = false; })},
        {"volume 0 and 100", "MUSIC VOLUME: 0\r\nSOUND VOLUME: 100\r\n", With([](CConfig& c) { c.musicVolume = 0; })},
        {"volume 101 ignored", "SOUND VOLUME: 101\r\n", CConfig{}},
        {"too many digits saturate", "MUSIC VOLUME: 4294967346\r\nSOUND VOLUME: 99999999999999999999\r\n", CConfig{}},
        {"a key twice: the last wins", "MUSIC VOLUME: 10\nMUSIC VOLUME: 20\n", With([](CConfig& c) { c.musicVolume = 20; })},
        {"order does not matter and LF alone works",
         "SCREEN POSITION: 5, 6\nFULL SCREEN: ON\nTRANSITIONS: OFF\nMUSIC: OFF\n",
         With([](CConfig& c) { c.windowX = 5; c.windowY = 6; c.fullScreen = true; c.transitionsOn = false; c.musicOn = false; })},
        {"unknown keys are passed over", "JOYSTICK: 2\r\nSOUND: OFF\r\n", With([](CConfig& c) { c.soundOn = false; })},
        {"key with a blank before the colon is another key", "MUSIC : OFF\r\n", CConfig{}},
        {"leading blanks and tabs", "  \t MUSIC: OFF\r\n", With([](CConfig& c) { c.musicOn = false; })},
        {"a volume's digits may come on a later line", "MUSIC VOLUME:\r\n55\r\n", With([](CConfig& c) { c.musicVolume = 55; })},
        {"one number of a position is not enough", "SCREEN POSITION: 12", CConfig{}},
        {"a key longer than 255 characters is dropped", std::string(300, 'K') + "MUSIC: OFF\r\nSOUND: OFF\r\n",
         With([](CConfig& c) { c.soundOn = false; })},
        {"empty input", "", CConfig{}},
        {"a NUL byte ends a key like a line end", std::string("MU\0SIC: OFF\r\n", 13), CConfig{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CConfig got = Parse(c.text);
        // Fields are compared one by one so that a failure names the setting as well as the row.
        EXPECT_EQ(got.musicOn, c.expect.musicOn);
        EXPECT_EQ(got.musicVolume, c.expect.musicVolume);
        EXPECT_EQ(got.soundOn, c.expect.soundOn);
        EXPECT_EQ(got.effectsVolume, c.expect.effectsVolume);
        EXPECT_EQ(got.transitionsOn, c.expect.transitionsOn);
        EXPECT_EQ(got.fullScreen, c.expect.fullScreen);
        EXPECT_EQ(got.windowX, c.expect.windowX);
        EXPECT_EQ(got.windowY, c.expect.windowY);
    }
}

TEST(Config, ExactBytesAndRoundTrip) {
    CConfig c;
    // The whole text is compared, which fixes the order of the keys, the single blank after each
    // colon and the CR LF line ends.
    EXPECT_EQ(FormatConfig(c),
              "MUSIC: ON\r\nMUSIC VOLUME: 100\r\nSOUND: ON\r\nSOUND VOLUME: 100\r\n"
              "TRANSITIONS: ON\r\nFULL SCREEN: OFF\r\nSCREEN POSITION: 44, 44\r\n");
    CConfig d;
    d.musicOn = false;
    d.musicVolume = 0;
    d.soundOn = false;
    d.effectsVolume = 7;
    d.transitionsOn = false;
    d.fullScreen = true;
    // 1999 and 0 are the ends of the accepted range, so the round trip covers both limits.
    d.windowX = 1999;
    d.windowY = 0;
    EXPECT_EQ(FormatConfig(d),
              "MUSIC: OFF\r\nMUSIC VOLUME: 0\r\nSOUND: OFF\r\nSOUND VOLUME: 7\r\n"
              "TRANSITIONS: OFF\r\nFULL SCREEN: ON\r\nSCREEN POSITION: 1999, 0\r\n");
    for (const CConfig& s : {c, d}) EXPECT_EQ(Parse(FormatConfig(s), CConfig{}), s);
    // Parsing starts from d, which differs from c in every setting. A key left out of the written
    // text would leave d's value behind and break the equality.
    EXPECT_EQ(Parse(FormatConfig(c), d), c);   // every key is written
    // A position off the screen is written as the unsigned number and read back as the default.
    CConfig off;
    // -5 as an unsigned 32-bit number is 4294967291. That is above 1999, so reading refuses the
    // position and windowX stays at its default of 44.
    off.windowX = -5;
    std::string text = FormatConfig(off);
    EXPECT_NE(text.find("SCREEN POSITION: 4294967291, 44\r\n"), std::string::npos);
    EXPECT_EQ(Parse(text).windowX, 44);
}

TEST(Config, MissingFileDefaults) {
    CConfig slow;
    ApplyMissingConfigDefaults(slow, 4, 3);
    EXPECT_FALSE(slow.transitionsOn);
    EXPECT_FALSE(slow.musicOn);
    // Sound effects stay on even for a slow processor; only transitions and music are given up.
    EXPECT_TRUE(slow.soundOn);
    EXPECT_TRUE(slow.fullScreen);
    // The rows sit on both sides of the limit: family 4 is slow at model 7 and not at model 8.
    // Family counts before model, so 3/9 is slow despite its high model and 5/0 is fast despite
    // its low one.
    struct Cpu { int family, model; bool slow; } cpus[] = {{3, 9, true}, {4, 7, true}, {4, 8, false}, {5, 0, false}, {6, 0, false}};
    for (const Cpu& p : cpus) {
        CConfig c;
        ApplyMissingConfigDefaults(c, p.family, p.model);
        EXPECT_EQ(c.musicOn, !p.slow);
        EXPECT_EQ(c.transitionsOn, !p.slow);
        EXPECT_TRUE(c.fullScreen);
    }
}

using ConfigFileTest = TempRoots;

TEST_F(ConfigFileTest, LoadAndSaveInTheUserFolder) {
    CConfig c;
    EXPECT_FALSE(LoadConfigFile(c));   // no file: full screen
    EXPECT_TRUE(c.fullScreen);
    EXPECT_TRUE(c.musicOn);

    Put(user_ + "/meldrix.ini", "MUSIC VOLUME: 250\r\n");
    CConfig d;
    EXPECT_TRUE(LoadConfigFile(d));
    // 250 is out of range, so the default volume stays although the file itself counts as loaded.
    EXPECT_EQ(d.musicVolume, 100);
    EXPECT_FALSE(d.fullScreen);   // the file exists: window

    // The user switched to the window while playing: the saved line says OFF.
    d.fullScreen = false;
    d.effectsVolume = 30;
    ASSERT_TRUE(SaveConfigFile(d));
    EXPECT_EQ(Slurp(user_ + "/meldrix.ini"), FormatConfig(d));   // replaced in place, whatever its case
    CConfig e;
    // Starts with the opposite of the saved value, so the file's OFF line has to be applied for e
    // to equal d.
    e.fullScreen = true;
    ASSERT_TRUE(LoadConfigFile(e));
    EXPECT_EQ(e, d);

    Put(user_ + "/meldrix.ini", "");
    CConfig f;
    EXPECT_FALSE(LoadConfigFile(f));   // an empty file cannot be loaded
    EXPECT_TRUE(f.fullScreen);
}

TEST_F(ConfigFileTest, UnwritableUserFolderIsNotAnError) {
    // A regular file stands where a parent folder is needed, so the user folder cannot be created.
    // Permission bits would not do, as they do not stop a test run as root.
    Put(base_ + "/blocker", "");
    plat::SetUserRoot(base_ + "/blocker/user");
    CConfig c;
    EXPECT_FALSE(SaveConfigFile(c));
    EXPECT_FALSE(LoadConfigFile(c));
}

// Settings come only from a regular file: a FIFO (or a folder) named
// MELDRIX.INI gives the defaults of a missing file at once, and the
// settings are not written into it.
TEST_F(ConfigFileTest, NotARegularFileGivesTheDefaults) {
    const std::string ini = user_ + "/MELDRIX.INI";
    // The folder must exist first, because mkfifo and mkdir do not create missing parents.
    std::filesystem::create_directories(user_);
    const struct {
        const char* what;
        bool (*make)(const std::string&);
    } cases[] = {
        {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
        {"a folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0755) == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make(ini));
        // A reader or writer left waiting on the FIFO is let go after a while,
        // so that the case fails rather than hangs.
        std::atomic<bool> done{false}, released{false};
        std::thread release([&] {
            // Polls 60 times for 50 ms, so a blocked call is given about 3 seconds before it is
            // let go.
            for (int i = 0; i < 60 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (done) return;
            released = true;
            // Opening the write end lets a waiting reader through, and opening the read end a
            // waiting writer. O_NONBLOCK keeps this thread from getting stuck itself: with no
            // reader there, the write-only open fails at once, hence the check of fd.
            for (int flags : {O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK}) {
                const int fd = ::open(ini.c_str(), flags);
                if (fd >= 0) {
                    // Keeps the end open for a moment so that the waiting side can get through its
                    // own open.
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    ::close(fd);
                }
            }
        });
        CConfig loaded;
        // Set to false so that the true expected below must come from LoadConfigFile.
        loaded.fullScreen = false;
        const bool read = LoadConfigFile(loaded);
        CConfig saved;
        const bool written = SaveConfigFile(saved);
        // Set before the join so that the helper thread leaves at its next poll instead of running
        // out its 3 seconds. Both file calls are over by now, so the thread watches the load and
        // the save alike.
        done = true;
        release.join();
        EXPECT_FALSE(released) << "waited on the file";
        EXPECT_FALSE(read);
        EXPECT_TRUE(loaded.fullScreen) << "the defaults of a missing file";
        EXPECT_FALSE(written);
        ::unlink(ini.c_str());
        ::rmdir(ini.c_str());
    }
}
