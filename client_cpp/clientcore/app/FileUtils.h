#pragma once

// Files of the local cache folders (avatars and the like). A relative path
// with a folder part lies directly below the base folder; a bare file name
// lies in one of 64 spread folders "000" to "063", chosen by the CRC-32 of
// the name. Relative paths never leave their base folder: an absolute path
// or one with a ".." step is refused. Every failure is an EOSError with the
// message given below.

#include <cstdint>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

// The folder with a trailing "/" (an empty text stays empty); raises
// "Directory doesn't exist - '<folder>'" when it is not a directory.
tvl::base::CStringUtf8 makeDirectoryPath(const tvl::base::CStringUtf8& folder);
// The full path of a relative path below the base folder, its folder made
// when missing ("Cannot create directory - <folder>"). With `onlyExisting`,
// empty when no file is there. An absolute path or a ".." step raises
// "Invalid cache file name - '<path>'".
tvl::base::CStringUtf8 makeFullPath(const tvl::base::CStringUtf8& baseFolder,
                                    const tvl::base::CStringUtf8& relativePath, bool onlyExisting);
// The spread folder of a CRC-32 value (base + "%03d" of value >> 26 + "/"),
// made when missing.
tvl::base::CStringUtf8 makeSpreadFolder(const tvl::base::CStringUtf8& baseFolder, std::uint32_t crc);
// "file://" and the full path when the file exists, else empty.
tvl::base::CStringUtf8 makeFileUrl(const tvl::base::CStringUtf8& baseFolder,
                                   const tvl::base::CStringUtf8& relativePath);
bool cachedFileExists(const tvl::base::CStringUtf8& baseFolder, const tvl::base::CStringUtf8& relativePath);
// Copies a file into the spread folder of the target name (the source's own
// name when empty); an existing target is not replaced.
void copyFileToCache(const tvl::base::CStringUtf8& baseFolder, const tvl::base::CStringUtf8& source,
                     const tvl::base::CStringUtf8& targetName);
// Deletes the file when it exists; a read-only file is made writable for its
// owner only first.
void deleteCachedFile(const tvl::base::CStringUtf8& baseFolder, const tvl::base::CStringUtf8& relativePath);

}  // namespace cc
}  // namespace Poker
