/*
 * Opens a package, reads its directory into a tree of folders under top_, and answers lookups,
 * reads and listings from that tree. Each way of opening closes the previous package first, then
 * hands the whole content to ReadDirectory(), which follows the chain of record blocks and adds to
 * state that Reset() has emptied. Paths pass through Normalise() and FindDirOf() to binary
 * searches that rely on the order set by ComparePackageNames(). Data comes from view_ when the
 * package is mapped or held in memory, otherwise from file_. Pointers to entries, folders and
 * mapped bytes end with Close().
 */
#include "frame/package.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "core/exception.h"
#include "frame/winfile.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Splits at '\' and '/'; the last element is the file-name part (maybe empty).
std::vector<std::string> SplitPath(const std::string& path) {
    // Starting with one empty part keeps back() valid and the result non-empty: "A\B.TXT" gives
    // "A" and "B.TXT", while "A\" gives "A" and "".
    std::vector<std::string> parts(1);
    for (char c : path) {
        if (IsSeparator(c)) parts.emplace_back();
        else parts.back().push_back(c);
    }
    return parts;
}

std::string Cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

}  // namespace

// ---------------------------------------------------------------- names

namespace pkf {

unsigned char CharUpperAccent(unsigned char c) { return ::CharUpperAccent(c); }

void StrUpperAccent(char* text) {
    if (!text) return;
    for (; *text; ++text) *text = static_cast<char>(CharUpperAccent(static_cast<unsigned char>(*text)));
}

std::string UpperAccent(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(CharUpperAccent(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace pkf

void CPackageName::Set(const char* from) {
    std::memset(text, 0, sizeof text);
    if (!from) return;
    // Stopping at 19 characters leaves the zero from the memset in place as terminator; the zeroed
    // tail also makes equal names equal in all 20 bytes.
    for (uint32_t i = 0; i < pkf::kNameMax && from[i]; ++i)
        text[i] = static_cast<char>(pkf::CharUpperAccent(static_cast<unsigned char>(from[i])));
}

void CPackageName::Unscramble(const uint8_t* stored) {
    // Xor undoes itself, so the key that scrambles also decodes. The last byte is then forced to
    // zero, which keeps text terminated even when damaged bytes decode to no zero.
    for (uint32_t i = 0; i < pkf::kNameBytes; ++i) text[i] = static_cast<char>(stored[i] ^ pkf::kNameKey[i]);
    text[pkf::kNameMax] = 0;
}

void CPackageName::Scramble(uint8_t* out) const {
    for (uint32_t i = 0; i < pkf::kNameBytes; ++i) out[i] = static_cast<uint8_t>(text[i]) ^ pkf::kNameKey[i];
}

int ComparePackageNames(const char* a, const char* b) {
    for (;; ++a, ++b) {
        // Bytes are compared as unsigned, so accented letters sort after the plain ones instead of
        // before them. The folder lists are searched by this order; changing it means they must be
        // sorted anew.
        unsigned char x = pkf::CharUpperAccent(static_cast<unsigned char>(*a));
        unsigned char y = pkf::CharUpperAccent(static_cast<unsigned char>(*b));
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
}

namespace {
template <class T>
const char* NameOf(const T& x) { return x.name.text; }
template <class T>
const char* NameOf(const std::unique_ptr<T>& x) { return x->name.text; }

template <class V>
auto LowerBound(V& v, const char* name) {
    return std::lower_bound(v.begin(), v.end(), name, [](const auto& x, const char* n) {
        return ComparePackageNames(NameOf(x), n) < 0;
    });
}
template <class V>
auto UpperBound(V& v, const char* name) {
    // Finds the first element greater than the name, so an insertion there keeps the list sorted
    // and puts a duplicate after its equals. LowerBound() then finds the one inserted first.
    return std::upper_bound(v.begin(), v.end(), name, [](const char* n, const auto& x) {
        return ComparePackageNames(n, NameOf(x)) < 0;
    });
}
}  // namespace

CPackageEntry* CPackageDir::FindFile(const char* name) {
    auto it = LowerBound(files, name);
    // The search stops at the first name not below the wanted one, which may be a different name,
    // hence the equality test. The pointer goes into the vector and is stale once files are added
    // or removed.
    return (it != files.end() && ComparePackageNames(it->name.text, name) == 0) ? &*it : nullptr;
}

CPackageDir* CPackageDir::FindDir(const char* name) {
    auto it = LowerBound(dirs, name);
    return (it != dirs.end() && ComparePackageNames((*it)->name.text, name) == 0) ? it->get() : nullptr;
}

// Pairs with the calloc in ReadEntry(); bytes handed out with mapped 1 must not come here.
void PackageFreeBlock(void* block) { std::free(block); }

// ---------------------------------------------------------------- object

CPackageFile::CPackageFile() = default;

CPackageFile::~CPackageFile() {
    try {
        // Any derived part is already destroyed here, so virtual calls made while closing reach
        // this class's versions and not an override.
        Close(true);
    } catch (...) {
        // A destructor never lets an exception out; the package stays as it was.
    }
}

void CPackageFile::OnError(int32_t code, const char* text, intptr_t a, intptr_t b) {
    CPackageBase::OnError(code, text, a, b);
}

// Empties what ReadDirectory() fills, since that only adds to lists and counters. sound_ and
// damage_ are left alone. Folder ids restart at 1 because 0 stands for the top level.
void CPackageFile::Reset() {
    top_.Clear();
    top_.name = CPackageName();
    top_.id = 0;
    top_.position = 0;
    waste = 0;
    fileCount_ = blockCount_ = lastBlockStart_ = lastTrailer_ = 0;
    dirKind_.counter = dirKind_.blockStart = 0;
    fileKind_.counter = fileKind_.blockStart = 0;
    freeKind_.counter = freeKind_.blockStart = 0;
    dirKind_.fresh = fileKind_.fresh = freeKind_.fresh = false;
    highestGen_ = 0;
    nextDirId_ = 1;
    freeFileSlots_.clear();
    freeDirSlots_.clear();
    freeExtSlots_.clear();
    freeRanges_.clear();
    fileSize_ = 0;
    writeError_ = false;
}

bool CPackageFile::Open(const char* path, uint32_t openFlags, bool map) {
    Close(true);
    // Cleared on opening and not in Close(), because a failed opening closes the package and
    // Damage() must still give the reason afterwards.
    damage_.clear();
    if (!path) return false;
    hostMode_ = false;
    hostPath_.clear();
    return OpenCommon(path, openFlags, map);
}

bool CPackageFile::OpenHost(const char* hostPath, uint32_t openFlags, bool map) {
    Close(true);
    damage_.clear();
    if (!hostPath) return false;
    hostMode_ = true;
    hostPath_ = hostPath;
    return OpenCommon(hostPath, openFlags, map);
}

bool CPackageFile::OpenMemory(const uint8_t* bytes, size_t count, const char* name) {
    Close(true);
    damage_.clear();
    // Offsets and sizes are 32-bit throughout, so a larger package could not be addressed.
    if (count > UINT32_MAX) return false;
    hostMode_ = true;
    hostPath_.clear();
    std::snprintf(path_, sizeof path_, "%s", name ? name : "");
    pkf::StrUpperAccent(path_);
    dirPath_[0] = 0;
    flags_ = kRead;
    view_ = count ? bytes : nullptr;
    fileSize_ = static_cast<uint32_t>(count);
    // Set before the directory is read, because Close() does nothing on a package that is not open
    // and the failure path below depends on it.
    open_ = true;
    if (!ReadDirectory(view_, fileSize_)) {
        Close(false);
        return false;
    }
    return true;
}

bool CPackageFile::OpenCommon(const char* shownPath, uint32_t openFlags, bool map) {
    std::snprintf(path_, sizeof path_, "%s", shownPath);
    if (!hostMode_) pkf::StrUpperAccent(path_);
    // The folder that holds the package: paths given with it are taken relative to it.
    {
        std::string p = path_;
        size_t cut = p.find_last_of("\\/");
        // Keeps the trailing separator: "DATA\CUPS.PKF" gives "DATA\". A bare file name gives an
        // empty folder, and Normalise() then strips nothing.
        std::string dir = cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
        std::snprintf(dirPath_, sizeof dirPath_, "%s", dir.c_str());
    }
    auto openWith = [&](uint32_t f) {
        return hostMode_ ? file_.OpenHost(hostPath_, f) : file_.Open(shownPath, f);
    };
    uint32_t f = openFlags & ~static_cast<uint32_t>(kFallbackRead);
    bool ok = openWith(f);
    if (!ok && (openFlags & kFallbackRead)) {
        ok = openWith(kRead);
        // The flags that remain must describe a read-only package, or IsWritable() would answer
        // true. Read, write, fallback and create together are 0x17; dropping write and fallback
        // leaves 0x11, and dropping the create flags leaves 0x01.
        f = (openFlags & ~static_cast<uint32_t>(kWrite | kFallbackRead)) | kRead;
        f &= ~static_cast<uint32_t>(kCreate | kOpenAlways);
    }
    if (!ok) {
        OnError(9, path_, 0, 0);
        return false;
    }
    flags_ = f;
    if (!hostMode_) hostPath_ = file_.HostPath();
    int64_t size = file_.Size();
    // open_ is still false here, so Close() would do nothing and the file is closed directly.
    if (size < 0 || size > static_cast<int64_t>(UINT32_MAX)) {
        OnError(9, path_, 0, 0);
        file_.Close();
        return false;
    }
    fileSize_ = static_cast<uint32_t>(size);
    open_ = true;
    bool read = false;
    try {
        // A writable or empty package, or one that fails to map, takes the other branch. There the
        // whole file is read into a temporary buffer just for the directory; view_ stays null and
        // later reads go through file_.
        if (map && !(f & kWrite) && fileSize_ && map_.Map(file_)) {
            view_ = map_.Data();
            read = ReadDirectory(view_, fileSize_);
        } else {
            std::vector<uint8_t> bytes(fileSize_);
            if (fileSize_ && (file_.Seek(0, plat::kSeekBegin) != 0 ||
                              file_.Read(bytes.data(), fileSize_) != static_cast<int64_t>(fileSize_))) {
                OnError(5, path_, 0, 0);
                Close(false);
                return false;
            }
            read = ReadDirectory(bytes.data(), fileSize_);
        }
    } catch (...) {
        // Allocation can throw while the tree is built; the half-read package is closed before the
        // exception goes on to the caller.
        Close(false);
        throw;
    }
    if (!read) {
        Close(false);
        return false;
    }
    if ((f & kWrite) && !sound_) {
        // Writing on would lose or overwrite what is there: a damaged
        // package is only read, when reading is allowed as a fallback.
        OnError(12, path_, 0, 0);
        if (!(openFlags & kFallbackRead)) {
            Close(false);
            return false;
        }
        // The file stays open as it was, but without kWrite in flags_ WriteAt() refuses and
        // Close() neither rebuilds nor flushes.
        flags_ = (f & ~static_cast<uint32_t>(kWrite)) | kRead;
    }
    return true;
}

bool CPackageFile::Damaged(const char* why) {
    // Stored before the report, so an OnError() override can already ask Damage() for the reason.
    damage_ = why;
    OnError(12, path_, 0, 0);
    return false;
}

// Works in three passes: follow the chain and collect records, build the tree from parent ids,
// then check that no two byte ranges overlap. A directory that cannot be followed gives false;
// lesser faults clear sound_ and leave the package readable.
bool CPackageFile::ReadDirectory(const uint8_t* bytes, uint32_t count) {
    struct RawDir { CPackageName name; uint32_t id, parent, position; };
    std::vector<RawDir> dirs;
    std::vector<std::pair<uint32_t, CPackageEntry>> files;
    std::unordered_set<uint32_t> linkTargets;

    // Whether the writer can go on from here: every block holds its records
    // from its start, then a link to its own trailing record, which links on
    // to the next block or ends the chain; nothing overlaps (checked below).
    sound_ = true;
    struct Extent {
        uint32_t from, to;
    };
    std::vector<Extent> extents;
    Kind* current = nullptr;   // the kind of the block being read
    uint32_t pos = 0;
    // An empty file counts as a properly ended chain, so a new package can be opened for writing.
    bool ended = count == 0;
    while (pos < count) {
        uint8_t type = bytes[pos];
        uint8_t kind = type & pkf::kKindMask;
        // The trailer lies right behind the last block's slots: a folder block at 0 has 8 slots of
        // 29 bytes, so its trailer is at 232. The block count keeps the initial lastTrailer_ of 0
        // from matching position 0.
        const bool atTrailer = pos == lastTrailer_ && blockCount_ > 0;
        if (kind == pkf::kKindEnd) {
            ended = atTrailer;
            break;
        }
        if (kind == pkf::kKindLink) {
            if (count - pos < pkf::kLinkRecord) break;   // cut short: the directory ends here
            pkf::CLinkRecord link;
            ReadFieldsFrom(bytes + pos, pkf::kLinkRecord, link);
            const uint32_t target = link.target;
            if (target >= count) return Damaged("a link points past the end");
            // Links may point backwards, so accepting each target once is what makes the walk end.
            // A second link to the same place is refused as well.
            if (!linkTargets.insert(target).second) return Damaged("its links form a loop");
            if (current && !atTrailer) {
                // Inside a block: only on to the block's own trailer.
                if (target != current->blockStart + current->slots * current->record) sound_ = false;
            } else if (current && atTrailer) {
                current = nullptr;   // on to the next block
            } else {
                sound_ = false;
            }
            pos = target;
            continue;
        }
        Kind* k = nullptr;
        if (kind == pkf::kKindDir) k = &dirKind_;
        else if (kind == pkf::kKindFile) k = &fileKind_;
        else if (kind == pkf::kKindFree) k = &freeKind_;
        else return Damaged("a record of an unknown kind");
        if (count - pos < k->record) break;   // cut short: the directory ends here
        const uint8_t* r = bytes + pos;
        // A counter of 0 means the last block of this kind is full or there was none yet, so this
        // record opens a new block.
        if (k->counter == 0) {
            if (current) sound_ = false;   // a new block without the old one's trailer
            k->blockStart = pos;
            if (pos >= lastBlockStart_) {
                lastBlockStart_ = pos;
                lastTrailer_ = pos + k->slots * k->record;
            } else {
                sound_ = false;   // blocks come in the order of the file
            }
            ++blockCount_;
            extents.push_back({pos, pos + k->slots * k->record + pkf::kLinkRecord});
            current = k;
        } else if (current != k || pos != k->blockStart + k->counter * k->record) {
            // A link leaves the counter as it is, so a further block of the same kind after a
            // partly filled one also ends up here: just the last block of a kind may have unused
            // slots.
            sound_ = false;   // a record out of its block's place
        }
        bool freeSlot = (type & pkf::kSlotFree) != 0;
        if (kind == pkf::kKindDir) {
            pkf::CDirRecord stored;
            ReadFieldsFrom(r, pkf::kDirRecord, stored);
            RawDir d{stored.name, stored.id, stored.parent, pos};
            // Stays one above the highest id seen, counting freed slots too: ids 1 and 4 give 5.
            // At the maximum it stops instead of wrapping to 0, the top level's id.
            if (d.id >= nextDirId_) nextDirId_ = d.id == UINT32_MAX ? UINT32_MAX : d.id + 1;
            if (freeSlot) { InsertSorted(freeDirSlots_, pos); waste += pkf::kDirRecord; }
            else dirs.push_back(d);
        } else if (kind == pkf::kKindFile) {
            if (freeSlot) {
                InsertSorted(freeFileSlots_, pos);
                waste += pkf::kFileRecord;
            } else {
                pkf::CFileRecord stored;
                ReadFieldsFrom(r, pkf::kFileRecord, stored);
                CPackageEntry e;
                e.name = stored.name;
                e.generation = stored.generation;
                e.date = stored.date;
                e.time = stored.time;
                e.offset = stored.offset;
                e.size = stored.size;
                e.position = pos;
                if (e.generation > highestGen_) highestGen_ = e.generation;
                files.emplace_back(stored.dir, e);
            }
        } else {
            if (freeSlot) {
                InsertSorted(freeExtSlots_, pos);
                waste += pkf::kFreeRecord;
            } else {
                pkf::CFreeRecord stored;
                ReadFieldsFrom(r, pkf::kFreeRecord, stored);
                FreeRange fr{stored.offset, stored.length, pos};
                InsertFreeRange(fr);
                waste += fr.length;
            }
        }
        // Wraps to 0 after the last slot, for folders after the eighth record, so the next record
        // of this kind is taken as the start of a block.
        k->counter = (k->counter + 1) % k->slots;
        pos += k->record;
    }
    if (!ended) sound_ = false;

    // The tree: from the top level down; each record and each id is used once,
    // so damaged ids cannot make a cycle.
    std::unordered_map<uint32_t, std::vector<size_t>> children;
    for (size_t i = 0; i < dirs.size(); ++i) children[dirs[i].parent].push_back(i);
    std::unordered_map<uint32_t, CPackageDir*> byId;
    byId[0] = &top_;
    std::vector<std::pair<CPackageDir*, uint32_t>> todo{{&top_, 0}};
    std::unordered_set<uint32_t> expanded;
    std::vector<bool> attached(dirs.size(), false);
    while (!todo.empty()) {
        auto [dir, id] = todo.back();
        todo.pop_back();
        // When ids repeat, the first folder taken from the list gets the children and later ones
        // stay without. Folders whose parents never lead up to id 0 are not reached and stay out
        // of the tree.
        if (!expanded.insert(id).second) continue;
        auto it = children.find(id);
        if (it == children.end()) continue;
        for (size_t i : it->second) {
            if (attached[i]) continue;
            attached[i] = true;
            auto d = std::make_unique<CPackageDir>();
            d->name = dirs[i].name;
            d->id = dirs[i].id;
            d->position = dirs[i].position;
            CPackageDir* raw = d.get();
            dir->dirs.insert(UpperBound(dir->dirs, raw->name.text), std::move(d));
            byId.emplace(raw->id, raw);
            todo.emplace_back(raw, raw->id);
        }
    }
    for (auto& [id, e] : files) {
        // Recorded before the folder lookup, so the data of a file with an unknown folder still
        // counts as occupied, although the file itself is left out of the tree and of fileCount_.
        if (e.size) extents.push_back({e.offset, e.offset + e.size});
        auto it = byId.find(id);
        if (it == byId.end()) continue;
        auto& list = it->second->files;
        list.insert(UpperBound(list, e.name.text), e);
        ++fileCount_;
    }
    for (const FreeRange& r : freeRanges_)
        if (r.length) extents.push_back({r.offset, r.offset + r.length});
    // Blocks, file data and free space each have bytes of their own.
    std::sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) { return a.from < b.from; });
    for (size_t i = 0; i < extents.size(); ++i) {
        // A 32-bit sum that wrapped shows up as an end below its start.
        if (extents[i].to < extents[i].from || extents[i].to > count) sound_ = false;
        // With the ranges sorted by start, comparing neighbours is enough: 0 to 237 followed by
        // 237 is fine, followed by 236 is an overlap.
        if (i && extents[i].from < extents[i - 1].to) sound_ = false;
    }
    return true;
}

void CPackageFile::Close(bool allowRebuild) {
    if (!open_) return;
    // Rebuilds when the whole percentage is strictly above the threshold: with 30, waste of 30,900
    // in 100,000 bytes gives 30 and stays, 31,000 gives 31 and is rebuilt. The product is 64-bit
    // so it cannot overflow, an empty file is excluded from the division, and a threshold of 0
    // turns rebuilding off.
    if (allowRebuild && IsWritable() && !writeError_ && rebuildThreshold && fileSize_ &&
        static_cast<uint64_t>(waste) * 100 / fileSize_ > rebuildThreshold) {
        Repack();   // closes the package when it succeeds
    }
    if (!open_) return;
    if (IsWritable()) file_.Flush();
    // Bytes that ReadEntry() handed out from the mapping become invalid here, so callers must be
    // done with them before closing.
    map_.Unmap();
    file_.Close();
    view_ = nullptr;
    open_ = false;
    flags_ = 0;
    Reset();
}

std::string CPackageFile::Normalise(const char* path) const {
    std::string p = path ? path : "";
    size_t dl = std::strlen(dirPath_);
    // Makes a path given with the package's own folder relative to it: with "DATA\" as the folder,
    // "data\faces\a.bmp" becomes "FACES\A.BMP". Case does not matter, but '/' and '\' count as
    // different here.
    if (dl && p.size() >= dl && ComparePackageNames(p.substr(0, dl).c_str(), dirPath_) == 0) {
        p.erase(0, dl);
        if (!p.empty() && IsSeparator(p[0])) p.erase(0, 1);
    }
    return pkf::UpperAccent(Cut(p, 127));
}

CPackageDir* CPackageFile::FindDirOf(const std::string& normalised, std::string* fileName) {
    std::vector<std::string> parts = SplitPath(normalised);
    CPackageDir* dir = &top_;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        // Going through CPackageName cuts each part to 19 characters as in the stored names, so a
        // longer folder name is found by its first 19.
        CPackageName n(parts[i].c_str());
        dir = dir->FindDir(n.text);
        if (!dir) return nullptr;
    }
    if (fileName) *fileName = parts.back();
    return dir;
}

CPackageEntry* CPackageFile::FindEntry(const char* path, CPackageDir** dirOut) {
    if (!open_) return nullptr;
    std::string name;
    CPackageDir* dir = FindDirOf(Normalise(path), &name);
    // A path ending in a separator names no file and finds nothing. dirOut is written just when an
    // entry is found.
    if (!dir || name.empty()) return nullptr;
    CPackageName n(name.c_str());
    CPackageEntry* e = dir->FindFile(n.text);
    if (e && dirOut) *dirOut = dir;
    return e;
}

static void FillInfo(CPackageEntryInfo* info, const CPackageEntry& e, CPackageFile* pkg) {
    std::memcpy(info->name, e.name.text, sizeof info->name);
    info->name[sizeof info->name - 1] = 0;
    info->generation = e.generation;
    info->date = e.date;
    info->time = e.time;
    info->offset = e.offset;
    info->size = e.size;
    info->package = pkg;
}

bool CPackageFile::GetEntryInfo(const char* path, CPackageEntryInfo* info) {
    CPackageEntry* e = FindEntry(path);
    if (!e) return false;
    if (info) FillInfo(info, *e, this);
    return true;
}

bool CPackageFile::HasEntry(const char* path) { return FindEntry(path) != nullptr; }

CPackageData CPackageFile::ReadFile(const char* path, CPackageEntryInfo* info, uint32_t* sizeOut,
                                    uint32_t start, uint32_t maximum) {
    // A path that is not found arrives as a null entry, which ReadEntry() reports with code 9.
    return ReadEntry(FindEntry(path), info, sizeOut, start, maximum);
}

CPackageData CPackageFile::ReadEntry(const CPackageEntry* entry, CPackageEntryInfo* info,
                                     uint32_t* sizeOut, uint32_t start, uint32_t maximum) {
    if (!entry || !open_) {
        OnError(9, nullptr, 0, 0);
        return {};
    }
    if (info) FillInfo(info, *entry, this);
    // This is the entry's full size, whatever start and maximum are: for 100 bytes read from 20
    // with a maximum of 50, it says 100 while the block holds 50. It is set even when the range
    // check below fails.
    if (sizeOut) *sizeOut = entry->size;
    // An entry whose bytes do not lie inside the file (a damaged package) is
    // not readable: never hand out bytes outside the file.
    uint64_t end = static_cast<uint64_t>(entry->offset) + entry->size;
    // The end is summed in 64 bits so that a damaged offset cannot wrap past the test. A start
    // equal to the size is allowed and yields no bytes.
    if (end > fileSize_ || start > entry->size) {
        OnError(5, path_, 0, 0);
        return {};
    }
    uint32_t at = entry->offset + start;
    uint32_t count = entry->size - start;
    // Here maximum has no effect and no zero byte follows the data. The cast merely fits the
    // return type: callers must neither write to these bytes nor free them.
    if (view_) return {const_cast<uint8_t*>(view_) + at, 1};
    // A maximum of 0 means no limit.
    if (maximum && maximum < count) count = maximum;
    // An empty entry still answers with data (a block of no bytes), as a
    // mapped package does; the spare zero byte terminates text.
    uint8_t* block = static_cast<uint8_t*>(std::calloc(count + 1, 1));
    if (!block) {
        OnError(4, nullptr, 0, 0);
        return {};
    }
    if (count && !ReadAt(at, block, count)) {
        std::free(block);
        return {};
    }
    return {block, 0};
}

// The last part of the path is the pattern and the parts before it must name an existing folder
// exactly. False means that the folder is missing or that nothing was listed.
bool CPackageFile::FindFirst(const char* pathPattern, CPackageFind* find) {
    if (!open_ || !pathPattern || !find) return false;
    std::string norm = Normalise(pathPattern);
    std::string name;
    CPackageDir* dir = FindDirOf(norm, &name);
    if (!dir) return false;
    find->dir = dir;
    find->fileIndex = 0;
    find->dirIndex = 0;
    // The pattern is the tail of the path, so cutting its length leaves the folder with its
    // separator: "FACES\*.BMP" is 11 characters, less 5 leaves "FACES\".
    std::string dirPart = norm.substr(0, norm.size() - name.size());
    std::snprintf(find->path, sizeof find->path, "%s", dirPart.c_str());
    std::snprintf(find->pattern, sizeof find->pattern, "%s", name.empty() ? "*.*" : name.c_str());
    return FindNext(find);
}

// Lists the matching files first, then the sub-folders, which are not tested against the pattern.
// The position is kept as indexes into the folder's lists, so changing the folder during a listing
// can skip or repeat entries.
bool CPackageFile::FindNext(CPackageFind* find) {
    if (!find || !find->dir) return false;
    CPackageDir* dir = find->dir;
    // The listed folder's part of the path, as FindFirst left it.
    std::string base = find->path;
    size_t cut = base.find_last_of("\\/");
    // After a hit the path also holds the found name; cutting behind the last separator gets the
    // folder back, "FACES\A.BMP" to "FACES\".
    base = cut == std::string::npos ? std::string() : base.substr(0, cut + 1);
    while (find->fileIndex < dir->files.size()) {
        const CPackageEntry& e = dir->files[find->fileIndex++];
        if (!plat::WildcardMatch(find->pattern, e.name.text)) continue;
        find->isDirectory = 0;
        find->info = CPackageEntryInfo();
        FillInfo(&find->info, e, this);
        std::snprintf(find->path, sizeof find->path, "%s%s", base.c_str(), e.name.text);
        return true;
    }
    if (find->dirIndex < dir->dirs.size()) {
        const CPackageDir& d = *dir->dirs[find->dirIndex++];
        find->isDirectory = 1;
        find->info = CPackageEntryInfo();
        std::memcpy(find->info.name, d.name.text, sizeof find->info.name);
        find->info.name[sizeof find->info.name - 1] = 0;
        find->info.package = this;
        std::snprintf(find->path, sizeof find->path, "%s%s", base.c_str(), d.name.text);
        return true;
    }
    return false;
}

std::vector<CPackageFile::Listed> CPackageFile::AllFiles() {
    std::vector<Listed> out;
    struct Walk {
        std::vector<Listed>& out;
        void Go(CPackageDir* dir, const std::string& prefix) {
            for (auto& sub : dir->dirs) Go(sub.get(), prefix + sub->name.text + "\\");
            // The entry pointers lead into the folders' own vectors, so a list taken here is stale
            // once files are added or removed.
            for (auto& f : dir->files) out.push_back({prefix + f.name.text, &f, dir});
        }
    };
    Walk{out}.Go(&top_, "");
    return out;
}

// ---------------------------------------------------------------- raw access

bool CPackageFile::ReadAt(uint32_t offset, void* out, uint32_t count) {
    if (static_cast<uint64_t>(offset) + count > fileSize_) return false;
    if (view_) {
        std::memcpy(out, view_ + offset, count);
        return true;
    }
    if (file_.Seek(offset, plat::kSeekBegin) != static_cast<int64_t>(offset)) return false;
    // A short read counts as failure, and the buffer may then be partly filled.
    return file_.Read(out, count) == static_cast<int64_t>(count);
}

bool CPackageFile::WriteAt(uint32_t offset, const void* bytes, uint32_t count) {
    // One failure sticks: every later write is refused and Close() skips the rebuild, until
    // Reset() clears the flag.
    if (!IsWritable() || writeError_) { writeError_ = true; return false; }
    if (count == 0) return true;
    if (static_cast<uint64_t>(offset) + count > UINT32_MAX ||
        file_.Seek(offset, plat::kSeekBegin) != static_cast<int64_t>(offset) ||
        file_.Write(bytes, count) != static_cast<int64_t>(count)) {
        writeError_ = true;
        return false;
    }
    // Grows only when the write passes the old end; the range test above keeps this sum within 32
    // bits.
    fileSize_ = std::max(fileSize_, offset + count);
    return true;
}

void CPackageFile::InsertSorted(std::vector<uint32_t>& list, uint32_t value) {
    list.insert(std::upper_bound(list.begin(), list.end(), value), value);
}

void CPackageFile::InsertFreeRange(const FreeRange& r) {
    // Equal lengths keep their order of arrival: adding 20 to 10, 20, 40 places it between 20 and
    // 40.
    auto it = std::upper_bound(freeRanges_.begin(), freeRanges_.end(), r.length,
                               [](uint32_t len, const FreeRange& x) { return len < x.length; });
    freeRanges_.insert(it, r);
}
