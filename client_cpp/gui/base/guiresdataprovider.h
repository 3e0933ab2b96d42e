#pragma once

// Resource data providers: every file of a skin is read through an object that
// knows the folder of the current skin and answers for names relative to it.
// The provider of the skins managers tries the language-tagged name first
// (res.de.xml before res.xml). The unit also holds the process-wide memo of
// file and folder existence tests, the path join of the skin readers and the
// well-known file names of a skin folder.

#include <cstdint>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace scl {
class CImage;
struct CSize;
}  // namespace scl

namespace gui {

extern const char* const kResXmlFileName;        // "res.xml"
extern const char* const kDescriptionFileName;   // "description.xml"
extern const char* const kPreviewFileName;       // "preview.png"
extern const char* const kLogoFileName;          // "logo.png"
extern const char* const kStringsFileName;       // "strings.txt"

class IResDataProvider {
public:
    virtual ~IResDataProvider();
    virtual void setRootPath(const tvl::base::CStringUtf8& rootPath) = 0;
    virtual const tvl::base::CStringUtf8& getRootPath() const = 0;
    // The root joined with the name. A name that leads out of the content
    // folder (through "..") raises tvl::base::EInvalidArgument.
    virtual tvl::base::CStringUtf8 getFullPath(const tvl::base::CStringUtf8& name) const = 0;
    // The size in bytes; -1 for a missing or empty file.
    virtual std::int32_t getFileSize(const tvl::base::CStringUtf8& name) const = 0;
    // Reads the whole file into `buffer`, which holds `bufferSize` bytes. True
    // only when the file has exactly that size and all of it was read, so a
    // file that grew since its size was asked is never read past the buffer.
    virtual bool readFile(const tvl::base::CStringUtf8& name, char* buffer, std::int32_t bufferSize) const = 0;
    virtual bool loadImage(const tvl::base::CStringUtf8& name, scl::CImage& image) const = 0;
    virtual bool getImageSize(const tvl::base::CStringUtf8& name, scl::CSize& size) const = 0;
};

class CResFSDataProvider : public IResDataProvider {
public:
    void setRootPath(const tvl::base::CStringUtf8& rootPath) override { m_rootPath = rootPath; }
    const tvl::base::CStringUtf8& getRootPath() const override { return m_rootPath; }
    tvl::base::CStringUtf8 getFullPath(const tvl::base::CStringUtf8& name) const override;
    std::int32_t getFileSize(const tvl::base::CStringUtf8& name) const override;
    bool readFile(const tvl::base::CStringUtf8& name, char* buffer, std::int32_t bufferSize) const override;
    bool loadImage(const tvl::base::CStringUtf8& name, scl::CImage& image) const override;
    bool getImageSize(const tvl::base::CStringUtf8& name, scl::CSize& size) const override;

private:
    tvl::base::CStringUtf8 m_rootPath;
};

// Tries "name.<tag>.ext" before "name.ext"; the tag is read from the global
// strings bundle at every call, so a change of language applies at once.
class CResFSDataProviderWithNLS : public CResFSDataProvider {
public:
    std::int32_t getFileSize(const tvl::base::CStringUtf8& name) const override;
    bool readFile(const tvl::base::CStringUtf8& name, char* buffer, std::int32_t bufferSize) const override;
    bool loadImage(const tvl::base::CStringUtf8& name, scl::CImage& image) const override;
    bool getImageSize(const tvl::base::CStringUtf8& name, scl::CSize& size) const override;

    tvl::base::CStringUtf8 getNLSFileName(const tvl::base::CStringUtf8& name) const;
};

class INLSTagProvider {
public:
    virtual ~INLSTagProvider();
    virtual tvl::base::CStringUtf8 getTaggedName(const tvl::base::CStringUtf8& name) const = 0;
};

// "btn-ok" becomes "btn-ok.de" under the language de; unchanged without one.
class CNLSTagProvider : public INLSTagProvider {
public:
    ~CNLSTagProvider() override {}
    tvl::base::CStringUtf8 getTaggedName(const tvl::base::CStringUtf8& name) const override;
};

// One listed skin.
struct CSkinFolderInfo {
    CSkinFolderInfo() = default;
    CSkinFolderInfo(const tvl::base::CStringUtf8& path, const tvl::base::CStringUtf8& title,
                    const tvl::base::CStringUtf8& setupSource)
        : m_path(path), m_title(title), m_setupSource(setupSource) {}

    tvl::base::CStringUtf8 m_path;
    tvl::base::CStringUtf8 m_title;
    tvl::base::CStringUtf8 m_setupSource;
};

// The tag before the last "." of the whole name: res.xml + de = res.de.xml;
// a name without "." gets ".<tag>" appended; an empty tag changes nothing.
tvl::base::CStringUtf8 insertNLSTag(const tvl::base::CStringUtf8& name, const tvl::base::CStringUtf8& tag);

tvl::base::CStringUtf8 joinPath(const tvl::base::CStringUtf8& root, const tvl::base::CStringUtf8& name);

// Existence tests, memoised while the cache level is above 0. GUI thread only.
bool fileExists(const tvl::base::CStringUtf8& fullPath);
bool directoryExists(const tvl::base::CStringUtf8& fullPath);
void enableFileSystemCache(bool enable);
void clearFileSystemCache();
bool isFileSystemCacheEnabled();

tvl::base::CStringUtf8 getResXmlPath(const tvl::base::CStringUtf8& skinFolder);
tvl::base::CStringUtf8 getPreviewPath(const tvl::base::CStringUtf8& skinFolder);
tvl::base::CStringUtf8 getLogoPath(const tvl::base::CStringUtf8& skinFolder);
// The logo of the folder above the skin folder (the kind's logo).
tvl::base::CStringUtf8 getParentLogoPath(const tvl::base::CStringUtf8& skinFolder);
// A folder is a skin when it holds a res.xml.
bool isSkinFolder(const tvl::base::CStringUtf8& folder);

}  // namespace gui
}  // namespace Poker
