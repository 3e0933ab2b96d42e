#include "gui/base/guiskinsmanager.h"

#include <algorithm>
#include <cstring>

#include "gui/base/guiskinenvironment.h"
#include "tvl/Core/Exception.h"
#include "tvl/Files/File.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace gui {

namespace detail_skinsmanager {

tvl::base::logging::CLogger& skinsLogger() {
    static tvl::base::logging::CLogger logger("Skins");
    return logger;
}

bool equalsIgnoringAsciiCase(const CStringUtf8& a, const CStringUtf8& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a.c_str()[i];
        char y = b.c_str()[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Refuses a skin folder that lies outside the content folder; names of
// skin folders come from the player's settings and the options.
void checkSkinFolderConfined(const CStringUtf8& folder) {
    const CStringUtf8 content = contentFolder();
    if (content.empty() || isPathInsideFolder(folder, content)) return;
    throw tvl::base::EInvalidArgument(CStringUtf8("Skin folder refused, it lies outside the content folder: ") + folder);
}

}  // namespace detail_skinsmanager

// --- CSkinsHolder ------------------------------------------------------------

CSkinsHolder::CSkinsHolder(const CStringUtf8& skinsFolder, const CStringUtf8& defaultSkin)
    : m_skinsFolder(skinsFolder), m_defaultSkin(defaultSkin) {}

bool CSkinsHolder::IsPartOfSkin(const CStringUtf8& path, const CStringUtf8& contentPath) {
    CStringUtf8 prefix = contentPath;
    if (!prefix.endsWith(CStringUtf8("/")) && !prefix.endsWith(CStringUtf8("\\"))) prefix += "/";
    return path.startsWith(prefix);
}

void CSkinsHolder::scanSkins(const CStringUtf8& contentPath) {
    m_skins.clear();
    m_contentPath = contentPath;
    const CStringUtf8 folder = joinPath(joinPath(contentPath, m_skinsFolder), CStringUtf8());
    const CStringUtf8 kindFolder = folder.endsWith(CStringUtf8("/")) ? folder : folder + "/";
    for (tvl::base::CDirectoryIterator it(kindFolder); !it.atEnd(); ++it) {
        const CStringUtf8& name = *it;
        if (name == CStringUtf8(".") || name == CStringUtf8("..")) continue;
        if (!tvl::base::isDirectory(kindFolder, name)) continue;
        const CStringUtf8 skinFolder = joinPath(kindFolder, name);
        try {
            addSkinFolder(skinFolder);
        } catch (const tvl::base::xml::EXmlException& e) {
            // One broken description must not hide the other skins.
            TVL_LOG_ERROR(detail_skinsmanager::skinsLogger(),
                          CStringUtf8("Skin left out, its description is broken: ") + skinFolder + ": " + e.message());
        }
    }
    const CStringUtf8 defaultSuffix = CStringUtf8("/") + m_defaultSkin;
    std::stable_sort(m_skins.begin(), m_skins.end(), [&defaultSuffix](const CSkinFolderInfo& a, const CSkinFolderInfo& b) {
        const bool aDefault = a.m_path.endsWith(defaultSuffix);
        const bool bDefault = b.m_path.endsWith(defaultSuffix);
        if (aDefault != bDefault) return aDefault;
        return std::strcmp(a.m_path.c_str(), b.m_path.c_str()) < 0;
    });
}

void CSkinsHolder::rescanSkins() {
    m_skins.clear();
    scanSkins(m_contentPath);
}

void CSkinsHolder::addSkinFolder(const CStringUtf8& folderPath) {
    const CStringUtf8 file = joinPath(folderPath, kDescriptionFileName);
    if (!fileExists(file)) return;
    TiXmlDocument document;
    const tvl::base::xml::CXmlElem root = tvl::base::xml::CXmlParser::loadFile(document, file);
    const CStringUtf8 title = root.childByPath(CStringUtf8("/title")).attribute(CStringUtf8("value")).text();
    const CStringUtf8 setup = root.childByPath(CStringUtf8("/setup")).attribute(CStringUtf8("src")).text();
    m_skins.emplace_back(folderPath, title, setup);
}

std::uint32_t CSkinsHolder::indexOfSkin(const CStringUtf8& path) const {
    for (std::size_t i = 0; i < m_skins.size(); ++i) {
        if (detail_skinsmanager::equalsIgnoringAsciiCase(m_skins[i].m_path, path)) return static_cast<std::uint32_t>(i);
    }
    return UINT32_MAX;
}

CStringUtf8 CSkinsHolder::getSkinsFolderPath() const { return joinPath(m_contentPath, m_skinsFolder); }
CStringUtf8 CSkinsHolder::getDefaultSkinPath() const { return joinPath(getSkinsFolderPath(), m_defaultSkin); }
bool CSkinsHolder::isInSkinsFolder(const CStringUtf8& path) const { return IsPartOfSkin(path, getSkinsFolderPath()); }

// --- CSkinsManagerBase ----------------------------------------------------------

CSkinsManagerBase::CSkinsManagerBase(const CStringUtf8& settingsKey, const CStringUtf8& resFileName)
    : m_resLoader(&m_dataProvider, &m_nlsTagProvider), m_settingsKey(settingsKey), m_resFileName(resFileName) {}

CSkinsManagerBase::~CSkinsManagerBase() = default;

CStringUtf8 CSkinsManagerBase::getStringsFilePath() const { return joinPath(getSkinRootPath(), kStringsFileName); }
CStringUtf8 CSkinsManagerBase::getResFilePath() const { return joinPath(getSkinRootPath(), m_resFileName); }

void CSkinsManagerBase::SetSkinPath(const CStringUtf8& skinFolder) {
    detail_skinsmanager::checkSkinFolderConfined(skinFolder);
    // The new layout is parsed before anything changes, so that a broken
    // res.xml leaves the previous skin whole.
    std::unique_ptr<TiXmlDocument> document = CResLoader::parseDocument(joinPath(skinFolder, m_resFileName));
    const CStringUtf8 previousRoot = m_dataProvider.getRootPath();
    m_dataProvider.setRootPath(skinFolder);
    try {
        m_textTable.loadFromFile(getStringsFilePath());
    } catch (const tvl::base::EOSError&) {
        // No strings.txt: the texts come from the global bundle alone.
    } catch (...) {
        m_dataProvider.setRootPath(previousRoot);
        throw;
    }
    m_resLoader.adoptDocument(std::move(document));
}

void CSkinsManagerBase::SaveSkinPath(const CStringUtf8& contentPath) {
    const CStringUtf8 path = getSkinRootPath();
    if (!CSkinsHolder::IsPartOfSkin(path, contentPath)) {
        throw tvl::base::ELogicError("Assertion failed: CSkinsHolder::IsPartOfSkin( path, contentPath )");
    }
    const CStringUtf8 relative = path.substr(contentPath.length());
    if (relative.empty()) throw tvl::base::ELogicError("Assertion failed: !path.empty()");
    skinEnvironment().writeSetting(m_settingsKey, relative);
}

void CSkinsManagerBase::LoadSkinPath(const CStringUtf8& contentPath, const CStringUtf8& defaultPath) {
    CStringUtf8 saved;
    if (!m_settingsKey.empty()) saved = skinEnvironment().readSetting(m_settingsKey, CStringUtf8());
    if (!saved.empty() && !CSkinsHolder::IsPartOfSkin(saved, contentPath)) {
        const bool absolute = saved.startsWith(CStringUtf8("/")) || saved.startsWith(CStringUtf8("\\"));
        saved = absolute ? saved : contentPath + saved;
    }
    // The stored choice is outside input: it may only name a folder inside the content folder.
    if (!saved.empty() && !isPathInsideFolder(saved, contentPath)) {
        TVL_LOG_ERROR(detail_skinsmanager::skinsLogger(),
                      CStringUtf8("Saved skin refused, it lies outside the content folder: ") + saved);
        saved.clear();
    }
    if (saved.empty() || !isSkinFolder(saved)) saved = defaultPath;
    SetSkinPath(saved);
}

// --- the kinds ---------------------------------------------------------------------

CClientSkinsManagerBase::CClientSkinsManagerBase() : CSkinsManagerBase(CStringUtf8("SelectedClientSkin"), kResXmlFileName) {}

CClientSkinsManager& CClientSkinsManager::instance() {
    static CClientSkinsManager manager;
    return manager;
}

void CClientSkinsManager::SetSkinPath(const CStringUtf8& skinFolder) {
    CSkinsManagerBase::SetSkinPath(skinFolder);
    if (skinEnvironment().reloadSounds) skinEnvironment().reloadSounds();
}

CLoaderSkinsManager& CLoaderSkinsManager::instance() {
    static CLoaderSkinsManager manager;
    return manager;
}

CClientBackgroundSkinsManager::CClientBackgroundSkinsManager()
    : CSkinsManagerBase(CStringUtf8("SelectedBackgroundSkin"), kResXmlFileName) {}

CClientBackgroundSkinsManager& CClientBackgroundSkinsManager::instance() {
    static CClientBackgroundSkinsManager manager;
    return manager;
}

void CClientBackgroundSkinsManager::SetSkinPath(const CStringUtf8& skinFolder) {
    try {
        CSkinsManagerBase::SetSkinPath(skinFolder);
        m_isLoaded = true;
    } catch (const tvl::base::EException&) {
        m_isLoaded = false;
    }
}

CTableSkinsManager::CTableSkinsManager(std::uint32_t tableId, bool chinese)
    : CSkinsManagerBase(CStringUtf8(chinese ? "SelectedChineseTableSkin" : "SelectedTableSkin"), kResXmlFileName),
      m_tableId(tableId) {}

CTableBackgroundSkinsManager::CTableBackgroundSkinsManager()
    : CSkinsManagerBase(CStringUtf8("SelectedTableBackgroundSkin"), kResXmlFileName) {}
CFeltSkinsManager::CFeltSkinsManager() : CSkinsManagerBase(CStringUtf8("SelectedFeltSkin"), kResXmlFileName) {}
CCardsSkinsManager::CCardsSkinsManager() : CSkinsManagerBase(CStringUtf8("SelectedCardsSkin"), kResXmlFileName) {}
CCardBackSkinsManager::CCardBackSkinsManager() : CSkinsManagerBase(CStringUtf8("SelectedCardBackSkin"), kResXmlFileName) {}

CClientTableSkinsManager& CClientTableSkinsManager::instance() {
    static CClientTableSkinsManager registry(0);
    return registry;
}
CClientTableSkinsManager& CClientTableSkinsManager::chineseInstance() {
    static CClientTableSkinsManager registry(1);
    return registry;
}
CClientTableBackgroundSkinsManager& CClientTableBackgroundSkinsManager::instance() {
    static CClientTableBackgroundSkinsManager registry;
    return registry;
}
CClientFeltSkinsManager& CClientFeltSkinsManager::instance() {
    static CClientFeltSkinsManager registry;
    return registry;
}
CClientCardsSkinsManager& CClientCardsSkinsManager::instance() {
    static CClientCardsSkinsManager registry;
    return registry;
}
CClientCardBackSkinsManager& CClientCardBackSkinsManager::instance() {
    static CClientCardBackSkinsManager registry;
    return registry;
}

#define GUI_SKIN_KIND(folder, accessor, key)                                              \
    CSkinsHolder& accessor() {                                                            \
        static CSkinsHolder holder(joinPath(CStringUtf8("skins"), CStringUtf8(folder)), CStringUtf8("base")); \
        return holder;                                                                    \
    }
#include "gui/base/guiskinkinds.def"
#undef GUI_SKIN_KIND

namespace detail_skinsmanager {

template <class TRegistry>
void loadDefaultManager(TRegistry& registry, CSkinsHolder& holder, const CStringUtf8& content, const CStringUtf8& variant) {
    registry.addSkinsManager(0);
    registry.getSkinsManager(0)->LoadSkinPath(content, holder.getDefaultSkinPath());
    registry.setVariantAll(variant);
}

}  // namespace detail_skinsmanager

void loadAllSkins(const CStringUtf8& content) {
#define GUI_SKIN_KIND(folder, accessor, key) accessor().scanSkins(content);
#include "gui/base/guiskinkinds.def"
#undef GUI_SKIN_KIND
    CClientSkinsManager::instance().LoadSkinPath(content, clientSkinsHolder().getDefaultSkinPath());
    CClientBackgroundSkinsManager::instance().LoadSkinPath(content, clientBackgroundSkinsHolder().getDefaultSkinPath());
    const CStringUtf8 variant = CStringsBundle::instance().getVariant();
    CClientSkinsManager::instance().m_textTable.setVariant(variant);
    CClientBackgroundSkinsManager::instance().m_textTable.setVariant(variant);
    using detail_skinsmanager::loadDefaultManager;
    loadDefaultManager(CClientTableSkinsManager::instance(), tableSkinsHolder(), content, variant);
    loadDefaultManager(CClientTableBackgroundSkinsManager::instance(), tableBackgroundSkinsHolder(), content, variant);
    loadDefaultManager(CClientFeltSkinsManager::instance(), feltSkinsHolder(), content, variant);
    loadDefaultManager(CClientCardsSkinsManager::instance(), cardsSkinsHolder(), content, variant);
    loadDefaultManager(CClientCardBackSkinsManager::instance(), cardBackSkinsHolder(), content, variant);
}

void resetTableSkins(const CStringUtf8& content) {
    CClientTableSkinsManager::instance().removeAllButDefault();
    CClientTableBackgroundSkinsManager::instance().removeAllButDefault();
    CClientFeltSkinsManager::instance().removeAllButDefault();
    CClientCardsSkinsManager::instance().removeAllButDefault();
    CClientCardBackSkinsManager::instance().removeAllButDefault();
    auto& env = skinEnvironment();
    for (const char* key : {"SelectedChineseTableSkin", "SelectedTableSkin", "SelectedTableBackgroundSkin",
                            "SelectedFeltSkin", "SelectedCardsSkin", "SelectedCardBackSkin"}) {
        if (env.removeSetting) env.removeSetting(CStringUtf8(key));
    }
    loadAllSkins(content);
}

}  // namespace gui
}  // namespace Poker
