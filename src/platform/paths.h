#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Game paths are Windows-style: '\' (or '/') separated, optionally starting
// with the game's drive letter ("C:TACTICS\MANAGER.000", "C:\DBDAT\X.DBC").
// They are mapped onto two roots:
//   - the user folder ($XDG_DATA_HOME/vardolin98, else
//     $HOME/.local/share/vardolin98), writable, created on demand;
//   - the data folder (--data DIR, else $VARDOLIN98_DATA, else the built
//     demo data), read-only.
// Reads look in the user folder first, then the data folder; writes always go
// to the user folder. Each component is matched against the disk without
// regard to case (ASCII and the Windows-1252 accented letters). Game texts
// are Windows-1252 bytes; names the game creates are stored on disk as UTF-8
// and UTF-8 names on disk are matched as their Windows-1252 form.
//
// A path with a ".." component, an absolute POSIX path ("/x" or "\x" with no
// drive letter) or a drive letter other than the game's own is refused with
// CGFXException code kFileNotFound (-0xffff) and the path as its text.
// All functions are thread-safe.
namespace plat {

// The game's drive letter: the drive every game path lies on. Paths may
// begin with it ("C:" or "c:") or carry no drive at all.
constexpr char kGameDrive = 'C';
char CurrentDriveLetter();   // kGameDrive

// Roots. Setting a root clears the directory cache. An empty text restores the
// default (environment, then built-in). The user root is created when a write
// first needs it, not when it is set.
void SetDataRoot(const std::string& hostDir);
void SetUserRoot(const std::string& hostDir);
std::string DataRoot();
std::string UserRoot();
// The user root when it is set or named by XDG_DATA_HOME or HOME; empty
// otherwise (UserRoot then falls back on the account's home folder).
std::string KnownUserRoot();
// Takes "--data DIR" (or "--data=DIR") out of the argument list and sets the
// data root from it; returns false when "--data" has no folder after it.
bool ParseDataArgument(int& argc, char** argv);
// Why the data root cannot hold the game's data: "the data folder DIR is not
// there: it holds no game data" (or "is not a folder", "is empty"); empty
// when it is a folder with something in it.
std::string DataRootProblem();

// Splits a game path into its components, checking it as described above
// (throws for a refused path). Empty and "." components are dropped.
std::vector<std::string> SplitGamePath(const char* gamePath);

// Host path of an existing file or folder for reading: user folder first, then
// data folder. Empty when neither has it. Throws for a refused path.
std::string ResolveRead(const char* gamePath);
// Host path in the user folder for writing. Existing components are reused
// whatever their case; missing folders are created when createDirs is set
// (and then the result's folder exists); a missing last component keeps the
// game's spelling. Empty when a folder cannot be created. Throws for a refused
// path.
std::string ResolveWrite(const char* gamePath, bool createDirs = true);
// Host path of an existing file or folder in the user folder only (no
// creation); empty when it is not there.
std::string ResolveUser(const char* gamePath);
// The same in the data folder only.
std::string ResolveData(const char* gamePath);

// Windows-1252 <-> on-disk name forms (see above).
std::string GameNameToDisk(const std::string& name);
std::string DiskNameToGame(const std::string& name);
// Case-insensitive comparison of two Windows-1252 names.
bool SameNameNoCase(const std::string& a, const std::string& b);
unsigned char FoldCase(unsigned char c);   // to upper case, Windows-1252

// Directory cache. Every listing kept is checked against its folder's
// modification time, so outside changes are noticed; the game's own creates,
// deletes and renames also drop the folder's entry at once.
void InvalidateDirCache(const std::string& hostDir);
void ClearDirCache();

// What a lookup's answer depends on, for callers that keep answers: each
// folder the walk went through (or found missing) with its time stamp.
struct FolderStamp {
    std::string host;
    bool exists = false;
    int64_t seconds = 0, nanoseconds = 0;
    uint64_t inode = 0;
    // Changed too recently for its time stamp to tell a second change apart.
    bool unsettled = false;
};
using FolderStamps = std::vector<FolderStamp>;
// True while every folder is as stamped (one stat each).
bool StampsHold(const FolderStamps& stamps);
// ResolveUser / ResolveData that also add the folders they looked in.
std::string ResolveUser(const char* gamePath, FolderStamps* stamps);
std::string ResolveData(const char* gamePath, FolderStamps* stamps);
// Goes up whenever the game itself changes a folder or a root changes; an
// answer kept from an earlier value is void.
uint64_t FolderGeneration();

}  // namespace plat
