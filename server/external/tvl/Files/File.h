#pragma once

// File access of the base library: a file object over a C stream whose
// failures become EOSError, UTF-8 line readers and a line writer, a directory
// iterator, folder creation, path helpers, the temporary folder, CRC-32 and the
// loading of a whole file into a string.

#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <memory>
#include <vector>

#include "tvl/Core/Exception.h"
#include "tvl/Core/StringUtf8.h"

namespace tvl {
namespace base {

class CFile {
public:
    // Open flags.
    static constexpr std::int32_t eRead = 0x0;
    static constexpr std::int32_t eWrite = 0x1;
    static constexpr std::int32_t eAppend = 0x8;  // "a+": takes precedence over eWrite
    static constexpr std::int32_t eCreate = 0x200;
    static constexpr std::int32_t eTruncate = 0x400;
    static constexpr std::int32_t eText = 0x4000;

    // Opens the file with the stream mode derived from `flags`. A file created
    // by this call gets `permissions` (when non-zero) from its creation on.
    // Owner and group are accepted and not applied. Raises EOSError
    // "Open file '<path>': ..." on failure.
    CFile(const CStringUtf8& path, std::int32_t flags, std::uint32_t permissions = 0,
          const CStringUtf8& owner = CStringUtf8(), const CStringUtf8& group = CStringUtf8());
    // Takes ownership of an already open stream.
    CFile(std::FILE* stream, std::int32_t flags) noexcept;
    // Closes the stream; a failing close is reported on standard error.
    ~CFile();

    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Reads up to `count` bytes; fewer at the end of the file.
    std::size_t read(void* buffer, std::size_t count);
    // Writes all `count` bytes or raises EOSError "Write to file: ...".
    std::size_t write(const void* buffer, std::size_t count);
    // `origin` is SEEK_SET, SEEK_CUR or SEEK_END.
    void seek(std::int64_t offset, int origin);
    std::int64_t tell();
    void flush();
    // Closes the stream now, raising EOSError "Close file: ..." on failure.
    void close();

    bool isOpen() const noexcept { return m_stream != nullptr; }
    std::FILE* stream() const noexcept { return m_stream; }
    std::int32_t flags() const noexcept { return m_flags; }

    // The stdio mode string for the flags: "rb", "wb", "a+b", "wt", ...
    static const char* modeForFlags(std::int32_t flags) noexcept;

private:
    std::FILE* m_stream = nullptr;
    std::int32_t m_flags = 0;
};

// The next line (without its line feed); carriage returns are dropped; a NUL
// byte also ends the line. Empty at the end of the file.
CStringUtf8 readLine(CFile& file);
bool isEofOrError(CFile& file);
// Reads the rest of the file into `lines` (cleared first); returns the count.
std::size_t readLines(CFile& file, std::vector<CStringUtf8>& lines);
// Writes the text and one line feed.
void writeLine(CFile& file, const CStringUtf8& text);

// Iterates the entry names of one directory ("." and ".." included). Copies
// share the open directory.
class CDirectoryIterator {
public:
    // The end iterator.
    CDirectoryIterator() = default;
    // An empty path means the current folder. A folder that cannot be opened
    // gives the end iterator.
    explicit CDirectoryIterator(const CStringUtf8& path);

    const CStringUtf8& operator*() const noexcept { return m_name; }
    const CStringUtf8* operator->() const noexcept { return &m_name; }
    const CStringUtf8& name() const noexcept { return m_name; }
    bool atEnd() const noexcept { return m_name.empty(); }

    CDirectoryIterator& operator++();

    friend bool operator==(const CDirectoryIterator& a, const CDirectoryIterator& b) { return a.m_name == b.m_name; }
    friend bool operator!=(const CDirectoryIterator& a, const CDirectoryIterator& b) { return !(a == b); }

private:
    void readNext();

    CStringUtf8 m_name;
    std::shared_ptr<DIR> m_dir;
};

bool isDirectory(const CStringUtf8& path);
// `folder` and `name` joined without a separator (the folder ends with "/").
bool isDirectory(const CStringUtf8& folder, const CStringUtf8& name);
// Makes the folder and its missing parents (mode 0777); true on success.
bool createDirectories(const CStringUtf8& path);
// Removes `name` in `folder` (the name alone when the folder is empty); failures are ignored.
void removeFile(const CStringUtf8& folder, const CStringUtf8& name);

const CStringUtf8& getPathSeparator();
// $TMPDIR, or "/var/tmp" when unset.
CStringUtf8 getTempFolder();
// The temporary folder, "/" and the name.
CStringUtf8 getTempFilePath(const CStringUtf8& name);
// Creates a new file with a unique name (the prefix and six random characters)
// in the temporary folder, mode 0600, open for writing; its path goes to `path`.
std::unique_ptr<CFile> createTempFile(const CStringUtf8& prefix, CStringUtf8& path);

// The folder part of a path; stores the file part into `fileName` when the
// last component holds a "." (or the path is a plain name).
CStringUtf8 splitPath(const CStringUtf8& path, CStringUtf8& fileName);
// A path that begins with "." gets the current folder and "/" in front.
CStringUtf8 makeAbsolutePath(const CStringUtf8& path);

// Standard CRC-32 (as zlib's) continuing from `state`, which it updates;
// returns the complement of the new state. Start the state at 0xFFFFFFFF.
std::uint32_t crc32(std::uint32_t& state, const void* bytes, std::size_t count);
std::uint32_t crc32Finish(std::uint32_t state);

// The whole file as UTF-8 text.
CStringUtf8 loadFileToString(const CStringUtf8& path);

}  // namespace base
}  // namespace tvl
