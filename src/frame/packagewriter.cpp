// The writing side of CPackageFile: adding, replacing and removing files with
// reuse of free record slots and free data space, and rebuilding.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/exception.h"
#include "frame/package.h"
#include "frame/packagewriter.h"
#include "platform/clock.h"
#include "platform/paths.h"


// Appends a block for one kind of record to the end of the file: kind.slots zeroed slots and a
// trailing link record. The block is written before the previous block's trailer is pointed at it,
// so the chain never leads to a block that was not written. The members change only after both
// writes have succeeded.
bool CPackageFile::NewBlock(Kind& kind) {
    uint32_t start = fileSize_;
    uint32_t area = kind.slots * kind.record;
    std::vector<uint8_t> block(area + pkf::kLinkRecord, 0);
    block[0] = pkf::kKindEnd;      // an unused block reads as the end of the chain
    block[area] = pkf::kKindEnd;
    if (!WriteAt(start, block.data(), static_cast<uint32_t>(block.size()))) return false;
    // The first block has no earlier trailer to link from.
    if (blockCount_ > 0) {
        pkf::CLinkRecord link;
        link.target = start;
        const std::vector<uint8_t> bytes = FieldBytes(link);
        if (!WriteAt(lastTrailer_, bytes.data(), uint32_t(bytes.size()))) return false;
    }
    // These two belong to the whole package, not to the kind: blocks of files, folders and free
    // ranges hang on one chain in the order they were made.
    lastBlockStart_ = start;
    lastTrailer_ = start + area;
    ++blockCount_;
    kind.blockStart = start;
    kind.counter = 0;
    // A counter of 0 also means that the last block is full; fresh tells PutRecord that this block
    // is still empty and must be used first.
    kind.fresh = true;
    return true;
}

// Puts a record into the lowest free slot of its kind, or else into the next
// slot of the kind's last block (a new block first when that one is full),
// followed by a link to the block's trailing record.
bool CPackageFile::PutRecord(Kind& kind, std::vector<uint32_t>& freeSlots, const uint8_t* record,
                             uint32_t& positionOut) {
    if (!freeSlots.empty()) {
        uint32_t pos = freeSlots.front();
        if (!WriteAt(pos, record, kind.record)) return false;
        // The slot leaves the list only after the write, so a failed write keeps it available.
        freeSlots.erase(freeSlots.begin());
        // The min keeps the unsigned total from wrapping below zero.
        waste -= std::min(waste, kind.record);
        positionOut = pos;
        return true;
    }
    if (kind.counter == 0 && !kind.fresh && !NewBlock(kind)) return false;
    kind.fresh = false;
    uint32_t slot = kind.counter;
    uint32_t pos = kind.blockStart + slot * kind.record;
    if (!WriteAt(pos, record, kind.record)) return false;
    // The link sits where the next record will go and is overwritten by it. With 4 slots of 40
    // bytes, a record in slot 1 starts at blockStart + 40, its link at + 80, and the link points
    // to the trailer at + 160. The last slot needs no link because the trailer follows it
    // directly.
    if (slot + 1 < kind.slots) {
        pkf::CLinkRecord link;
        link.target = kind.blockStart + kind.slots * kind.record;
        const std::vector<uint8_t> bytes = FieldBytes(link);
        if (!WriteAt(pos + kind.record, bytes.data(), uint32_t(bytes.size()))) return false;
    }
    // Wraps to 0 after the last slot, which makes the next call without a free slot ask for a new
    // block.
    kind.counter = (slot + 1) % kind.slots;
    positionOut = pos;
    return true;
}

// Rewrites a range's record in the slot it already has, so r.position must be set. A new range
// gets its slot from PutRecord instead.
bool CPackageFile::WriteFreeRecord(const FreeRange& r) {
    pkf::CFreeRecord stored;
    stored.offset = r.offset;
    stored.length = r.length;
    const std::vector<uint8_t> bytes = FieldBytes(stored);
    return WriteAt(r.position, bytes.data(), uint32_t(bytes.size()));
}

// Stores the bytes in the first listed free range that is long enough, or else at the end of the
// file, and returns their offset. Failure is reported through ok alone, since 0 is also the answer
// for empty data.
uint32_t CPackageFile::PlaceData(const void* bytes, uint32_t size, bool& ok) {
    ok = true;
    if (size == 0) return 0;   // no bytes, no place
    auto it = std::find_if(freeRanges_.begin(), freeRanges_.end(),
                           [&](const FreeRange& r) { return r.length >= size; });
    if (it == freeRanges_.end()) {
        uint32_t at = fileSize_;
        ok = WriteAt(at, bytes, size);
        return at;
    }
    // A copy, because the erase below invalidates the iterator.
    FreeRange r = *it;
    if (!WriteAt(r.offset, bytes, size)) { ok = false; return 0; }
    freeRanges_.erase(it);
    if (r.length > size) {
        // The front of the range is used and the rest keeps the same record slot: 100 bytes put
        // into a range of 300 at offset 5000 leave a range of 200 at 5100.
        FreeRange left{r.offset + size, r.length - size, r.position};
        ok = WriteFreeRecord(left);
        InsertFreeRange(left);   // back at its place in the order of length
    } else {
        // An exact fit leaves nothing for the range's record to describe. Its first byte marks the
        // slot free, and the slot can then take a later free range's record.
        uint8_t t = pkf::kKindFree | pkf::kSlotFree;
        ok = WriteAt(r.position, &t, 1);
        InsertSorted(freeExtSlots_, r.position);
        waste += pkf::kFreeRecord;
    }
    waste -= std::min(waste, size);
    return r.offset;
}

namespace {
// Gathers the ids of all folders below dir, at any depth, but not dir's own.
void CollectDirIds(const CPackageDir& dir, std::vector<uint32_t>& ids) {
    for (const auto& sub : dir.dirs) {
        ids.push_back(sub->id);
        CollectDirIds(*sub, ids);
    }
}
}  // namespace

// The next folder id is one past the highest read or made; when that has run
// to the top of the range (or a damaged package used it), the lowest id no
// folder has is taken, so two folders never share an id and none takes the
// top level's 0. False when every id is used.
bool CPackageFile::TakeDirId(uint32_t& id) {
    // The counter is not advanced here; MakeDir does that once the folder's record is stored, so a
    // failed write uses up no id.
    if (nextDirId_ != 0 && nextDirId_ != UINT32_MAX) {
        id = nextDirId_;
        return true;
    }
    std::vector<uint32_t> used;
    CollectDirIds(top_, used);
    std::sort(used.begin(), used.end());
    id = 1;
    // Walks the sorted ids until a gap shows: with 1, 2 and 4 in use, id rises to 3 and the 4 ends
    // the loop. A repeated id is smaller than id by then and is passed over.
    for (uint32_t u : used) {
        if (u > id) break;
        if (u == id) {
            if (id == UINT32_MAX) return false;
            ++id;
        }
    }
    return true;
}

// Creates a folder under parent and returns it, or null on failure. Its record is written before
// it joins the tree, so a failed write leaves the tree unchanged.
CPackageDir* CPackageFile::MakeDir(CPackageDir* parent, const char* name) {
    auto d = std::make_unique<CPackageDir>();
    d->name.Set(name);
    if (!TakeDirId(d->id)) return nullptr;
    pkf::CDirRecord stored;
    stored.name = d->name;
    stored.id = d->id;
    stored.parent = parent->id;
    const std::vector<uint8_t> rec = FieldBytes(stored);
    if (!PutRecord(dirKind_, freeDirSlots_, rec.data(), d->position)) return nullptr;
    // An id found by the gap search leaves the counter where it is.
    if (d->id == nextDirId_) ++nextDirId_;
    // The pointer stays good after the move, since the folder itself does not move when its
    // unique_ptr does.
    CPackageDir* raw = d.get();
    // Keeps the subfolders in ComparePackageNames order.
    auto it = std::upper_bound(parent->dirs.begin(), parent->dirs.end(), raw->name.text,
                               [](const char* n, const std::unique_ptr<CPackageDir>& x) {
                                   return ComparePackageNames(n, x->name.text) < 0;
                               });
    parent->dirs.insert(it, std::move(d));
    return raw;
}

// Stores one file, creating the folders on its path as needed. The data is placed first, then the
// record that refers to it, and only then the entry in the tree. When maxLiveBytes or maxFiles is
// set, older files may be evicted afterwards to make room.
bool CPackageFile::Write(const char* path, const void* bytes, uint32_t size, uint16_t date,
                         uint16_t time, bool replace) {
    if (!IsWritable() || !path || (size && !bytes)) return false;
    std::string norm = Normalise(path);
    // A\B\F.TXT splits into A, B and F.TXT. The list starts with one empty part, so an empty path,
    // like a leading, doubled or trailing separator, leaves an empty part and is refused below.
    std::vector<std::string> parts(1);
    for (char c : norm) {
        if (c == '\\' || c == '/') parts.emplace_back();
        else parts.back().push_back(c);
    }
    for (const auto& p : parts)
        if (p.empty()) return false;   // no empty folder or file names

    CPackageDir* dir = &top_;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i].size() >= pkf::kNameMax) OnDirNameTooLong(parts[i].c_str());
        CPackageName n(parts[i].c_str());
        CPackageDir* sub = dir->FindDir(n.text);
        if (!sub) sub = MakeDir(dir, n.text);
        if (!sub) return false;
        dir = sub;
    }
    if (parts.back().size() >= pkf::kNameBytes) OnFileNameTooLong(parts.back().c_str());
    CPackageName name(parts.back().c_str());

    if (CPackageEntry* old = dir->FindFile(name.text)) {
        if (!replace) return false;
        // Equal size means the new bytes fit exactly over the old ones, so no slot or free range
        // has to change.
        if (old->size == size) return WriteAt(old->offset, bytes, size);
        // RemoveLocked does not prune folders, so dir stays valid even if this was its last file.
        if (!RemoveLocked(old, dir)) return false;
    }

    // The chain of blocks starts at offset 0: in an empty package the file's
    // block comes first, its data after it.
    if (blockCount_ == 0 && size && !NewBlock(fileKind_)) return false;

    bool limited = maxLiveBytes || maxFiles;
    CPackageEntry e;
    e.name = name;
    // Generations number the files by age when a limit is set: the newest gets the highest number.
    // Without limits they stay 0.
    e.generation = limited ? static_cast<uint8_t>(highestGen_ + 1) : 0;
    e.date = date;
    e.time = time;
    e.size = size;
    bool ok = true;
    e.offset = PlaceData(bytes, size, ok);
    if (!ok) return false;

    pkf::CFileRecord stored;
    stored.name = name;
    stored.generation = e.generation;
    stored.date = date;
    stored.time = time;
    stored.offset = e.offset;
    stored.size = size;
    stored.dir = dir->id;
    const std::vector<uint8_t> rec = FieldBytes(stored);
    if (!PutRecord(fileKind_, freeFileSlots_, rec.data(), e.position)) return false;
    // Keeps the files in name order. The insert can move the other entries, so pointers to entries
    // of this folder must not be kept across it.
    auto it = std::upper_bound(dir->files.begin(), dir->files.end(), e.name.text,
                               [](const char* n, const CPackageEntry& x) {
                                   return ComparePackageNames(n, x.name.text) < 0;
                               });
    dir->files.insert(it, e);
    ++fileCount_;

    if (!limited) return !writeError_;
    if (highestGen_ < 255) ++highestGen_;
    bool removed = false;
    if (maxLiveBytes) {
        // Evicting does not shrink the file; it raises waste, and the difference is what counts as
        // live. A file of 1000 bytes with 300 wasted has 700 live. The count test leaves the last
        // file in place even when it alone exceeds the limit.
        while (fileSize_ - std::min(waste, fileSize_) > maxLiveBytes && fileCount_ > 1) {
            if (!EvictOne()) break;
            removed = true;
        }
    }
    // The generation is stored in one byte, so a count of 255 evicts a file even when maxFiles is
    // not set.
    if ((maxFiles && fileCount_ > maxFiles) || fileCount_ >= 255) {
        if (EvictOne()) removed = true;
    }
    // Left until the evictions are done, because pruning destroys folder objects.
    if (removed) PruneEmptyDirs();
    return !writeError_;
}

// Removes the first file found with generation 0 or 1. RemoveLocked closes the gap in the
// numbering, so the next oldest file then moves down to 1. It stops after one file because the
// removal changes the entries that the list points to.
bool CPackageFile::EvictOne() {
    for (auto& f : AllFiles()) {
        if (f.entry->generation <= 1) return RemoveLocked(f.entry, f.dir);
    }
    return false;
}

// A folder emptied by this stays in the package until PruneEmptyDirs runs.
bool CPackageFile::Remove(const char* path) {
    CPackageDir* dir = nullptr;
    CPackageEntry* e = FindEntry(path, &dir);
    if (!e || !IsWritable()) return false;
    return RemoveLocked(e, dir);
}

// For callers that already hold the entry. It must be an element of dir->files, since its index
// there is worked out from its address.
bool CPackageFile::RemoveEntry(CPackageEntry* entry, CPackageDir* dir) {
    if (!entry || !dir || !IsWritable()) return false;
    return RemoveLocked(entry, dir);
}

// Turns the file's data into free space, renumbers the newer files, frees the record slot and
// drops the entry from the tree. Callers check IsWritable first, and must not use entry after
// success.
bool CPackageFile::RemoveLocked(CPackageEntry* entry, CPackageDir* dir) {
    CPackageEntry e = *entry;
    if (e.size) {
        // The freed bytes join a free range that touches them, else make one.
        auto it = std::find_if(freeRanges_.begin(), freeRanges_.end(), [&](const FreeRange& r) {
            return r.offset + r.length == e.offset || r.offset == e.offset + e.size;
        });
        if (it != freeRanges_.end()) {
            FreeRange r = *it;
            // For a file of 200 bytes at 1000, a range of 100 at 900 keeps its offset and grows to
            // 300, while a range of 50 at 1200 moves its start back to 1000 and becomes 250 long.
            if (r.offset + r.length != e.offset) r.offset = e.offset;
            r.length += e.size;
            // Taken out and put back, because its new length changes its place in the list.
            freeRanges_.erase(it);
            if (!WriteFreeRecord(r)) return false;
            InsertFreeRange(r);
        } else {
            // The position is 0 only until PutRecord fills in the slot it chose.
            FreeRange r{e.offset, e.size, 0};
            pkf::CFreeRecord stored;
            stored.offset = r.offset;
            stored.length = r.length;
            const std::vector<uint8_t> rec = FieldBytes(stored);
            if (!PutRecord(freeKind_, freeExtSlots_, rec.data(), r.position)) return false;
            InsertFreeRange(r);
        }
    }
    if (maxLiveBytes || maxFiles) {
        for (auto& f : AllFiles()) {
            // Only files newer than the removed one move down: of generations 1, 2 and 3, removing
            // 2 leaves 1 and 2. The single generation byte in each stored record is rewritten to
            // match.
            if (f.entry->generation > e.generation) {
                --f.entry->generation;
                if (!WriteAt(f.entry->position + 21, &f.entry->generation, 1)) return false;
            }
        }
        if (highestGen_) --highestGen_;
    }
    waste += e.size + pkf::kFileRecord;
    // Overwriting the first byte is enough to free the slot.
    uint8_t t = pkf::kKindFile | pkf::kSlotFree;
    if (!WriteAt(e.position, &t, 1)) return false;
    InsertSorted(freeFileSlots_, e.position);
    // The pointer is still valid here, as nothing above has inserted into or erased from
    // dir->files.
    dir->files.erase(dir->files.begin() + (entry - dir->files.data()));
    --fileCount_;
    return true;
}

// Removes empty folders below dir, but never dir itself. Each subfolder is pruned before it is
// tested, so a chain of folders holding only empty folders goes in one pass.
bool CPackageFile::PruneDir(CPackageDir* dir) {
    // Runs backwards so that an erase shifts only subfolders already visited.
    for (size_t i = dir->dirs.size(); i-- > 0;) {
        CPackageDir* sub = dir->dirs[i].get();
        PruneDir(sub);
        if (sub->files.empty() && sub->dirs.empty()) {
            uint8_t t = pkf::kKindDir | pkf::kSlotFree;
            if (!WriteAt(sub->position, &t, 1)) return false;
            InsertSorted(freeDirSlots_, sub->position);
            waste += pkf::kDirRecord;
            dir->dirs.erase(dir->dirs.begin() + static_cast<long>(i));
        }
    }
    return true;
}

void CPackageFile::PruneEmptyDirs() {
    if (IsWritable()) PruneDir(&top_);
}

// Rebuilds the package by writing its files into a new one, which leaves the free slots and free
// ranges behind. The old package is closed before the rename, whether or not the rename then
// succeeds.
bool CPackageFile::Repack() {
    if (!CanRepack() || !open_ || !IsWritable()) return false;
    // The new package is written beside the old one and renamed over it only
    // when complete, so a failure leaves the old package as it was.
    std::string from = hostMode_ ? hostPath_ : std::string(path_);
    std::string tmp = from;
    // A dot counts as an extension only after the last separator: DATA\A.PKF becomes DATA\A.tmp,
    // and DIR.X\A becomes DIR.X\A.tmp.
    size_t dot = tmp.find_last_of(".\\/");
    if (dot != std::string::npos && tmp[dot] == '.') tmp.replace(dot + 1, std::string::npos, "tmp");
    else tmp += ".tmp";

    bool ok = true;
    {
        // Lives in its own block, so it is closed and destroyed before its file is renamed or
        // deleted.
        CPackageFile fresh;
        uint32_t f = kWrite | kCreate;
        bool opened = hostMode_ ? fresh.OpenHost(tmp.c_str(), f | kRead, false)
                                : fresh.Open(tmp.c_str(), f | kRead, false);
        if (!opened) return false;
        fresh.maxLiveBytes = maxLiveBytes;
        fresh.maxFiles = maxFiles;
        for (auto& item : AllFiles()) {
            OnRepackFile(item.path.c_str());
            if (item.entry->size == 0) continue;
            CPackageData d = ReadEntry(item.entry, nullptr, nullptr, 0, 0);
            if (!d.data) { ok = false; break; }
            ok = fresh.Write(item.path.c_str(), d.data, item.entry->size, 0, 0, false);
            // Unmapped data is a block of its own that must be freed here; mapped data is not.
            if (!d.mapped) PackageFreeBlock(d.data);
            if (!ok) break;
        }
        // Flushed and checked before the old package is given up, so a late write failure still
        // counts.
        if (ok && !fresh.file_.Flush()) ok = false;
        if (fresh.writeError_) ok = false;
        fresh.Close(false);
    }
    if (!ok) {
        if (hostMode_) std::remove(tmp.c_str());
        else plat::DeleteFile(tmp.c_str());
        return false;
    }
    Close(false);
    bool renamed = hostMode_ ? std::rename(tmp.c_str(), from.c_str()) == 0
                             : plat::RenameFile(tmp.c_str(), from.c_str());
    if (!renamed) {
        if (hostMode_) std::remove(tmp.c_str());
        else plat::DeleteFile(tmp.c_str());
        return false;
    }
    OnRepackDone();
    return true;
}

// ---------------------------------------------------------------- whole trees

namespace pkf {

namespace fs = std::filesystem;

// Lists the files first, then stores them in sorted order, so the result does not depend on the
// order in which the disk lists them. The first failure ends the pack, with its reason in error
// when that is given.
bool PackDirectory(const std::string& hostDir, const std::string& pkfHost, std::string* error,
                   size_t* fileCount) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    fs::path root = fs::path(hostDir).lexically_normal();
    // A trailing separator leaves an empty last name; DBDAT/EQUIPOS/ is cut back to DBDAT/EQUIPOS,
    // so the top name is EQUIPOS.
    if (root.filename().empty()) root = root.parent_path();
    if (!fs::is_directory(root, ec)) return fail("not a folder: " + hostDir);
    std::string top = plat::DiskNameToGame(root.filename().string());
    if (top.empty() || top.size() > kNameMax) return fail("folder name too long to store: " + top);

    std::vector<std::pair<std::string, fs::path>> files;
    // The canonical form lets the test below match different spellings of one path, and the weak
    // version accepts a file that does not exist yet.
    fs::path out = fs::weakly_canonical(pkfHost, ec);
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (fs::weakly_canonical(it->path(), ec) == out) continue;   // the package being made
        std::string inner = top;
        for (const auto& part : fs::relative(it->path(), root, ec)) {
            std::string name = plat::DiskNameToGame(part.string());
            if (name.size() > kNameMax) return fail("name too long to store: " + it->path().string());
            inner += "\\" + name;
        }
        files.emplace_back(inner, it->path());
    }
    if (ec) return fail("cannot list " + root.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());

    CPackageFile pkg;
    if (!pkg.OpenHost(pkfHost.c_str(), CPackageFile::kRead | CPackageFile::kWrite | CPackageFile::kCreate, false))
        return fail("cannot create " + pkfHost);
    size_t n = 0;
    for (const auto& [inner, host] : files) {
        std::ifstream in(host, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        if (!in.good() && !in.eof()) return fail("cannot read " + host.string());
        if (bytes.size() > UINT32_MAX) return fail("too large: " + host.string());
        // Both stay 0 when stat fails; the file is stored all the same.
        uint16_t date = 0, time = 0;
        struct stat st;
        if (::stat(host.c_str(), &st) == 0) plat::ToDosDateTime(plat::ToLocalTime(st.st_mtime), date, time);
        // With replace false, two disk names that turn into the same package name stop the pack
        // instead of one overwriting the other.
        if (!pkg.Write(inner.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size()), date, time, false))
            return fail("cannot store " + inner + (pkg.WriteFailed() ? " (write failed)" : " (name clash)"));
        ++n;
    }
    pkg.Close(false);
    if (fileCount) *fileCount = n;
    return true;
}

// Writes the files one by one, so those before a failure stay on disk.
bool UnpackPackage(const std::string& pkfHost, const std::string& hostDir, std::string* error,
                   size_t* fileCount) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    CPackageFile pkg;
    if (!pkg.OpenHost(pkfHost.c_str(), CPackageFile::kRead, true)) return fail("cannot open " + pkfHost);
    size_t n = 0;
    for (auto& item : pkg.AllFiles()) {
        fs::path dest = hostDir;
        std::string part;
        std::vector<std::string> parts;
        // The added separator closes the last part, so A\B.TXT gives A and B.TXT without a special
        // case after the loop.
        for (char c : item.path + "\\") {
            if (c == '\\') { parts.push_back(part); part.clear(); }
            else part.push_back(c);
        }
        for (const auto& p : parts) {
            // Each part is checked before it is joined to dest: ".." would climb out of hostDir,
            // and a "/" inside a part would bring in levels this check never saw.
            if (p.empty() || p == "." || p == ".." || p.find('/') != std::string::npos)
                return fail("unsafe name in the package: " + item.path);
            dest /= plat::GameNameToDisk(p);
        }
        std::error_code ec;
        fs::create_directories(dest.parent_path(), ec);
        CPackageData d;
        // An empty file has nothing to read, but is still created below.
        if (item.entry->size) {
            d = pkg.ReadEntry(item.entry, nullptr, nullptr, 0, 0);
            if (!d.data) return fail("cannot read " + item.path + " from the package");
        }
        std::ofstream out(dest, std::ios::binary | std::ios::trunc);
        if (item.entry->size) out.write(reinterpret_cast<const char*>(d.data), item.entry->size);
        if (d.data && !d.mapped) PackageFreeBlock(d.data);
        // Closing flushes the stream, so the one test after it covers opening, writing and
        // flushing.
        out.close();
        if (!out) return fail("cannot write " + dest.string());
        ++n;
    }
    if (fileCount) *fileCount = n;
    return true;
}

}  // namespace pkf
