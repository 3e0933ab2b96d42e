#pragma once

// Finishing an update that an earlier run left pending. The pending entries
// stand in "update.filelist" of the application data folder, a small
// INI-like list ("[Content]" and "relative/path=version" lines); each entry's
// new file waits beside its destination with the suffix ".tmp" and is moved
// over it here, before the loader window runs. The content folder takes the
// "Content" entries and the program's own folder the "App" entries ("App-MacOSX"
// belongs to another platform and is left alone), and names that are absolute or step out of their folder
// with ".." are dropped when a list is read, and so are entries whose folder,
// with every link on the way resolved, lies outside the content folder.
// Archives are unpacked in place (entries confined to the archive's folder
// in the same way); nothing is ever run.

#include <map>
#include <unordered_map>
#include <vector>

#include "tvl/Core/StringUtf8.h"

class QFile;

namespace Poker {
namespace cc {

using CUpdateSection = std::unordered_map<tvl::base::CStringUtf8, tvl::base::CStringUtf8>;
using CUpdateFileMap = std::map<tvl::base::CStringUtf8, CUpdateSection>;

// Reads one section of an open list from its start into `entries` (added or
// replacing); the section ends at the next line that begins with "[".
void readIniSection(QFile& file, const tvl::base::CStringUtf8& section, CUpdateSection& entries);
// "Version" and "Version-MacOSX" into `versions`, "Content", "App" and
// "App-MacOSX" into `files` (all five created); a list that cannot be opened
// leaves both maps unchanged.
void readUpdateList(const tvl::base::CStringUtf8& path, CUpdateFileMap& files, CUpdateFileMap& versions);
// Writes the sections that have entries; raises EOSError when the file cannot
// be written.
void writeUpdateList(const tvl::base::CStringUtf8& path, const CUpdateFileMap& files);
// Installs the entries; the map keeps only those that failed (and the list
// file is rewritten with them, or deleted when none is left). A file of the
// program that replaces an installed one keeps that file's mode bits. True
// when a file of the program itself ("App") was installed: the program must
// be started again to run it.
bool applyUpdateList(CUpdateFileMap& files, bool forceLoaderIni);
// Completes the installation that update.filelist describes, if there is one.
void finishPendingUpdate();

// Deletes the destination, then renames the temporary file to it; without a
// temporary file nothing changes (false).
bool replaceFile(const tvl::base::CStringUtf8& temporary, const tvl::base::CStringUtf8& destination);
// Unpacks an archive into its own folder and deletes it; the paths written,
// or none after an error (the archive then stays).
std::vector<tvl::base::CStringUtf8> unpackArchive(const tvl::base::CStringUtf8& archive,
                                                  const tvl::base::CStringUtf8& suffix);
bool deleteFile(const tvl::base::CStringUtf8& path);

// The folder a section's names are relative to (ends with "/"); empty for a
// section whose files this client does not install.
tvl::base::CStringUtf8 getSectionFolder(const tvl::base::CStringUtf8& section);
// The folder of the program's own files ("App"): the running program's
// folder unless another one was set (ends with "/").
tvl::base::CStringUtf8 getApplicationFolder();
// Sets that folder; an empty text goes back to the running program's folder.
void setApplicationFolder(const tvl::base::CStringUtf8& folder);
tvl::base::CStringUtf8 getUpdateListPath();
// True for a relative name without a ".." step.
bool isConfinedUpdateName(const tvl::base::CStringUtf8& name);

// The updater's hook of the application's start.
class CUpdater {
public:
    static void finishPendingUpdate() { ::Poker::cc::finishPendingUpdate(); }
};

}  // namespace cc
}  // namespace Poker
