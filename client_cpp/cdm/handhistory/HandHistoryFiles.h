#pragma once

// The files of the player's hand history: the per-login folder, file-safe
// names, appending a part of a hand and removing old files.

#include <cstdint>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

// The folder of one login under the hand-history root: the root, "/" when it
// lacks one, the login as ONE path component and "/". The login is made safe
// so that the folder always stays under the root: separators, control
// characters and the characters fileSafeName replaces become "_", and a login
// that is empty, "." or ".." becomes "_". An empty root gives an empty text.
tvl::base::CStringUtf8 handHistoryPlayerFolder(const tvl::base::CStringUtf8& root, const tvl::base::CStringUtf8& login);

// Each of \ / : * ? ' " < > | becomes "_".
tvl::base::CStringUtf8 fileSafeName(const tvl::base::CStringUtf8& name);

// Appends the lines to folder/fileName (creating the folder and the file):
// a new file starts with the UTF-8 byte-order mark; otherwise `separate`
// writes two empty lines first. Every line ends with one line feed. Raises
// tvl::base::EOSError "Cannot create path: <folder>" or the file's errors.
void appendHandHistoryLines(const tvl::base::CStringUtf8& folder, const tvl::base::CStringUtf8& fileName,
                            const std::vector<tvl::base::CStringUtf8>& lines, bool separate);

// Deletes the hand-history files of the folder ("HH" + YYYYMMDD, a blank,
// anything, ".txt") whose date lies more than `days` whole days back. Only
// files of that form are ever removed; nothing is removed for a negative
// number of days.
void removeOldHandHistories(const tvl::base::CStringUtf8& folder, std::int32_t days);

}  // namespace cdm
}  // namespace Poker
