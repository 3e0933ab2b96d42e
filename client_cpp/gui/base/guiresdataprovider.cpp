#include "gui/base/guiresdataprovider.h"

#include <sys/stat.h>

#include <cstdio>
#include <unordered_map>

#include "common/config/StringBundle.h"
#include "gui/base/guiskinenvironment.h"
#include "tvl/Core/Exception.h"
#include "tvl/Files/File.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace gui {

const char* const kResXmlFileName = "res.xml";
const char* const kDescriptionFileName = "description.xml";
const char* const kPreviewFileName = "preview.png";
const char* const kLogoFileName = "logo.png";
const char* const kStringsFileName = "strings.txt";

namespace detail_resprovider {

struct CExistenceCache {
    CExistenceCache() {
        files.max_load_factor(1.0f);
        folders.max_load_factor(1.0f);
    }
    std::unordered_map<CStringUtf8, bool> files;
    std::unordered_map<CStringUtf8, bool> folders;
    std::int32_t level = 0;
};

CExistenceCache& existenceCache() {
    static CExistenceCache cache;
    return cache;
}

bool statPath(const CStringUtf8& path, bool folderOnly) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return folderOnly ? S_ISDIR(st.st_mode) : true;
}

bool cachedTest(std::unordered_map<CStringUtf8, bool>& table, const CStringUtf8& path, bool folderOnly) {
    const bool caching = existenceCache().level > 0;
    if (caching) {
        auto it = table.find(path);
        if (it != table.end()) return it->second;
    }
    const bool exists = statPath(path, folderOnly);
    if (caching) table[path] = exists;
    return exists;
}

// Size of a regular file read now, or -1.
std::int64_t currentFileSize(const CStringUtf8& fullPath) {
    struct stat st {};
    if (::stat(fullPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

}  // namespace detail_resprovider

IResDataProvider::~IResDataProvider() = default;
INLSTagProvider::~INLSTagProvider() = default;

CStringUtf8 joinPath(const CStringUtf8& root, const CStringUtf8& name) {
    CStringUtf8 out;
    if (root.empty()) {
        out = name;
    } else if (!root.endsWith(CStringUtf8("/")) && !name.startsWith(CStringUtf8("/"))) {
        out = root + "/" + name;
    } else {
        out = root + name;
    }
    return out.replace('\\', '/');
}

CStringUtf8 insertNLSTag(const CStringUtf8& name, const CStringUtf8& tag) {
    if (tag.empty()) return name;
    const char* lastDot = nullptr;
    for (const char* p = name.begin(); p < name.end(); p = CStringUtf8::nextChar(p)) {
        if (*p == '.') lastDot = p;
    }
    if (lastDot == nullptr) return name + "." + tag;
    CStringUtf8 out(name.begin(), lastDot);
    out += ".";
    out += tag;
    out.append(lastDot, name.end());
    return out;
}

bool fileExists(const CStringUtf8& fullPath) {
    return detail_resprovider::cachedTest(detail_resprovider::existenceCache().files, fullPath, false);
}

bool directoryExists(const CStringUtf8& fullPath) {
    return detail_resprovider::cachedTest(detail_resprovider::existenceCache().folders, fullPath, true);
}

void enableFileSystemCache(bool enable) {
    auto& cache = detail_resprovider::existenceCache();
    const bool before = cache.level > 0;
    cache.level += enable ? 1 : -1;
    if (before != (cache.level > 0)) {
        cache.files.clear();
        cache.folders.clear();
    }
}

void clearFileSystemCache() {
    auto& cache = detail_resprovider::existenceCache();
    cache.files.clear();
    cache.folders.clear();
}

bool isFileSystemCacheEnabled() { return detail_resprovider::existenceCache().level > 0; }

CStringUtf8 getResXmlPath(const CStringUtf8& skinFolder) { return joinPath(skinFolder, kResXmlFileName); }
CStringUtf8 getPreviewPath(const CStringUtf8& skinFolder) { return joinPath(skinFolder, kPreviewFileName); }
CStringUtf8 getLogoPath(const CStringUtf8& skinFolder) { return joinPath(skinFolder, kLogoFileName); }
CStringUtf8 getParentLogoPath(const CStringUtf8& skinFolder) {
    return joinPath(skinFolder, CStringUtf8("../") + kLogoFileName);
}
bool isSkinFolder(const CStringUtf8& folder) { return fileExists(getResXmlPath(folder)); }

CStringUtf8 CResFSDataProvider::getFullPath(const CStringUtf8& name) const {
    CStringUtf8 full = joinPath(m_rootPath, name);
    // A skin may reach the content folder's shared folders through "..", but
    // never leave the content folder: the names come from skin files.
    const CStringUtf8 content = contentFolder();
    if (!content.empty() && isPathInsideFolder(m_rootPath, content) && !isPathInsideFolder(full, content)) {
        throw tvl::base::EInvalidArgument(CStringUtf8("Skin file name refused, it leads out of the content folder: ") + name);
    }
    return full;
}

std::int32_t CResFSDataProvider::getFileSize(const CStringUtf8& name) const {
    const std::int64_t size = detail_resprovider::currentFileSize(getFullPath(name));
    if (size <= 0 || size > INT32_MAX) return -1;
    return static_cast<std::int32_t>(size);
}

bool CResFSDataProvider::readFile(const CStringUtf8& name, char* buffer, std::int32_t bufferSize) const {
    const CStringUtf8 full = getFullPath(name);
    std::FILE* file = std::fopen(full.c_str(), "rb");
    if (file == nullptr) return false;
    bool ok = false;
    struct stat st {};
    if (::fstat(fileno(file), &st) == 0 && bufferSize > 0 && st.st_size == bufferSize) {
        const std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(bufferSize), file);
        ok = got == static_cast<std::size_t>(bufferSize);
    }
    std::fclose(file);
    return ok;
}

CStringUtf8 CNLSTagProvider::getTaggedName(const CStringUtf8& name) const {
    const CStringUtf8 tag = CStringsBundle::instance().getVariant();
    if (tag.empty()) return name;
    return name + "." + tag;
}

CStringUtf8 CResFSDataProviderWithNLS::getNLSFileName(const CStringUtf8& name) const {
    return insertNLSTag(name, CStringsBundle::instance().getVariant());
}

std::int32_t CResFSDataProviderWithNLS::getFileSize(const CStringUtf8& name) const {
    const std::int32_t tagged = CResFSDataProvider::getFileSize(getNLSFileName(name));
    return tagged != -1 ? tagged : CResFSDataProvider::getFileSize(name);
}

bool CResFSDataProviderWithNLS::readFile(const CStringUtf8& name, char* buffer, std::int32_t bufferSize) const {
    const CStringUtf8 tagged = getNLSFileName(name);
    if (fileExists(getFullPath(tagged)) && CResFSDataProvider::readFile(tagged, buffer, bufferSize)) return true;
    return CResFSDataProvider::readFile(name, buffer, bufferSize);
}

}  // namespace gui
}  // namespace Poker
