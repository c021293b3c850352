#pragma once

// The settings archive of an application: a sequential store of typed items in
// <data directory>/settings/<application>.cfg.
//
// File (little-endian): header "ORXA", format 1 (u32), has-version flag (u8), version (i32); then items,
// each a one-byte kind tag and its value: 1 i32, 2 u32, 3 i16, 4 double, 5 bool (one byte 0 or 1),
// 6 char, 7 text (i32 count n, then n u32 code points).
//
// Open loads the file and reads from its start. A read gives true and its value only when the next item
// is of the asked kind and complete; otherwise it gives false, leaves the caller's variable or buffer
// untouched, and every later read of the archive fails too, so a misaligned record fills nothing. The
// first write starts a new, empty archive (no version, no items), after which reads fail. Commit replaces
// the file atomically (temporary file, fsync, rename, fsync of the folder) and answers whether it did;
// a failed commit is traced and leaves the previous file as it was. Close without Commit drops the writes.

#include "HalString.h"
#include "PlatformApi.h"

#include <functional>
#include <memory>
#include <string>

namespace CPI {

class PLATFORM_API ConfigSetArchiveC {
public:
    ConfigSetArchiveC();
    ~ConfigSetArchiveC();
    ConfigSetArchiveC(const ConfigSetArchiveC&) = delete;
    ConfigSetArchiveC& operator=(const ConfigSetArchiveC&) = delete;

    // Opens the archive of an application (the second argument is recorded only), closing what was open.
    // False without a data directory or through the test hook.
    bool Open(int application, int argument);
    // Whether the archive's file exists (a damaged one too).
    bool Exists() const;

    // False when there is no file, its header is damaged, it holds no version, or writing has begun.
    bool ReadVersion(int& version);
    void WriteVersion(int version);

    bool ReadInt(int& value);
    void WriteInt(int value);
    bool ReadUInt(unsigned int& value);
    void WriteUInt(unsigned int value);
    bool ReadShort(short& value);
    void WriteShort(short value);
    bool ReadDouble(double& value);
    void WriteDouble(double value);
    bool ReadBool(bool& value);
    void WriteBool(bool value);
    bool ReadChar(char& value);
    void WriteChar(char value);

    void WriteWString(const StringC& text);
    // Reads a text item into `buffer` with its terminating zero: false when the stored count is negative,
    // exceeds the bytes left, or needs more than `capacity` wide characters with the zero.
    bool ReadWString(wchar_t* buffer, int capacity);

    // Bytes of items still to read; 0 once a read failed or writing has begun.
    int RemainingBytes() const;

    bool Commit();
    void Close();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace CPI

namespace PLT {

// The steps of a commit, in order, as the commit hook sees them.
enum class CommitStep { TempCreated, TempPartlyWritten, TempWritten, TempSynced, Renamed, FolderSynced };

class PLATFORM_API ArchiveHooks {
public:
    // Called after each commit step. Returning false at a step before Renamed fails the commit there (the
    // temporary file is removed); at Renamed and FolderSynced the file is already replaced and the answer
    // is not looked at.
    using StepHook = std::function<bool(CommitStep)>;

    // While set, Open answers false.
    static void failOpen(bool fail);
    static void setCommitStepHook(StepHook hook);
    static void reset();
    // The host path of an application's archive file.
    static std::string fileOf(int application);
};

} // namespace PLT
