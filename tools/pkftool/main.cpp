// pkftool: list, pack, unpack and remove files of package files (.PKF).
#include <cstdio>
#include <cstring>
#include <string>

#include "core/exception.h"
#include "frame/package.h"
#include "frame/packagewriter.h"
#include "game/seams.h"

namespace {

// Runs one of four commands on a package file and reports the outcome by exit status: 0 for
// success, 1 when the work failed, 2 for a command line that was refused. main checks the command,
// the options and the operand count before it touches a file. List and Remove open a CPackageFile
// themselves, while pack and unpack are handed to the pkf functions, which give back an error text
// and a file count.
void Usage(FILE* to) {
    std::fprintf(to,
                 "usage: pkftool list PKF\n"
                 "       pkftool pack DIR OUT.PKF\n"
                 "       pkftool unpack PKF DIR\n"
                 "       pkftool rm PKF PATH\n"
                 "       pkftool --help\n");
}

int Refuse(const std::string& why) {
    std::fprintf(stderr, "pkftool: %s\nTry 'pkftool --help'.\n", why.c_str());
    return 2;
}

int List(const char* pkfPath) {
    CPackageFile pkg;
    if (!pkg.OpenHost(pkfPath, CPackageFile::kRead, true)) {
        // A non-empty damage text tells a broken package from one that could not be opened at all.
        if (!pkg.Damage().empty())
            std::fprintf(stderr, "pkftool: %s is damaged (%s)\n", pkfPath, pkg.Damage().c_str());
        else
            std::fprintf(stderr, "pkftool: cannot open %s\n", pkfPath);
        return 1;
    }
    for (auto& f : pkg.AllFiles()) {
        const CPackageEntry& e = *f.entry;
        // Date and time are unpacked from bit fields: seven bits of years since 1980, four of
        // month, five of day. A date of 8815 gives 17, 3 and 15, so 1997-03-15. The time's low
        // five bits are not printed.
        std::printf("%10u  %04u-%02u-%02u %02u:%02u  gen %3u  %s\n", e.size, 1980u + (e.date >> 9),
                    (e.date >> 5) & 15u, e.date & 31u, e.time >> 11, (e.time >> 5) & 63u, e.generation,
                    f.path.c_str());
    }
    std::printf("%u files, %u blocks, %u bytes, %u bytes waste\n", pkg.FileCount(), pkg.BlockCount(),
                pkg.FileSize(), pkg.waste);
    // Listing changes nothing, so no rebuild is asked for, unlike in Remove.
    pkg.Close(false);
    return 0;
}

int Remove(const char* pkfPath, const char* inner) {
    CPackageFile pkg;
    if (!pkg.OpenHost(pkfPath, CPackageFile::kRead | CPackageFile::kWrite, false)) {
        std::fprintf(stderr, "pkftool: cannot open %s for writing (missing or damaged)\n", pkfPath);
        return 1;
    }
    if (!pkg.Remove(inner)) {
        std::fprintf(stderr, "pkftool: %s is not in %s\n", inner, pkfPath);
        return 1;
    }
    // Taking out a folder's last file can leave the folder empty, so pruning follows the removal.
    pkg.PruneEmptyDirs();
    bool failed = pkg.WriteFailed();
    pkg.Close(true);   // rebuilt when the waste has grown too large
    if (failed) {
        std::fprintf(stderr, "pkftool: writing %s failed\n", pkfPath);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    InstallSeams();
    // Help is looked for in all arguments first, so "rm A.PKF --help" prints the usage and removes
    // nothing.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage(stdout);
            return 0;
        }
    }
    if (argc < 2) return Refuse("no command given");
    const std::string cmd = argv[1];
    struct Command {
        const char* name;
        int operands;
        const char* takes;
    };
    static const Command kCommands[] = {
        {"list", 1, "a package file"},
        {"pack", 2, "a folder and the package file to make"},
        {"unpack", 2, "a package file and a folder"},
        {"rm", 2, "a package file and the path of a file in it"},
    };
    const Command* c = nullptr;
    for (const Command& k : kCommands)
        if (cmd == k.name) c = &k;
    // An empty command is refused here too: cmd[0] is then the terminating zero, which reads as an
    // unknown command.
    if (!c) return Refuse((cmd[0] == '-' ? "unknown option '" : "unknown command '") + cmd + "'");
    // A lone "-" passes as an operand; a file whose name starts with a dash has to be given with a
    // path before it, such as ./-x.
    for (int i = 2; i < argc; ++i)
        if (argv[i][0] == '-' && argv[i][1]) return Refuse(std::string("unknown option '") + argv[i] + "'");
    // The program name and the command are not operands: "rm A.PKF" has argc 3, so one operand
    // where two are needed.
    if (argc - 2 != c->operands) return Refuse(cmd + " takes " + c->takes);
    try {
        if (cmd == "list") return List(argv[2]);
        if (cmd == "rm") return Remove(argv[2], argv[3]);
        std::string error;
        size_t n = 0;
        // With list and rm gone, the table leaves just pack and unpack. A command added to the
        // table needs its own branch above, or it would run as unpack.
        bool ok = cmd == "pack" ? pkf::PackDirectory(argv[2], argv[3], &error, &n)
                                : pkf::UnpackPackage(argv[2], argv[3], &error, &n);
        if (!ok) {
            std::fprintf(stderr, "pkftool: %s\n", error.c_str());
            return 1;
        }
        std::printf("%zu files\n", n);
        return 0;
    } catch (const CGFXException& e) {
        std::fprintf(stderr, "pkftool: %s\n", e.text);
        return 1;
    }
}
