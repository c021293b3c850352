/*
 * Checks the settings archive against real files: what is written comes back kind by kind, the
 * bytes on disk are exactly as expected, and damage, failed commits and odd file types leave the
 * caller's values alone. Tests either go through writeEveryKind and readEveryKind, or build raw
 * bytes with header and item, put them at the archive's path and open them. An archive is opened
 * first, then read in the order of writing, or written and committed before it is closed. The
 * commit and open hooks, the trace and the journal are reached through static calls and outlive a
 * single archive, so tests reset, clear or mark them around the step they look at.
 */
#include "PlatformTest.h"

#include "CpiConfigSetArchive.h"
#include "PltJournal.h"
#include "PltTrace.h"

#include <gmock/gmock.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

namespace {

using CPI::ConfigSetArchiveC;

// The number is also spelled out in the settings/15700.cfg paths and in the expected journal line,
// so all of them change together.
constexpr int kApp = 15700;

// A read of the wrong kind: true when it succeeds or touches its variable.
template <typename T> std::function<bool(ConfigSetArchiveC&)> wrongRead(bool (ConfigSetArchiveC::*read)(T&)) {
    // The variable starts at 1, which every kind used here can hold, bool included, so a read that
    // fails but still stores a zero or part of the item is noticed.
    return [read](ConfigSetArchiveC& a) {
        T value = static_cast<T>(1);
        return (a.*read)(value) || value != static_cast<T>(1);
    };
}

// What writeEveryKind stores, as read back.
struct EveryKind {
    int version = 0;
    int i = 0;
    unsigned int u = 0;
    short s = 0;
    double d = 0;
    bool b = false;
    char c = 0;
    std::wstring name;
    // This and negativeZero start away from what is written, because an empty text or a plain 0
    // could pass for a read that never took place.
    std::wstring empty = L"not read";
    double negativeZero = 1;
};

// The raw byte helpers exist beside the archive helpers so that a test can make files the writer
// itself would not produce.
class ArchiveTest : public PLT::test::PlatformTest {
protected:
    // Writes one record of every kind, in a fixed order, and commits it.
    static bool writeEveryKind(int version, const wchar_t* name) {
        ConfigSetArchiveC archive;
        if (!archive.Open(kApp, 0)) {
            return false;
        }
        archive.WriteVersion(version);
        // The int must stay the first item and the unsigned int the second: other tests read the
        // int and then run into the unsigned one on purpose.
        archive.WriteInt(-123456);
        // The values sit where a wrong conversion shows: 4000000000 is above the int maximum of
        // 2147483647, 0.1 has no exact binary form, and the later -0.0 differs from 0.0 only in
        // its sign.
        archive.WriteUInt(4000000000u);
        archive.WriteShort(-2);
        archive.WriteDouble(0.1);
        archive.WriteBool(true);
        archive.WriteChar('0');
        archive.WriteWString(StringC(name));
        archive.WriteWString(StringC());
        archive.WriteDouble(-0.0);
        // The single writes are not checked; the result of Commit stands for the whole record and
        // is kept before Close.
        const bool ok = archive.Commit();
        archive.Close();
        return ok;
    }

    // Reads the record of writeEveryKind; false unless every item reads and nothing is left over.
    static bool readEveryKind(EveryKind& r) {
        ConfigSetArchiveC archive;
        wchar_t name[64];
        // Capacity 1 has room for the terminating zero alone, the smallest buffer that can take an
        // empty text.
        wchar_t empty[1] = {L'x'};
        // The chain must mirror the order in writeEveryKind and stops at the first failure.
        // Numbers read up to then are already in r, while the two texts are copied only after
        // everything has succeeded.
        if (!archive.Open(kApp, 0) || !archive.Exists() || !archive.ReadVersion(r.version) ||
            !archive.ReadInt(r.i) || !archive.ReadUInt(r.u) || !archive.ReadShort(r.s) ||
            !archive.ReadDouble(r.d) || !archive.ReadBool(r.b) || !archive.ReadChar(r.c) ||
            !archive.ReadWString(name, 64) || !archive.ReadWString(empty, 1) ||
            !archive.ReadDouble(r.negativeZero)) {
            return false;
        }
        r.name = name;
        r.empty = empty;
        // A failed read also brings the count to 0, so this means "all consumed" only because the
        // chain above has passed.
        return archive.RemainingBytes() == 0;
    }

    std::string archiveFile() const { return readFile("settings/15700.cfg"); }
    void writeArchiveFile(const std::string& bytes) const { writeFile("settings/15700.cfg", bytes); }

    // The bytes of a valid header with version 3.
    static std::string header(int version = 3) {
        // The header takes 13 bytes: four letters, a four-byte format number 1, a flag byte at
        // offset 8 and the version at offsets 9 to 12. The explicit length 4 keeps the zero bytes,
        // which a plain C string would lose. The version is copied in the machine's own byte
        // order, so the expected bytes hold on a little-endian machine.
        std::string h = "ORXA";
        h += std::string("\x01\x00\x00\x00", 4);
        h += '\x01';
        h += std::string(reinterpret_cast<const char*>(&version), 4);
        return h;
    }
    static std::string item(char kind, std::int32_t value) {
        // Five bytes: item(1, 10) gives 01 0A 00 00 00. For kind 7 the value is the character
        // count, and the caller appends four bytes for each character.
        return std::string(1, kind) + std::string(reinterpret_cast<const char*>(&value), 4);
    }
};

TEST_F(ArchiveTest, EveryKindRoundTripsInOrder) {
    // The last character lies above 0xFFFF, so text cut to 16 bits per character would not come
    // back equal.
    ASSERT_TRUE(writeEveryKind(3, L"Tunnel \u00C4 \U0001F600"));
    EveryKind r;
    ASSERT_TRUE(readEveryKind(r));
    EXPECT_EQ(r.version, 3);
    EXPECT_EQ(r.i, -123456);
    EXPECT_EQ(r.u, 4000000000u);
    EXPECT_EQ(r.s, -2);
    EXPECT_EQ(r.d, 0.1);
    EXPECT_TRUE(r.b);
    EXPECT_EQ(r.c, '0');
    EXPECT_EQ(r.name, L"Tunnel \u00C4 \U0001F600");
    EXPECT_EQ(r.empty, L"");
    EXPECT_EQ(r.negativeZero, 0.0);
    // -0.0 == 0.0 is true, so only the sign bit shows that the sign survived.
    EXPECT_TRUE(std::signbit(r.negativeZero));

    ConfigSetArchiveC archive;
    // Items can be read straight after Open; ReadVersion is not a required first step.
    ASSERT_TRUE(archive.Open(kApp, 0));
    int i = 5;
    for (int n = 0; n < 10; ++n) {
        archive.ReadInt(i); // the first succeeds, then it runs into the u32
    }
    EXPECT_EQ(i, -123456);
    EXPECT_EQ(archive.RemainingBytes(), 0);
}

TEST_F(ArchiveTest, TheFileIsHeaderThenTaggedLittleEndianItems) {
    ConfigSetArchiveC archive;
    ASSERT_TRUE(archive.Open(kApp, 0));
    archive.WriteVersion(3);
    archive.WriteInt(10);
    archive.WriteShort(-2);
    archive.WriteWString(StringC(L"\u00E4b"));
    ASSERT_TRUE(archive.Commit());
    // The short has a two-byte value, so -2 becomes 03 FE FF. The text is its tag, the count 2 and
    // two four-byte characters, which makes 13 + 5 + 3 + 5 + 8 = 34 bytes in all.
    const std::string expected = header(3) + item(1, 10) + std::string("\x03\xFE\xFF", 3) + item(7, 2) +
                                 std::string("\xE4\x00\x00\x00\x62\x00\x00\x00", 8);
    EXPECT_EQ(archiveFile(), expected);
}

TEST_F(ArchiveTest, MissingArchiveDoesNotExistAndReadsNothing) {
    ConfigSetArchiveC archive;
    // A missing file does not make Open fail; it shows in Exists and in the reads.
    ASSERT_TRUE(archive.Open(kApp, 0));
    EXPECT_FALSE(archive.Exists());
    int version = 7;
    EXPECT_FALSE(archive.ReadVersion(version));
    EXPECT_EQ(version, 7);
    EXPECT_FALSE(archive.ReadInt(version));
    EXPECT_EQ(archive.RemainingBytes(), 0);
    EXPECT_TRUE(archive.Commit()); // nothing written: nothing to replace
    EXPECT_FALSE(fileExists("settings/15700.cfg"));
}

TEST_F(ArchiveTest, AFailedReadKeepsTheValueAndEveryLaterReadFails) {
    ASSERT_TRUE(writeEveryKind(3, L"Name"));
    // Each row reads past the int in a wrong way; afterwards nothing else may be read.
    struct Case {
        const char* what;
        std::function<bool(ConfigSetArchiveC&)> wrongRead;
    };
    const Case cases[] = {
        {"u32 read as i32", wrongRead(&ConfigSetArchiveC::ReadInt)},
        {"u32 read as i16", wrongRead(&ConfigSetArchiveC::ReadShort)},
        {"u32 read as double", wrongRead(&ConfigSetArchiveC::ReadDouble)},
        {"u32 read as bool", wrongRead(&ConfigSetArchiveC::ReadBool)},
        {"u32 read as text",
         [](ConfigSetArchiveC& a) {
             // The whole buffer is compared after the read, so even a text copied in part before
             // the refusal fails this row.
             wchar_t buffer[8] = L"keep";
             return a.ReadWString(buffer, 8) || std::wstring(buffer) != L"keep";
         }},
    };
    for (const Case& c : cases) {
        ConfigSetArchiveC archive;
        ASSERT_TRUE(archive.Open(kApp, 0));
        int i = 0;
        // Consuming the int puts the unsigned 4000000000 next, which is the item each row then
        // reads wrongly.
        ASSERT_TRUE(archive.ReadInt(i));
        EXPECT_FALSE(c.wrongRead(archive)) << c.what;
        unsigned int u = 9;
        EXPECT_FALSE(archive.ReadUInt(u)) << c.what; // the right kind now fails too
        EXPECT_EQ(u, 9u);
        // The count drops to 0 although the file still holds unread items: a failed archive offers
        // nothing more.
        EXPECT_EQ(archive.RemainingBytes(), 0) << c.what;
        // Reopening starts afresh.
        ASSERT_TRUE(archive.Open(kApp, 0));
        // Both reads work only if Open, called on the same object, cleared the failure and went
        // back to the first item.
        EXPECT_TRUE(archive.ReadInt(i));
        EXPECT_TRUE(archive.ReadUInt(u));
    }
}

TEST_F(ArchiveTest, ReadingPastTheEndOrIntoACutItemFails) {
    struct Case {
        const char* what;
        std::string items;
    };
    const Case cases[] = {
        {"no item left", ""},
        {"int cut off", std::string("\x01\x05\x00", 3)},
        {"tag without value", std::string("\x01", 1)},
    };
    for (const Case& c : cases) {
        writeArchiveFile(header() + item(1, 7) + c.items);
        ConfigSetArchiveC archive;
        ASSERT_TRUE(archive.Open(kApp, 0));
        int value = 0;
        ASSERT_TRUE(archive.ReadInt(value));
        // The count is of raw bytes, not whole items: the rows give 0, 3 and 1.
        EXPECT_EQ(archive.RemainingBytes(), static_cast<int>(c.items.size())) << c.what;
        EXPECT_FALSE(archive.ReadInt(value)) << c.what;
        // The variable still holds the 7 of the item before, so a cut item whose bytes leaked
        // through would show, such as the 5 of the second row.
        EXPECT_EQ(value, 7) << c.what;
        EXPECT_EQ(archive.RemainingBytes(), 0) << c.what;
    }
}

TEST_F(ArchiveTest, TextCountsAreBoundedByTheBytesLeftAndTheCallersBuffer) {
    const std::string twoChars = item(7, 2) + std::string("a\0\0\0b\0\0\0", 8);
    struct Case {
        const char* what;
        std::string items;
        int capacity;
        bool ok;
    };
    // The capacity includes the terminating zero: two characters need 3, and with 2 the text is
    // refused, not shortened. A count of 4 needs 16 bytes where 13 are left, and 0x7FFFFFFF times
    // four overflows 32 bits. In the row with the cut count, its last two bytes come from the int
    // 42 behind it, giving 02 00 01 2A, or 704708610. The last row holds 0x110000, one past the
    // highest Unicode code point.
    const Case cases[] = {
        {"fits exactly", twoChars, 3, true},
        {"no room for the zero", twoChars, 2, false},
        {"negative count", item(7, -1) + item(1, 4), 64, false},
        {"count beyond the bytes left", item(7, 4) + std::string("a\0\0\0b\0\0\0", 8), 64, false},
        {"huge count", item(7, 0x7FFFFFFF), 64, false},
        {"count running into the next item", std::string("\x07\x02\x00", 3), 64, false},
        {"no code point", item(7, 1) + std::string("\x00\x00\x11\x00", 4), 64, false},
    };
    for (const Case& c : cases) {
        // The int 42 behind each text shows where the reader stands: it must be readable after a
        // good text and out of reach after a refused one.
        writeArchiveFile(header() + c.items + item(1, 42));
        ConfigSetArchiveC archive;
        ASSERT_TRUE(archive.Open(kApp, 0));
        wchar_t buffer[64];
        std::wmemset(buffer, L'#', 64);
        EXPECT_EQ(archive.ReadWString(buffer, c.capacity), c.ok) << c.what;
        int after = 0;
        if (c.ok) {
            EXPECT_EQ(std::wstring(buffer), L"ab");
            EXPECT_TRUE(archive.ReadInt(after));
            EXPECT_EQ(after, 42);
        } else {
            // Together with the last element this shows that a refused text is not written at
            // either end of the buffer.
            EXPECT_EQ(buffer[0], L'#') << c.what;
            EXPECT_EQ(buffer[63], L'#') << c.what;
            EXPECT_FALSE(archive.ReadInt(after)) << c.what;
            EXPECT_EQ(after, 0);
        }
    }
}

TEST_F(ArchiveTest, DamagedOrForeignFilesReadAsFailedAndAreReplacedWholeByTheNextCommit) {
    const std::string damaged[] = {
        "",
        "ORXA",
        "XXXX" + header().substr(4) + item(1, 3),
        "ORXA" + std::string("\x02\x00\x00\x00", 4) + header().substr(8), // another format
        header().substr(0, 8) + '\x05' + header().substr(9),              // flag neither 0 nor 1
        std::string(5000, '\xFF'),
    };
    for (const std::string& bytes : damaged) {
        writeArchiveFile(bytes);
        ConfigSetArchiveC archive;
        ASSERT_TRUE(archive.Open(kApp, 0));
        // Exists says only that a file is there; even an empty or foreign one counts.
        EXPECT_TRUE(archive.Exists());
        int version = -1;
        EXPECT_FALSE(archive.ReadVersion(version));
        EXPECT_FALSE(archive.ReadInt(version));
        EXPECT_EQ(version, -1);
        EXPECT_EQ(archive.RemainingBytes(), 0);
        // Writing works on the same open archive after its reads have failed, with no need to
        // reopen it.
        archive.WriteVersion(3);
        archive.WriteInt(1);
        ASSERT_TRUE(archive.Commit());
        EXPECT_EQ(archiveFile(), header(3) + item(1, 1));
    }
    // A bool item holding something else than 0 or 1 is damage too.
    writeArchiveFile(header() + std::string("\x05\x02", 2) + item(1, 1));
    ConfigSetArchiveC archive;
    ASSERT_TRUE(archive.Open(kApp, 0));
    bool flag = false;
    int after = 0;
    // Tag 5 carries a single byte, here 2. The intact int behind it must fail as well, since the
    // bad value fails the archive as a whole.
    EXPECT_FALSE(archive.ReadBool(flag));
    EXPECT_FALSE(archive.ReadInt(after));
}

TEST_F(ArchiveTest, WritingStartsAfreshAndCloseWithoutCommitDropsIt) {
    ASSERT_TRUE(writeEveryKind(3, L"Old"));
    const std::string before = archiveFile();
    {
        ConfigSetArchiveC archive;
        ASSERT_TRUE(archive.Open(kApp, 0));
        int version = 0;
        ASSERT_TRUE(archive.ReadVersion(version));
        // The first write ends reading and begins an empty record; nothing of the loaded file is
        // carried into it.
        archive.WriteInt(1);
        EXPECT_FALSE(archive.ReadVersion(version)); // reads fail once writing has begun
        EXPECT_FALSE(archive.ReadInt(version));
        EXPECT_EQ(archive.RemainingBytes(), 0);
        archive.Close();
    }
    EXPECT_EQ(archiveFile(), before);
    {
        ConfigSetArchiveC archive; // destroyed unclosed and uncommitted
        ASSERT_TRUE(archive.Open(kApp, 0));
        archive.WriteVersion(4);
    }
    EXPECT_EQ(archiveFile(), before);

    ConfigSetArchiveC archive;
    ASSERT_TRUE(archive.Open(kApp, 0));
    archive.WriteInt(8); // no version written
    ASSERT_TRUE(archive.Commit());
    ASSERT_TRUE(archive.Open(kApp, 0));
    int version = 0;
    // Unlike a read of the wrong kind, asking for a version that was not written leaves the items
    // readable, and the next read gets the 8. The version 3 of the replaced file is gone too.
    EXPECT_FALSE(archive.ReadVersion(version));
    EXPECT_TRUE(archive.ReadInt(version));
    EXPECT_EQ(version, 8);
}

TEST_F(ArchiveTest, FailedCommitReportsItTracesAndKeepsThePreviousFile) {
    ASSERT_TRUE(writeEveryKind(3, L"Old"));
    const std::string before = archiveFile();
    for (PLT::CommitStep failAt : {PLT::CommitStep::TempCreated, PLT::CommitStep::TempPartlyWritten,
                                   PLT::CommitStep::TempWritten, PLT::CommitStep::TempSynced}) {
        // A hook that returns false makes the commit fail at that step. The four steps listed all
        // come before the rename, so the old file must survive each of them.
        PLT::ArchiveHooks::setCommitStepHook([failAt](PLT::CommitStep step) { return step != failAt; });
        // Cleared for each step, so the count of 1 below means one message per failed commit.
        PLT::Trace::clear();
        EXPECT_FALSE(writeEveryKind(4, L"New"));
        EXPECT_EQ(archiveFile(), before);
        EXPECT_FALSE(fileExists("settings/15700.cfg.tmp"));
        EXPECT_EQ(PLT::Trace::count("the previous file is kept"), 1u);
    }
    // The hook must be gone before the next part, or the save would fail because of it and not
    // because of the folder.
    PLT::ArchiveHooks::setCommitStepHook(nullptr);
    // A settings folder that cannot be made fails the same way.
    std::filesystem::remove_all(dataPath("settings"));
    writeFile("settings", "a file where the folder belongs");
    EXPECT_FALSE(writeEveryKind(4, L"New"));
    EXPECT_EQ(readFile("settings"), "a file where the folder belongs");
}

TEST_F(ArchiveTest, OpenFailsWithoutDataDirectoryOrThroughTheHook) {
    ConfigSetArchiveC archive;
    PLT::ArchiveHooks::failOpen(true);
    EXPECT_FALSE(archive.Open(kApp, 0));
    // Writing to an archive that did not open is tolerated, and the failure comes out at Commit.
    archive.WriteInt(1);
    EXPECT_FALSE(archive.Commit());
    // Switched off first, so that the next failure can come only from the missing data directory.
    PLT::ArchiveHooks::failOpen(false);
    PLT::Runtime::setDataDirectory({});
    EXPECT_FALSE(archive.Open(kApp, 0));
    EXPECT_FALSE(archive.Exists());
}

TEST_F(ArchiveTest, CallsAreJournalledWithValues) {
    ASSERT_TRUE(writeEveryKind(3, L"N"));
    // Taken after the setup, so that the calls of writeEveryKind stay out of the expected
    // sequence.
    const auto mark = PLT::Journal::mark();
    ConfigSetArchiveC archive;
    archive.Open(kApp, 0);
    int version = 0;
    archive.ReadVersion(version);
    short wrong = 0;
    // The next item is an int, so this read fails and is journalled as "false", while a successful
    // read is journalled with its value.
    archive.ReadShort(wrong);
    archive.Close();
    EXPECT_THAT(PLT::Journal::sequence("ConfigSetArchiveC", mark),
                ::testing::ElementsAre("ConfigSetArchiveC::Open(15700, 0)",
                                       "ConfigSetArchiveC::ReadVersion()", "ConfigSetArchiveC::ReadShort()",
                                       "ConfigSetArchiveC::Close()"));
    const auto reads = PLT::Journal::since(mark);
    // Index 0 is Open. These entries are not filtered by class, so the indexes hold only while
    // nothing else is journalled in between.
    EXPECT_EQ(reads[1].result, "3");
    EXPECT_EQ(reads[2].result, "false");
}

// A commit interrupted at any step leaves either the old or the new archive, complete, never a mix.
TEST_F(ArchiveTest, KilledDuringCommitLeavesACompleteArchive) {
    struct Case {
        PLT::CommitStep step;
        bool replaced;
    };
    // The outcome turns at the rename: before it the old file is still in place, from it on the
    // new one is. Killing the process shows that the replacement is all or nothing, not that it
    // outlasts a power cut.
    const Case cases[] = {
        {PLT::CommitStep::TempCreated, false}, {PLT::CommitStep::TempPartlyWritten, false},
        {PLT::CommitStep::TempWritten, false}, {PLT::CommitStep::TempSynced, false},
        {PLT::CommitStep::Renamed, true},      {PLT::CommitStep::FolderSynced, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writeEveryKind(3, L"Old"));
        const std::string before = archiveFile();
        // Over this pipe the child reports that it has reached its step, so the parent kills it
        // there and not at some random moment.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child commits a new archive and stops at the chosen step until it is killed.
            ::close(ready[0]);
            const PLT::CommitStep stopAt = c.step;
            PLT::ArchiveHooks::setCommitStepHook([&](PLT::CommitStep step) {
                if (step == stopAt) {
                    const char byte = 1;
                    (void)!::write(ready[1], &byte, 1);
                    // pause returns after a handled signal, so the loop keeps the child inside the
                    // commit until SIGKILL ends it.
                    for (;;) {
                        ::pause();
                    }
                }
                return true;
            });
            // The child makes no test assertions and leaves through _exit, so it never runs on
            // into the parent's remaining tests.
            writeEveryKind(4, L"New, much longer than the old one");
            ::_exit(3); // the hook never fired
        }
        ::close(ready[1]);
        pollfd wait{ready[0], POLLIN, 0};
        const bool stopped = ::poll(&wait, 1, 20000) == 1;
        char byte = 0;
        // If the child ends without reporting, its end of the pipe closes and poll returns as
        // well, but read then gives 0 bytes. This works because the parent has closed its own
        // write end.
        const bool signalled = stopped && ::read(ready[0], &byte, 1) == 1;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        // Checked only after the child has been killed and waited for, so a failure here leaves no
        // process behind.
        ASSERT_TRUE(signalled) << "the child did not reach its step";
        ASSERT_TRUE(WIFSIGNALED(status));

        EveryKind r;
        ASSERT_TRUE(readEveryKind(r));
        EXPECT_EQ(r.version, c.replaced ? 4 : 3);
        EXPECT_EQ(r.name, c.replaced ? L"New, much longer than the old one" : L"Old");
        if (!c.replaced) {
            EXPECT_EQ(archiveFile(), before);
        }
        // The next commit replaces whatever a killed one left behind.
        ASSERT_TRUE(writeEveryKind(5, L"Next"));
        ASSERT_TRUE(readEveryKind(r));
        EXPECT_EQ(r.version, 5);
        EXPECT_FALSE(fileExists("settings/15700.cfg.tmp"));
    }
}

TEST_F(ArchiveTest, AnythingButARegularFileAtTheArchivesPlaceIsRefusedWithoutBlocking) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
    };
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never reaches an end,
    // so a plain open and read would hang on these rows. The ASSERT_EQ in the FIFO row leaves only
    // its lambda, not the test.
    const Case cases[] = {
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"a FIFO no one writes to",
         [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"a device", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dataPath("settings"));
        std::filesystem::create_directories(dataPath("settings"));
        c.make(dataPath("settings/15700.cfg"));
        // Cleared before the fork, so the child starts with an empty trace and can expect exactly
        // one message.
        PLT::Trace::clear();
        // In a child, so that a blocking open fails the test instead of hanging it.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(10);
            ConfigSetArchiveC archive;
            int version = 0;
            // Open itself still succeeds; the refusal shows in the failing read, the count of 0
            // and the trace. The child returns its verdict as an exit code, because test failures
            // recorded in it would not reach the parent.
            const bool refused = archive.Open(kApp, 0) && !archive.ReadVersion(version) &&
                                 archive.RemainingBytes() == 0 &&
                                 PLT::Trace::count("is not a regular file; the defaults stay") == 1u;
            ::_exit(refused ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "blocked or crashed";
        // A child ended by the alarm has no exit status, so -1 stands in and the comparison fails.
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    }
    // A FIFO is replaced by the next save with a regular file.
    std::filesystem::remove_all(dataPath("settings"));
    std::filesystem::create_directories(dataPath("settings"));
    ASSERT_EQ(::mkfifo(dataPath("settings/15700.cfg").c_str(), 0644), 0);
    ASSERT_TRUE(writeEveryKind(3, L"Saved"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dataPath("settings/15700.cfg")));
    EveryKind r;
    ASSERT_TRUE(readEveryKind(r));
    EXPECT_EQ(r.name, L"Saved");
}

TEST_F(ArchiveTest, AFileLargerThanAnyArchiveIsRefusedBeforeItIsRead) {
    constexpr std::size_t kLarger = 1024 * 1024 + 1;
    // The file has 13 + 5 + 1048577 = 1048595 bytes, above 1 MiB, although its header and first
    // item are valid: the size alone must refuse it.
    writeArchiveFile(header() + item(1, 7) + std::string(kLarger, '\0'));
    PLT::Trace::clear();
    ConfigSetArchiveC archive;
    ASSERT_TRUE(archive.Open(kApp, 0));
    int version = 0;
    EXPECT_FALSE(archive.ReadVersion(version));
    EXPECT_EQ(PLT::Trace::count("is larger than any settings archive"), 1u);
    // Just below the cap it is read.
    writeArchiveFile(header() + item(1, 7) + std::string(1024 * 1024 - 18 - 5, '\0'));
    ASSERT_TRUE(archive.Open(kApp, 0));
    // The file just read has 18 + 1048576 - 23 = 1048571 bytes, five below 1 MiB, so its int can
    // be read again.
    int value = 0;
    EXPECT_TRUE(archive.ReadVersion(version));
    EXPECT_TRUE(archive.ReadInt(value));
    EXPECT_EQ(value, 7);
}

TEST_F(ArchiveTest, TheSaveNeverWritesThroughALinkPlantedAtItsTemporaryFile) {
    writeFile("elsewhere.txt", "not the settings");
    std::filesystem::create_directories(dataPath("settings"));
    // An ordinary open for writing would follow this link and overwrite elsewhere.txt.
    std::filesystem::create_symlink(dataPath("elsewhere.txt"), dataPath("settings/15700.cfg.tmp"));
    ASSERT_TRUE(writeEveryKind(3, L"Saved"));
    EXPECT_EQ(readFile("elsewhere.txt"), "not the settings");
    // symlink_status looks at the entry itself; following a link would let one to a regular file
    // pass.
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(dataPath("settings/15700.cfg"))));
    EXPECT_FALSE(fileExists("settings/15700.cfg.tmp"));
    EveryKind r;
    ASSERT_TRUE(readEveryKind(r));
    EXPECT_EQ(r.name, L"Saved");

    // A stale temporary file of an interrupted save is replaced, not appended to or kept.
    writeFile("settings/15700.cfg.tmp", std::string(100000, 'x'));
    // The stale file is far longer than the new record. Had its tail been kept, readEveryKind
    // would find bytes left over and return false.
    ASSERT_TRUE(writeEveryKind(3, L"Again"));
    ASSERT_TRUE(readEveryKind(r));
    EXPECT_EQ(r.name, L"Again");
    EXPECT_FALSE(fileExists("settings/15700.cfg.tmp"));
}

} // namespace
