// The game's and the tools' command lines, run as the player runs them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The built programs lie in the build folder, one above the tests.
std::string Program(const char* name) {
    // Passing ec selects the overload that reports failure without throwing. A failed read gives
    // an empty path, so the result shrinks to the bare program name.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The first parent_path drops the test binary's own name and the second its folder:
    // build/tests/some_test becomes build, and "sim3d" then gives build/sim3d.
    return (self.parent_path().parent_path() / name).string();
}

// What one run left behind. The code stays -1 when the pipe could not be opened or the status
// shows no normal exit; no row of the table below expects -1, so either case fails the comparison.
struct Outcome {
    int code = -1;
    std::string out;  // standard output and error together
};

// Runs the line through the shell that popen starts, so blanks split the arguments and quoting is
// up to the caller. Standard error is folded into the same pipe, and the call blocks until the
// command has closed its output and ended.
Outcome RunProgram(const std::string& commandLine) {
    Outcome r;
    FILE* p = ::popen((commandLine + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buffer;
    // The pipe is read until it is empty before pclose: a program with much to say would otherwise
    // block on a full pipe, or be cut off when the reading end closes. The bytes are appended by
    // count, so a zero byte does not shorten the text.
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0) r.out.append(buffer.data(), n);
    // pclose waits for the shell and hands back a wait status, not an exit code; it has to be
    // unpacked with the W macros.
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

// Each row is one run, checked for its exit code and for a piece of its output. In the table 0
// stands for a run that did its work, 1 for a well-formed request that could not be carried out,
// and 2 for a command line that was refused.
TEST(CommandLine, HelpAndRefusals) {
    struct Case {
        const char* program;
        // Pasted into the shell line as it stands, so "a b" arrives as two arguments and "" as
        // none.
        const char* args;
        int code;
        // Sought anywhere in the joined output, so a row may quote just a part of a message; two
        // rows may run the same command to look for two different parts.
        const char* says;
    } cases[] = {
        {"vardolin98", "--help", 0, "usage: vardolin98"},
        {"vardolin98", "-h", 0, "--simulate SEASONS"},
        {"vardolin98", "--simulate abc", 2, "--simulate takes a number of seasons from 1 to 100, not 'abc'"},
        {"vardolin98", "--simulate 0", 2, "not '0'"},
        {"vardolin98", "--simulate 3x", 2, "not '3x'"},
        {"vardolin98", "--simulate", 2, "--simulate needs a number"},
        {"vardolin98", "--simulate=101", 2, "not '101'"},
        {"vardolin98", "--fast", 2, "unknown option '--fast'"},
        {"vardolin98", "extra", 2, "unexpected argument 'extra'"},
        {"vardolin98", "--data", 2, "--data needs a folder"},
        // A data folder that is not there is named, in the window and headless.
        {"vardolin98", "--data /nonexistent/vd98data", 1,
         "vardolin98: the data folder /nonexistent/vd98data is not there: it holds no game data."},
        {"vardolin98", "--data /nonexistent/vd98data --simulate 1", 1,
         "vardolin98: the data folder /nonexistent/vd98data is not there: it holds no game data."},
        {"vardolin98", "--data /dev/null --simulate 1", 1, "the data folder /dev/null is not a folder"},
        {"simseason", "--data /nonexistent/vd98data", 1, "the data folder /nonexistent/vd98data is not there"},
        {"sim3d", "--home 1 --away 2 --seed 1 --data /nonexistent/vd98data", 1,
         "the data folder /nonexistent/vd98data is not there"},
        {"simseason", "--help", 0, "TACTICS/DERIDUAG.000"},
        {"simseason", "--help", 0, "usage: simseason"},
        {"simseason", "--seasons abc", 2, "--seasons takes a number from 1 to 100, not 'abc'"},
        {"simseason", "--seed -1", 2, "--seed takes a number from 0 to 4294967295, not '-1'"},
        {"simseason", "--seasons", 2, "--seasons needs a number"},
        {"simseason", "--turbo", 2, "unknown option '--turbo'"},
        {"simseason", "--save-at 1998-02-30 1", 2, "--save-at takes a date (YYYY-MM-DD, from 1997), not '1998-02-30'"},
        {"simseason", "--save-at 1998-02-03 10", 2, "--save-at takes a slot from 0 to 9, not '10'"},
        {"simseason", "--save-at 1998-02-03", 2, "--save-at needs a slot from 0 to 9"},
        {"simseason", "--load", 2, "--load needs a slot from 0 to 9"},
        {"simseason", "--load 7", 1, "holds no game that can be loaded"},
        {"pkftool", "--help", 0, "usage: pkftool list PKF"},
        {"pkftool", "", 2, "no command given"},
        {"pkftool", "burn X.PKF", 2, "unknown command 'burn'"},
        {"pkftool", "list", 2, "list takes a package file"},
        {"pkftool", "list A.PKF --all", 2, "unknown option '--all'"},
        {"pkftool", "list /nonexistent/A.PKF", 1, "cannot open /nonexistent/A.PKF"},
        {"demodata", "--help", 0, "usage: demodata OUTDIR"},
        {"demodata", "", 2, "no output folder given"},
        {"demodata", "--quick", 2, "unknown option '--quick'"},
        {"demodata", "a b", 2, "unexpected argument 'b'"},
        {"balltest", "--help", 0, "usage: balltest [--ticks N]"},
        {"balltest", "--ticks 0", 2, "--ticks takes a number from 1 to 100000, not '0'"},
        {"balltest", "--ticks", 2, "--ticks needs a number"},
        {"balltest", "--slow", 2, "unknown option '--slow'"},
        {"balltest", "--ticks 5", 0, "rolled at the post"},
        {"sim3d", "--help", 0, "usage: sim3d --home ID --away ID --seed S"},
        {"sim3d", "--home 1 --away 2", 2, "--seed is missing"},
        {"sim3d", "--away 2 --seed 1", 2, "--home is missing"},
        {"sim3d", "--home 1 --seed 1", 2, "--away is missing"},
        {"sim3d", "--home 0 --away 2 --seed 1", 2, "--home takes a number from 1 to 65535, not '0'"},
        {"sim3d", "--home 1 --away 2 --seed -4", 2, "--seed takes a number from 0 to 4294967295, not '-4'"},
        {"sim3d", "--home 1 --away 1 --seed 1", 2, "--home and --away name the same club"},
        {"sim3d", "--home 1 --away 2 --seed 1 --mode fast", 2, "--mode takes watch, highlights or brief, not 'fast'"},
        {"sim3d", "--home 1 --away 2 --seed 1 --mode", 2, "--mode needs watch, highlights or brief"},
        {"sim3d", "--home 1 --away 2 --seed 1 --turbo", 2, "unknown option '--turbo'"},
        {"sim3d", "--home 1 --away 2 --seed 1 extra", 2, "unexpected argument 'extra'"},
        {"sim3d", "--home 1 --away 65000 --seed 1", 1, "sim3d: "},
        {"sim3d", "--home 1 --away 2 --seed 3 --league --replay-check", 0, "changed the match 0"},
        {"speak", "--help", 0, "usage: "},
        {"speak", "", 2, "no phrase given"},
        {"speak", "--seed abc goal", 2, "--seed takes a number from 0 to 4294967295, not 'abc'"},
        {"speak", "goal --seed", 2, "--seed needs a number"},
        {"speak", "goal -o", 2, "-o needs a file name"},
        {"speak", "minute 45 x 0", 2, "'minute' takes 3 numbers"},
        {"speak", "--loud goal", 2, "unknown option '--loud'"},
        {"speak", "sing", 2, "unknown phrase 'sing'"},
        {"speak", "goal --data", 2, "--data needs a folder"},
    };
    for (const Case& c : cases) {
        const std::string program = Program(c.program);
        // A program that is not there is a failure, not a skip, but a non-fatal one: the remaining
        // rows still run. Without this check the shell's own "not found" code, 127, would be
        // reported as the program's.
        if (!std::filesystem::exists(program)) {
            ADD_FAILURE() << program << " was not built";
            continue;
        }
        const Outcome r = RunProgram(program + " " + c.args);
        EXPECT_EQ(r.code, c.code) << c.program << " " << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.program << " " << c.args << "\n" << r.out;
        if (c.code == 2) {
            EXPECT_NE(r.out.find("--help"), std::string::npos) << "a refusal says where to look";
        }
    }
}

namespace {
// Reads to the end of the stream without asking for the file's size, since files under /proc
// report a size of 0. A file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

// A long run of sim3d stopped by Ctrl+C or SIGTERM: it ends at once, by the
// signal, with the lines of the matches played and no totals.
TEST(CommandLine, Sim3dStopsOnAStopSignal) {
    const std::string program = Program("sim3d");
    // Fatal, because a child that cannot start its program would be polled below for the full 30
    // seconds before the test gave up.
    ASSERT_TRUE(std::filesystem::exists(program));
    // The process number keeps two runs of this test at the same time out of each other's files.
    const std::string dir = ::testing::TempDir() + "/sim3d-stop." + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        // Both signals use the same two files; O_TRUNC in the child empties them, so the second
        // round does not read the first one's lines. The paths are built before the fork, which
        // leaves the child with little more than system calls to make.
        const std::string out = dir + "/out", err = dir + "/err";
        const pid_t pid = fork();
        if (pid == 0) {
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // The child leaves by _exit, not exit, so it neither runs the test program's exit
            // handlers nor flushes its copied output buffers a second time. 126 and 127 tell a
            // failed open from a failed exec.
            if (o < 0 || e < 0) _exit(126);
            ::dup2(o, 1);
            ::dup2(e, 2);
            // The 100000 seeds are there to keep the run going well past the waits below; a run
            // that finished by itself would end without the signal.
            execl(program.c_str(), program.c_str(), "--home", "1", "--away", "2", "--seed", "1", "--seeds", "100000",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        // Into the run: the program catches the signal (its mask in
        // /proc), then a moment to be inside a match.
        const unsigned long bit = 1ul << (signal - 1);
        bool catching = false;
        // At most 600 looks 50 ms apart, 30 seconds in all. Sending the signal before the handler
        // is installed would kill the process by the default action, and the message checked below
        // would be missing.
        for (int i = 0; i < 600 && !catching; ++i) {
            std::istringstream status(Slurp("/proc/" + std::to_string(pid) + "/status"));
            // SigCgt is a hexadecimal mask in which signal n holds bit n - 1: SIGINT (2) is 0x2
            // and SIGTERM (15) is 0x4000. substr(7) steps over "SigCgt:", and stoul skips the tab
            // that follows.
            for (std::string line; std::getline(status, line);)
                if (line.rfind("SigCgt:", 0) == 0) catching = (std::stoul(line.substr(7), nullptr, 16) & bit) != 0;
            if (!catching) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // FAIL leaves the test function, so the child is killed and reaped first; otherwise it
        // would go on simulating after the test.
        if (!catching) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            FAIL() << "sim3d never caught the signal: " << Slurp(err);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(pid, signal);
        int status = 0;
        bool ended = false;
        for (int i = 0; i < 200 && !ended; ++i) {
            // With WNOHANG waitpid returns 0 while the child still runs, and the process number
            // once it has ended and been reaped. Only then is status filled in.
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // SIGKILL cannot be caught, so the blocking wait does return. This comes before the
        // ASSERT, which would leave the function with the child still running.
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(ended) << "sim3d still ran 10 s after the signal";
        // The process has to die of the signal itself. Catching it and then calling exit, even
        // with a code such as 130, would make WIFSIGNALED false.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        // Read only now that the child has been reaped, so nothing more can be written to either
        // file.
        const std::string printed = Slurp(out), said = Slurp(err);
        EXPECT_EQ(printed.find("matches, seeds"), std::string::npos) << "no totals of a part of the run";
        EXPECT_EQ(printed.find("totals"), std::string::npos);
        // Empty output is allowed: the signal may come before the first match has ended.
        EXPECT_TRUE(printed.empty() || printed.back() == '\n') << "whole lines only";
        EXPECT_NE(said.find(std::string("sim3d: stopped by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") + " after "),
                  std::string::npos)
            << said;
    }
    // Reached only when no fatal check failed; after one, the folder stays with the output of the
    // last round.
    std::filesystem::remove_all(dir);
}

// make run builds only what the game needs: no benchmarks, no tests, no
// tools; make fuzz-smoke keeps its logs in its own build folder.
TEST(CommandLine, MakeRules) {
    if (std::system("command -v make >/dev/null 2>&1") != 0) GTEST_SKIP() << "no make";
    // Without make's own "Entering directory" lines, which name the tree
    // wherever it is (a clone in the temporary folder too).
    const std::string make = std::string("make --no-print-directory -n -C ") + VARDOLIN_SOURCE_DIR + " ";
    // With -n make prints the commands it would run, so the checks below search the text of the
    // recipe and need no build.
    const Outcome run = RunProgram(make + "run");
    // Fatal, since after a failed make the searches below would only look through its error
    // message.
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("-DVARDOLIN_BENCH=OFF"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("-DVARDOLIN_TESTS=OFF"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--target vardolin98 demo_data"), std::string::npos) << run.out;
    const Outcome fuzz = RunProgram(make + "fuzz-smoke");
    ASSERT_EQ(fuzz.code, 0) << fuzz.out;
    // Searches the whole printed recipe, so a temporary path in any of its commands fails the
    // test, not just one for the logs.
    EXPECT_EQ(fuzz.out.find("/tmp/"), std::string::npos) << fuzz.out;
    EXPECT_NE(fuzz.out.find("build-fuzz/smoke-logs"), std::string::npos) << fuzz.out;
}
