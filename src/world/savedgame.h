#pragma once
// The saved game: ten slot files per league mode, each a header (the save's
// name, the manager who saved, when, and the game's level options) and the
// whole game behind it: the world, the staff market, the managers, the two
// news lists, the fourteen competitions (through the world's competition
// link) and the calendar position.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "frame/date.h"
#include "platform/clock.h"

class CDataReader;
class CDataWriter;

class CSavedGame {
public:
    static constexpr size_t kSaveNameChars = 20;
    static constexpr size_t kManagerNameChars = 14;
    static constexpr int kSlots = 10;
    static constexpr int kOptions = 7;
    // Header-only reads look at no more of a file than this.
    static constexpr uint32_t kHeaderBytes = 512;

    char saveName[kSaveNameChars + 1] = {};
    char managerName[kManagerNameChars + 1] = {};
    CDate date;  // when it was saved (the computer's date); all zero: an empty slot
    uint8_t hour = 0;
    uint8_t minute = 0;
    // The Dedarudovi League, the Accountant level, a reserved word, automatic
    // contract renewal, the Trainer level, players who do not age, a reserved word.
    int32_t options[kOptions] = {};
    // Where a save takes its date and time (tests fix it); the computer's
    // local time when empty.
    std::function<plat::LocalTime()> clock;

    CSavedGame() = default;
    ~CSavedGame() { Clear(); }
    CSavedGame(const CSavedGame&) = delete;
    CSavedGame& operator=(const CSavedGame&) = delete;

    // Names empty, no path, date, time and options zero.
    void Clear();
    void SetSaveName(const char* text);     // at most 20 characters; null empties it
    void SetManagerName(const char* text);  // at most 14 characters; null empties it
    void SetPath(const char* gamePath);     // null: no path
    const std::string& GetPath() const { return path_; }
    int IsEmpty() const { return date.year == 0 && date.month == 0 && date.day == 0; }
    const char* GetLevelName() const;

    // Saves the header (and, when headerOnly is 0, the whole game) to the
    // slot: into a file beside it, pushed to the disk and then renamed over
    // it, so a save that fails (0) leaves the slot as it was.
    int Write(int headerOnly);
    // Reads the header (and, when headerOnly is 0, the whole game). A header
    // read changes nothing but this object. A whole read that fails (0)
    // leaves the running game as it was; one that succeeds replaces it and
    // sets the level options. The caller then sets g_gameLoaded.
    int Read(int headerOnly);

    // The same on streams already open (the files' readers, memory, tests).
    int WriteTo(CDataWriter& writer, int headerOnly);
    int ReadFrom(CDataReader& reader, int headerOnly);

    // Why the last Read or ReadFrom answered 0: the block and the field that
    // are damaged ("the F.A. Cup: the date of tie 3 of round 1 is 0/13/1997,
    // not a date"), or that there is no file; why the last Write answered 0:
    // the system's reason ("No space left on device"). Empty after a read or
    // a write that worked.
    const std::string& Refusal() const { return refusal_; }

private:
    std::string path_;
    std::string refusal_;
};

// "Trainer", "Manager", "Accountant" or "Total" for the level flags.
const char* GetLevelName(int accountant, int autoContractRenewal, int trainer);

// The game path of slot 0..9 of a league mode: "C:TACTICS\MANAGER.007" for a
// Zuroriv Ivized game, "C:TACTICS\DERIDUAG.007" for a Dedarudovi League one.
// Empty for a slot outside 0..9.
std::string SavedGamePath(int slot, int dedArudoviLeague);

// The file a save of the slot is written to before it is renamed over it
// ("C:TACTICS\MANAGER.007.TMP").
std::string SaveFileBeside(const std::string& slotPath);
// Deletes what saves that were killed left beside the slots of both league
// modes; the slots themselves stay. Run when the slots are listed and
// before a save.
void RemoveStaleSaveFiles();
