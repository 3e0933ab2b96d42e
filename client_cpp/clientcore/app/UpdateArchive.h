#pragma once

// Zip archives of the self-updater, read through libzip: the installation
// step opens a downloaded archive, counts and names its entries and writes
// each one out. Every failure is a CArchiveException whose message names the
// file concerned. Writing archives is not done on this platform. One object
// serves one unpacking, on the update worker's thread.

#include <cstdint>
#include <exception>

#include "tvl/Core/StringUtf8.h"

struct zip;

namespace Poker {
namespace cc {

class CArchiveException : public std::exception {
public:
    // The message as given.
    explicit CArchiveException(const tvl::base::CStringUtf8& message);
    // "path: text".
    CArchiveException(const tvl::base::CStringUtf8& path, const tvl::base::CStringUtf8& text);
    ~CArchiveException() override;
    const char* what() const noexcept override;

private:
    tvl::base::CStringUtf8 m_message;
};

class CArchive {
public:
    // The only mode there is: reading.
    static const std::int32_t kRead = 1;

    CArchive();
    // Opens the archive at once (see open).
    CArchive(std::int32_t mode, const tvl::base::CStringUtf8& path);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    // Closes an open archive first; raises for any mode but kRead and when
    // the path is not a readable zip archive.
    void open(const tvl::base::CStringUtf8& path);
    void close();
    bool isOpen() const { return m_zip != nullptr; }

    // The number of entries (0 while no archive is open).
    std::int32_t getFileCount() const;
    // The entry's name as stored: a relative path with "/" separators,
    // folder entries ending with "/".
    tvl::base::CStringUtf8 getFileName(std::int32_t index) const;
    // The Unix mode an archive made on Unix keeps for the entry (type and
    // permission bits); 0 when it keeps none.
    std::uint32_t getUnixMode(std::int32_t index) const;
    // Writes the entry's data to the destination file, creating its folder
    // when missing; what was written before a failure stays.
    void extractFile(std::int32_t index, const tvl::base::CStringUtf8& destination);

    // Writing archives: always raises here.
    void zipSingleFile(const tvl::base::CStringUtf8& path);
    void addFile(const tvl::base::CStringUtf8& path);

private:
    std::int32_t m_mode = 0;
    struct zip* m_zip = nullptr;
};

}  // namespace cc
}  // namespace Poker
