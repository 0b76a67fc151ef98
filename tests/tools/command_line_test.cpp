// The game's and the tools' command lines, run as the player runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The built programs lie in the build folder, one above the tests.
std::string Program(const char* name) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / name).string();
}

struct Outcome {
    int code = -1;
    std::string out;  // standard output and error together
};

Outcome RunProgram(const std::string& commandLine) {
    Outcome r;
    FILE* p = ::popen((commandLine + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0) r.out.append(buffer.data(), n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

TEST(CommandLine, HelpAndRefusals) {
    struct Case {
        const char* program;
        const char* args;
        int code;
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
