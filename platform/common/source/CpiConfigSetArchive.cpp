/*
 * Keeps one archive in memory between Open and Commit: the file is read whole into a byte vector
 * that the reads walk through, while writes gather in a second vector. Item reads go through
 * Impl::take, which checks the tag and moves the position; numbers, bools and chars are written by
 * Impl::write, and text lays out its own characters. Items carry no names, so they must be read in
 * the order and with the types in which they were written. The disk is touched in Open, which
 * loads, and in Commit, which puts the header before the gathered items and swaps the file. The
 * test hooks are shared by the archives of the process.
 */
#include "CpiConfigSetArchive.h"

#include "CpiFileSystem.h"
#include "HalUnicode.h"
#include "PltJournal.h"
#include "PltTrace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The values are stored in the files and compared on reading, so renumbering a kind makes existing
// archives unreadable.
enum Kind : std::uint8_t { kInt = 1, kUInt = 2, kShort = 3, kDouble = 4, kBool = 5, kChar = 6, kText = 7 };

// The four bytes are compared and written without a terminating zero.
constexpr char kMagic[4] = {'O', 'R', 'X', 'A'};
constexpr std::uint32_t kFormat = 1;
// Magic, format, version flag and version make 13 bytes; the first item's tag stands at offset 13.
constexpr std::size_t kHeaderSize = 4 + 4 + 1 + 4;
// No archive the applications write comes near this (their records hold a few kilobytes); a larger file is
// refused before it is read.
constexpr std::size_t kMaxArchiveBytes = 1024 * 1024;

struct HookState {
    bool failOpen = false;
    PLT::ArchiveHooks::StepHook stepHook;
};

// Built on first use, so it can be called during static initialisation of other files.
HookState& hooks() {
    static HookState s;
    return s;
}

// Appends the low byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void put32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

// The caller guarantees four readable bytes. Each byte is widened to unsigned before its shift,
// since a byte of 0x80 or more shifted by 24 would not fit a signed int.
std::uint32_t get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The low word comes first, matching the byte order in which Impl::write stores a double.
std::uint64_t get64(const std::uint8_t* p) {
    return get32(p) | static_cast<std::uint64_t>(get32(p + 4)) << 32;
}

// An empty result means that no data directory is set. Otherwise the directory already ends in
// '/', so none is added before the folder name.
std::string settingsFolder() {
    const std::string data = PLT::DataDirectory::get();
    return data.empty() ? std::string() : data + "settings/";
}

// write may take fewer bytes than asked, so the loop goes on from the first byte not yet written.
// An interrupted call is repeated; a result of zero counts as failure, which keeps the loop from
// spinning without progress.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads the archive's file: a regular file (through a symlink too) of at most kMaxArchiveBytes. Opened
// without blocking, so a FIFO or device at its place is refused, not waited for. False with the reason.
bool readArchiveFile(const std::string& path, Bytes& bytes, std::string& refusal) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        refusal = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    // The checks are made on the open descriptor, not on the path, so they describe the same file
    // that is then read.
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) {
        refusal = std::string("cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        ok = false;
        refusal = "is not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > kMaxArchiveBytes) {
        ok = false;
        refusal = "is larger than any settings archive (" + std::to_string(info.st_size) + " bytes)";
    }
    if (ok) {
        // One byte more than the cap: a file that grew since fstat is refused too.
        bytes.resize(kMaxArchiveBytes + 1);
        // Reads until end of file or a full buffer. The buffer holds 1048577 bytes, so a file of
        // exactly 1048576 ends with one byte free and is accepted, while a full buffer proves that
        // the file is over the limit.
        std::size_t size = 0;
        while (size < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                ok = false;
                refusal = std::string("cannot be read: ") + std::strerror(errno);
            }
            // Ends the loop both at end of file and after the error noted above; `ok` tells the
            // two apart.
            if (n <= 0) {
                break;
            }
            size += static_cast<std::size_t>(n);
        }
        if (ok && size > kMaxArchiveBytes) {
            ok = false;
            refusal = "is larger than any settings archive";
        }
        // Cuts the buffer to the bytes really read, because the caller takes its size as the file
        // size; a failure leaves it empty.
        bytes.resize(ok ? size : 0);
    }
    ::close(fd);
    return ok;
}

// An unset hook allows the step. The hook is copied before the call, so it may replace or reset
// itself while it runs without destroying the function being executed.
bool stepAllowed(PLT::CommitStep step) {
    PLT::ArchiveHooks::StepHook hook = hooks().stepHook;
    return !hook || hook(step);
}

// Writes the file beside its final place, syncs it and renames it over the old one; on failure the old file
// is untouched and the temporary one removed. `failure` names the step that failed.
bool replaceFile(const std::string& folder, const std::string& path, const Bytes& bytes,
                 std::string& failure) {
    using PLT::CommitStep;
    // Makes one level only, so the data directory itself must exist already. A settings folder
    // left from an earlier commit answers EEXIST and is accepted.
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        failure = "creating the folder";
        return false;
    }
    // The temporary file lies in the same folder as the final one because rename is atomic only
    // within one file system.
    const std::string temp = path + ".tmp";
    // A temporary file left by an interrupted commit goes first; the new one is created exclusively and
    // without following a link, so nothing planted at its name is written through.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        failure = "removing the stale temporary file";
        return false;
    }
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        failure = "creating the temporary file";
        return false;
    }
    // The content goes out in two halves so that the hook can stop a commit with an incomplete
    // file on disk. A bare header of 13 bytes is split into 6 and 7.
    const std::size_t half = bytes.size() / 2;
    bool ok = true;
    // Each condition performs its step and stores the outcome in `ok`, so the chain stops at the
    // first failure and `failure` names that step. The descriptor is still open afterwards in
    // either case.
    if (!(ok = stepAllowed(CommitStep::TempCreated))) {
        failure = "the test hook";
    } else if (!(ok = writeAll(fd, bytes.data(), half))) {
        failure = "writing";
    } else if (!(ok = stepAllowed(CommitStep::TempPartlyWritten))) {
        failure = "the test hook";
    } else if (!(ok = writeAll(fd, bytes.data() + half, bytes.size() - half))) {
        failure = "writing";
    } else if (!(ok = stepAllowed(CommitStep::TempWritten))) {
        // The content must reach the disk before the rename; otherwise a power loss could leave
        // the final name pointing to an incomplete file.
        failure = "the test hook";
    } else if (!(ok = ::fsync(fd) == 0)) {
        failure = "syncing";
    } else if (!(ok = stepAllowed(CommitStep::TempSynced))) {
        failure = "the test hook";
    }
    // close stands first in the condition so that it runs after a failure too. Its own error
    // counts only if nothing failed before, which keeps the first reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = "closing";
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = "renaming";
    }
    // Reached by a failed rename as well as by a failed write step; the temporary name is removed
    // in both cases.
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    stepAllowed(CommitStep::Renamed);
    // The rename is durable only once the folder is synced; the file is already replaced, so a failure
    // here is traced and the commit still counts.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failed open is caught before fsync is tried, and errno then belongs to whichever call
    // failed.
    if (dir < 0 || ::fsync(dir) != 0) {
        PLT::Trace::write("CPI_ConfigSetArchive", __LINE__, 2,
                          "CPI::ConfigSetArchiveC::Commit: syncing the folder %s failed: %s\n",
                          folder.c_str(), std::strerror(errno));
    }
    if (dir >= 0) {
        ::close(dir);
    }
    stepAllowed(CommitStep::FolderSynced);
    return true;
}

} // namespace

namespace CPI {

// The state of one archive. The loaded items and the written ones are kept apart, and `writing`
// decides which side is in use. The default values describe a closed archive, and close() relies
// on that, so a new field needs a default that fits the closed state.
struct ConfigSetArchiveC::Impl {
    bool open = false;
    int application = 0;
    bool exists = false;

    // What Open loaded.
    bool headerOk = false;
    bool hasVersion = false;
    int version = 0;
    // The bytes behind the header, so offset 0 is the tag of the first item.
    Bytes items;
    // Offset in `items` of the next tag; it does not pass the end of `items`.
    std::size_t position = 0;
    // Once set it makes remaining() zero, which fails later item reads until the archive is opened
    // again.
    bool readFailed = false;

    // What the writes built since the first of them.
    bool writing = false;
    bool writeHasVersion = false;
    int writeVersion = 0;
    // Items only; fileBytes puts the header in front.
    Bytes written;

    // Expects a freshly reset Impl. Each early return leaves headerOk false and the items empty,
    // so a missing or damaged file still gives an open archive whose reads fail and whose writes
    // work.
    void load(const std::string& path) {
        struct stat info {};
        // lstat looks at the name itself, so a symbolic link with a missing target also counts as
        // existing.
        exists = ::lstat(path.c_str(), &info) == 0;
        if (!exists) {
            return;
        }
        Bytes bytes;
        std::string refusal;
        if (!readArchiveFile(path, bytes, refusal)) {
            PLT::Trace::write("CPI_ConfigSetArchive", __LINE__, 2,
                              "CPI::ConfigSetArchiveC::Open: %s %s; the defaults stay\n", path.c_str(),
                              refusal.c_str());
            return;
        }
        // The size is tested first because the other conditions index into the header. The version
        // flag must be 0 or 1.
        if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0 ||
            get32(bytes.data() + 4) != kFormat || bytes[8] > 1) {
            return;
        }
        headerOk = true;
        hasVersion = bytes[8] == 1;
        // Taken from the file even when the flag is 0; ReadVersion checks hasVersion before it
        // hands the value out.
        version = static_cast<int>(get32(bytes.data() + 9));
        items.assign(bytes.begin() + kHeaderSize, bytes.end());
    }

    // Gives zero in each state where an item read cannot succeed, so callers need not repeat these
    // conditions before they trust the count.
    std::size_t remaining() const {
        return open && headerOk && !writing && !readFailed ? items.size() - position : 0;
    }

    // The value bytes of the next item if it is of `kind` and holds at least `size` bytes; the position
    // moves past it. Any failure is sticky.
    const std::uint8_t* take(Kind kind, std::size_t size) {
        // A read while closed or writing fails without setting readFailed, as no item was tried.
        if (!open || writing) {
            return nullptr;
        }
        const std::size_t left = remaining();
        // The size test comes first, so the tag is not indexed at the end of the data. An int
        // needs 1 + 4 = 5 bytes: with 4 left the read fails even if the tag matches.
        if (left < 1 + size || items[position] != kind) {
            readFailed = true;
            return nullptr;
        }
        // Points into `items`, so it holds until the next Open or Close; copy the value out before
        // then.
        const std::uint8_t* value = &items[position + 1];
        // Skips the tag and the `size` bytes asked for. For text that is only the count, and
        // ReadWString moves on over the characters itself.
        position += 1 + size;
        return value;
    }

    // The first call after Open begins with an empty content; later calls append to it. Commit
    // does not end this phase, so writes after a Commit extend the same content, and the next
    // Commit stores all of it again.
    Bytes& startWriting() {
        if (!writing) {
            writing = true;
            writeHasVersion = false;
            written.clear();
        }
        return written;
    }

    // `size` is the number of low bytes of `value` to store, low byte first, and must match what
    // the reader of that kind takes. A short of -2 arrives as 0xFFFE and is stored as 03 FE FF. On
    // a closed archive nothing is stored.
    void write(Kind kind, std::uint64_t value, int size) {
        if (!open) {
            return;
        }
        Bytes& out = startWriting();
        out.push_back(kind);
        for (int i = 0; i < size; ++i) {
            out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }

    // The header is built at commit time because the version may be set after items were written.
    // WriteVersion(3) and WriteInt(5) give 18 bytes: the magic, 01 00 00 00, 01, 03 00 00 00, then
    // the item 01 05 00 00 00. Without a version, the flag and the number are zero.
    Bytes fileBytes() const {
        Bytes bytes(kMagic, kMagic + 4);
        put32(bytes, kFormat);
        bytes.push_back(writeHasVersion ? 1 : 0);
        put32(bytes, static_cast<std::uint32_t>(writeHasVersion ? writeVersion : 0));
        bytes.insert(bytes.end(), written.begin(), written.end());
        return bytes;
    }

    // Replaces all fields with their defaults, which also drops writes that were not committed.
    void close() { *this = Impl(); }
};

namespace {

// The value is looked at only on success, since after a failed read the caller's variable may
// never have been set.
template <typename T> std::string readResult(bool ok, const T& value) {
    return ok ? PLT::journalText(value) : std::string("false");
}

void journal(const char* call, std::string arguments, std::string result = {}) {
    PLT::Journal::record("CPI", call, std::move(arguments), std::move(result));
}

} // namespace

ConfigSetArchiveC::ConfigSetArchiveC() : m_impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, as unique_ptr needs that to delete it. Uncommitted writes
// are lost with the object.
ConfigSetArchiveC::~ConfigSetArchiveC() = default;

bool ConfigSetArchiveC::Open(int application, int argument) {
    // Comes before the checks, so a refused Open leaves the archive closed rather than on its
    // former application.
    m_impl->close();
    const std::string folder = settingsFolder();
    const bool ok = !hooks().failOpen && !folder.empty();
    if (ok) {
        m_impl->open = true;
        m_impl->application = application;
        // The outcome of loading does not change the answer of Open; callers learn of a missing or
        // damaged file through Exists and the first read.
        m_impl->load(PLT::ArchiveHooks::fileOf(application));
    } else {
        PLT::Trace::write("CPI_ConfigSetArchive", __LINE__, 2, "CPI::ConfigSetArchiveC::Open(%d): %s\n",
                          application, folder.empty() ? "no data directory" : "refused by the test hook");
    }
    journal("ConfigSetArchiveC::Open", PLT::journalArgs(application, argument), PLT::journalText(ok));
    return ok;
}

bool ConfigSetArchiveC::Exists() const {
    const bool exists = m_impl->open && m_impl->exists;
    journal("ConfigSetArchiveC::Exists", {}, PLT::journalText(exists));
    return exists;
}

bool ConfigSetArchiveC::ReadVersion(int& version) {
    const Impl& a = *m_impl;
    // The version belongs to the header, so it can be read at any point before writing begins,
    // repeatedly and even after an item read has failed.
    const bool ok = a.open && !a.writing && a.headerOk && a.hasVersion;
    if (ok) {
        version = a.version;
    }
    journal("ConfigSetArchiveC::ReadVersion", {}, readResult(ok, version));
    return ok;
}

void ConfigSetArchiveC::WriteVersion(int version) {
    if (m_impl->open) {
        // Setting the version begins the new archive just as an item does, so WriteVersion
        // followed by Commit stores a file without items. The order relative to items is free, and
        // the last version set counts.
        m_impl->startWriting();
        m_impl->writeHasVersion = true;
        m_impl->writeVersion = version;
    }
    journal("ConfigSetArchiveC::WriteVersion", PLT::journalText(version));
}

bool ConfigSetArchiveC::ReadInt(int& value) {
    const std::uint8_t* p = m_impl->take(kInt, 4);
    if (p) {
        value = static_cast<int>(get32(p));
    }
    journal("ConfigSetArchiveC::ReadInt", {}, readResult(p != nullptr, value));
    return p != nullptr;
}

void ConfigSetArchiveC::WriteInt(int value) {
    m_impl->write(kInt, static_cast<std::uint32_t>(value), 4);
    journal("ConfigSetArchiveC::WriteInt", PLT::journalText(value));
}

bool ConfigSetArchiveC::ReadUInt(unsigned int& value) {
    const std::uint8_t* p = m_impl->take(kUInt, 4);
    if (p) {
        value = get32(p);
    }
    journal("ConfigSetArchiveC::ReadUInt", {}, readResult(p != nullptr, value));
    return p != nullptr;
}

void ConfigSetArchiveC::WriteUInt(unsigned int value) {
    m_impl->write(kUInt, value, 4);
    journal("ConfigSetArchiveC::WriteUInt", PLT::journalText(value));
}

bool ConfigSetArchiveC::ReadShort(short& value) {
    const std::uint8_t* p = m_impl->take(kShort, 2);
    if (p) {
        // The two bytes are joined as an unsigned 16-bit number and then reinterpreted: FE FF
        // becomes 0xFFFE, which is -2.
        value = static_cast<short>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
    }
    journal("ConfigSetArchiveC::ReadShort", {}, readResult(p != nullptr, value));
    return p != nullptr;
}

void ConfigSetArchiveC::WriteShort(short value) {
    m_impl->write(kShort, static_cast<std::uint16_t>(value), 2);
    journal("ConfigSetArchiveC::WriteShort", PLT::journalText(value));
}

bool ConfigSetArchiveC::ReadDouble(double& value) {
    const std::uint8_t* p = m_impl->take(kDouble, 8);
    if (p) {
        const std::uint64_t bits = get64(p);
        // Copies the bit pattern instead of converting the number, so the value comes back exactly
        // as WriteDouble stored it.
        std::memcpy(&value, &bits, sizeof value);
    }
    journal("ConfigSetArchiveC::ReadDouble", {}, readResult(p != nullptr, value));
    return p != nullptr;
}

void ConfigSetArchiveC::WriteDouble(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    m_impl->write(kDouble, bits, 8);
    journal("ConfigSetArchiveC::WriteDouble", PLT::journalText(value));
}

bool ConfigSetArchiveC::ReadBool(bool& value) {
    Impl& a = *m_impl;
    // Remembered because take moves past the item before its value can be judged.
    const std::size_t before = a.position;
    const std::uint8_t* p = a.take(kBool, 1);
    if (p && *p > 1) {
        // Only 0 and 1 are written: anything else is a damaged or foreign file.
        a.position = before;
        a.readFailed = true;
        p = nullptr;
    }
    if (p) {
        value = *p == 1;
    }
    journal("ConfigSetArchiveC::ReadBool", {}, readResult(p != nullptr, value));
    return p != nullptr;
}

void ConfigSetArchiveC::WriteBool(bool value) {
    m_impl->write(kBool, value ? 1 : 0, 1);
    journal("ConfigSetArchiveC::WriteBool", PLT::journalText(value));
}

bool ConfigSetArchiveC::ReadChar(char& value) {
    const std::uint8_t* p = m_impl->take(kChar, 1);
    if (p) {
        value = static_cast<char>(*p);
    }
    journal("ConfigSetArchiveC::ReadChar", {}, readResult(p != nullptr, value));
    return p != nullptr;
}

void ConfigSetArchiveC::WriteChar(char value) {
    m_impl->write(kChar, static_cast<unsigned char>(value), 1);
    journal("ConfigSetArchiveC::WriteChar", PLT::journalText(value));
}

void ConfigSetArchiveC::WriteWString(const StringC& text) {
    Impl& a = *m_impl;
    if (a.open) {
        Bytes& out = a.startWriting();
        out.push_back(kText);
        // The count precedes the characters, four bytes each, so "AB" takes 1 + 4 + 8 = 13 bytes.
        // The terminating zero is not stored.
        put32(out, static_cast<std::uint32_t>(text.Length()));
        for (int i = 0; i < text.Length(); ++i) {
            const auto c = static_cast<std::uint32_t>(text.Data()[i]);
            // A value beyond the Unicode range becomes U+FFFD, because ReadWString refuses a text
            // that holds such a value and the rest of the archive would be lost with it.
            put32(out, c <= 0x10FFFFu ? c : 0xFFFDu);
        }
    }
    journal("ConfigSetArchiveC::WriteWString", PLT::journalText(text.Data()));
}

bool ConfigSetArchiveC::ReadWString(wchar_t* buffer, int capacity) {
    Impl& a = *m_impl;
    bool ok = false;
    if (a.open && !a.writing && buffer && capacity > 0) {
        const std::size_t before = a.position;
        // Takes the tag and the count only; from here remaining() counts the bytes behind the
        // count.
        const std::uint8_t* p = a.take(kText, 4);
        if (p) {
            const auto count = static_cast<std::int32_t>(get32(p));
            const std::size_t left = a.remaining();
            // Dividing the bytes left avoids an overflow that multiplying a damaged count could
            // cause. `count < capacity` keeps room for the zero: 3 characters fit a capacity of 4
            // but not of 3. A count of 0 gives an empty string.
            ok = count >= 0 && static_cast<std::size_t>(count) <= left / 4 && count < capacity;
            const std::uint8_t* chars = p + 4;
            // The characters are all checked before the first is copied, so a bad one near the end
            // still leaves the buffer untouched.
            for (std::int32_t i = 0; ok && i < count; ++i) {
                ok = get32(chars + 4 * i) <= 0x10FFFFu;
            }
            if (ok) {
                for (std::int32_t i = 0; i < count; ++i) {
                    buffer[i] = static_cast<wchar_t>(get32(chars + 4 * i));
                }
                buffer[count] = L'\0';
                a.position += 4 * static_cast<std::size_t>(count);
            } else {
                a.position = before;
                a.readFailed = true;
            }
        }
    } else if (a.open && !a.writing) {
        // A null buffer or a capacity below 1 also ends reading: the text stays unread, and later
        // reads would otherwise start at the wrong item.
        a.readFailed = true;
    }
    journal("ConfigSetArchiveC::ReadWString", PLT::journalText(capacity),
            ok ? PLT::journalText(static_cast<const wchar_t*>(buffer)) : std::string("false"));
    return ok;
}

int ConfigSetArchiveC::RemainingBytes() const {
    // Limited before the narrowing so that the result cannot turn negative.
    const int left = static_cast<int>(std::min<std::size_t>(m_impl->remaining(), INT32_MAX));
    journal("ConfigSetArchiveC::RemainingBytes", {}, PLT::journalText(left));
    return left;
}

bool ConfigSetArchiveC::Commit() {
    Impl& a = *m_impl;
    bool ok = false;
    if (!a.open) {
        PLT::Trace::write("CPI_ConfigSetArchive", __LINE__, 2, "CPI::ConfigSetArchiveC::Commit: not open\n");
    } else if (!a.writing) {
        ok = true; // nothing written, nothing to replace
    } else {
        // The path is worked out again here, so the data directory set at this moment counts, not
        // the one at Open.
        const std::string path = PLT::ArchiveHooks::fileOf(a.application);
        std::string failure;
        ok = replaceFile(settingsFolder(), path, a.fileBytes(), failure);
        if (ok) {
            // Lets Exists answer true after a first commit without opening the archive again.
            a.exists = true;
        } else {
            PLT::Trace::write("CPI_ConfigSetArchive", __LINE__, 2,
                              "CPI::ConfigSetArchiveC::Commit: %s failed for %s; the previous file is kept\n",
                              failure.c_str(), path.c_str());
        }
    }
    journal("ConfigSetArchiveC::Commit", {}, PLT::journalText(ok));
    return ok;
}

void ConfigSetArchiveC::Close() {
    m_impl->close();
    journal("ConfigSetArchiveC::Close", {});
}

} // namespace CPI

namespace PLT {

void ArchiveHooks::failOpen(bool fail) {
    hooks().failOpen = fail;
}

void ArchiveHooks::setCommitStepHook(StepHook hook) {
    hooks().stepHook = std::move(hook);
}

void ArchiveHooks::reset() {
    hooks().failOpen = false;
    hooks().stepHook = nullptr;
}

// Application 12 gives "settings/12.cfg" under the data directory; without a data directory the
// result is empty.
std::string ArchiveHooks::fileOf(int application) {
    const std::string folder = settingsFolder();
    return folder.empty() ? std::string() : folder + std::to_string(application) + ".cfg";
}

} // namespace PLT
