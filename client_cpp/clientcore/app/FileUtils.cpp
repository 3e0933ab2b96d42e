#include "clientcore/app/FileUtils.h"

#include <zlib.h>

#include <cstdio>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "common/config/QtHelpers.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace cc {

namespace detail_files {

using tvl::base::CStringUtf8;

std::uint32_t crcOf(const CStringUtf8& text) {
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(text.c_str()), static_cast<uInt>(text.size())));
}

void makeFolder(const QString& folder) {
    if (QFileInfo(folder).isDir())
        return;
    if (!QDir().mkpath(folder))
        throw tvl::base::EOSError(CStringUtf8("Cannot create directory - ") + common::fromQString(folder));
}

// Names from outside (a server's avatar name, a caller's file name) must
// stay below the base folder.
void checkRelative(const CStringUtf8& relativePath) {
    const QString path = common::toQString(relativePath);
    bool bad = path.isEmpty() || path.startsWith('/');
    for (const QString& step : path.split('/'))
        bad = bad || step == "..";
    if (bad)
        throw tvl::base::EOSError(CStringUtf8("Invalid cache file name - '") + relativePath + "'");
}

}  // namespace detail_files

using tvl::base::CStringUtf8;

CStringUtf8 makeDirectoryPath(const CStringUtf8& folder) {
    if (!QFileInfo(common::toQString(folder)).isDir())
        throw tvl::base::EOSError(CStringUtf8("Directory doesn't exist - '") + folder + "'");
    if (folder.empty() || folder.c_str()[folder.size() - 1] == '/')
        return folder;
    return folder + "/";
}

CStringUtf8 makeSpreadFolder(const CStringUtf8& baseFolder, std::uint32_t crc) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03u", static_cast<unsigned>(crc >> 26));
    const CStringUtf8 folder = baseFolder + digits;
    detail_files::makeFolder(common::toQString(folder));
    return folder + "/";
}

CStringUtf8 makeFullPath(const CStringUtf8& baseFolder, const CStringUtf8& relativePath, bool onlyExisting) {
    detail_files::checkRelative(relativePath);
    const QString relative = common::toQString(relativePath);
    const int slash = relative.lastIndexOf('/');
    QString folderPart = slash < 0 ? QString(".") : relative.left(slash);
    folderPart.remove('.');
    folderPart.remove('/');
    const CStringUtf8 full = folderPart.isEmpty()
                                 ? makeSpreadFolder(baseFolder, detail_files::crcOf(relativePath)) + relativePath
                                 : baseFolder + relativePath;
    detail_files::makeFolder(QFileInfo(common::toQString(full)).absolutePath());
    if (onlyExisting && !QFileInfo(common::toQString(full)).isFile())
        return CStringUtf8();
    return full;
}

CStringUtf8 makeFileUrl(const CStringUtf8& baseFolder, const CStringUtf8& relativePath) {
    const CStringUtf8 full = makeFullPath(baseFolder, relativePath, true);
    return full.empty() ? CStringUtf8() : CStringUtf8("file://") + full;
}

bool cachedFileExists(const CStringUtf8& baseFolder, const CStringUtf8& relativePath) {
    return !makeFullPath(baseFolder, relativePath, true).empty();
}

void copyFileToCache(const CStringUtf8& baseFolder, const CStringUtf8& source, const CStringUtf8& targetName) {
    if (!QFileInfo(common::toQString(source)).isFile())
        throw tvl::base::EOSError(CStringUtf8("File doesn't exist - '") + source + "'");
    const CStringUtf8 name = targetName.empty() ? common::fromQString(QFileInfo(common::toQString(source)).fileName()) : targetName;
    detail_files::checkRelative(name);
    if (common::toQString(name).contains('/'))
        throw tvl::base::EOSError(CStringUtf8("Invalid cache file name - '") + name + "'");
    const CStringUtf8 target = makeSpreadFolder(baseFolder, detail_files::crcOf(name)) + name;
    if (!QFile::copy(common::toQString(source), common::toQString(target)))
        throw tvl::base::EOSError(CStringUtf8("Cannot copy file from - '") + source + "' to '" + target + "'");
}

void deleteCachedFile(const CStringUtf8& baseFolder, const CStringUtf8& relativePath) {
    const CStringUtf8 full = makeFullPath(baseFolder, relativePath, true);
    if (full.empty())
        return;
    QFile file(common::toQString(full));
    // Only the owner's write bit is needed to delete; nobody else gets one.
    if (!(file.permissions() & QFileDevice::WriteOwner))
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    if (!file.remove())
        throw tvl::base::EOSError(CStringUtf8("Cannot delete - '") + full + "'");
}

}  // namespace cc
}  // namespace Poker
