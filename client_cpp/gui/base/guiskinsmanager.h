#pragma once

// Skin folders and skins managers. A skin is a folder skins/<kind>/<name>/ of
// the content folder with res.xml, strings.txt, description.xml, preview.png
// and logo.png; the default skin of every kind is the folder "base".
// CSkinsHolder lists the installed skins of one kind; CSkinsManagerBase holds
// one loaded skin (its loader and its text table, whose identities never
// change). The seven kinds, their lists, the two client managers and the
// registries of the table kinds (managers by table id, 0 the default) follow.
// GUI thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "common/config/StringBundle.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {

class CSkinsHolder {
public:
    CSkinsHolder(const tvl::base::CStringUtf8& skinsFolder, const tvl::base::CStringUtf8& defaultSkin);

    // Whether the path lies inside the content folder ("/" appended first).
    static bool IsPartOfSkin(const tvl::base::CStringUtf8& path, const tvl::base::CStringUtf8& contentPath);

    // Rebuilds the list from the kind folder below the content folder, the
    // default skin first, the others in byte order of their paths. A folder
    // whose description.xml is broken is logged and left out.
    void scanSkins(const tvl::base::CStringUtf8& contentPath);
    void rescanSkins();
    // Reads the folder's description.xml and appends its entry; raises the
    // XML errors of a broken description. A folder without one is skipped.
    void addSkinFolder(const tvl::base::CStringUtf8& folderPath);
    // Index of the entry whose path equals `path` (ASCII case ignored); -1 when none.
    std::uint32_t indexOfSkin(const tvl::base::CStringUtf8& path) const;
    tvl::base::CStringUtf8 getSkinsFolderPath() const;
    tvl::base::CStringUtf8 getDefaultSkinPath() const;
    bool isInSkinsFolder(const tvl::base::CStringUtf8& path) const;

    std::vector<CSkinFolderInfo> m_skins;
    tvl::base::CStringUtf8 m_contentPath;
    tvl::base::CStringUtf8 m_skinsFolder;
    tvl::base::CStringUtf8 m_defaultSkin;
};

class CSkinsManagerBase {
public:
    CSkinsManagerBase(const tvl::base::CStringUtf8& settingsKey, const tvl::base::CStringUtf8& resFileName);
    virtual ~CSkinsManagerBase();
    CSkinsManagerBase(const CSkinsManagerBase&) = delete;
    CSkinsManagerBase& operator=(const CSkinsManagerBase&) = delete;

    // Loads the skin in the folder whole or not at all: a res.xml that cannot
    // be read leaves the previous skin (folder, texts, layout) in place and
    // raises its XML error. A folder outside the content folder is refused
    // with tvl::base::EInvalidArgument.
    virtual void SetSkinPath(const tvl::base::CStringUtf8& skinFolder);
    // Stores the loaded skin's folder, relative to the content folder, in the settings.
    virtual void SaveSkinPath(const tvl::base::CStringUtf8& contentPath);
    // Loads the skin that the settings name, or `defaultPath`. A stored path
    // that lies outside the content folder is refused (logged) and the
    // default is loaded.
    virtual void LoadSkinPath(const tvl::base::CStringUtf8& contentPath, const tvl::base::CStringUtf8& defaultPath);

    tvl::base::CStringUtf8 getSkinRootPath() const { return m_dataProvider.getRootPath(); }
    tvl::base::CStringUtf8 getStringsFilePath() const;
    tvl::base::CStringUtf8 getResFilePath() const;

    CNLSTagProvider m_nlsTagProvider;
    CResFSDataProviderWithNLS m_dataProvider;
    CResLoader m_resLoader;
    CStringsBundle m_textTable;
    tvl::base::CStringUtf8 m_settingsKey;
    tvl::base::CStringUtf8 m_resFileName;
};

class CClientSkinsManagerBase : public CSkinsManagerBase {
public:
    CClientSkinsManagerBase();
};

class CClientSkinsManager : public CClientSkinsManagerBase {
public:
    static CClientSkinsManager& instance();
    // The base load, then the sounds of the new client skin.
    void SetSkinPath(const tvl::base::CStringUtf8& skinFolder) override;
};

class CLoaderSkinsManager : public CClientSkinsManagerBase {
public:
    static CLoaderSkinsManager& instance();
};

class CClientBackgroundSkinsManager : public CSkinsManagerBase {
public:
    CClientBackgroundSkinsManager();
    static CClientBackgroundSkinsManager& instance();
    // Never raises: a failed load only clears m_isLoaded.
    void SetSkinPath(const tvl::base::CStringUtf8& skinFolder) override;
    bool m_isLoaded = false;
};

class CTableSkinsManager : public CSkinsManagerBase {
public:
    CTableSkinsManager(std::uint32_t tableId, bool chinese);
    std::uint32_t m_tableId;
};

class CTableBackgroundSkinsManager : public CSkinsManagerBase {
public:
    CTableBackgroundSkinsManager();
};
class CFeltSkinsManager : public CSkinsManagerBase {
public:
    CFeltSkinsManager();
};
class CCardsSkinsManager : public CSkinsManagerBase {
public:
    CCardsSkinsManager();
};
class CCardBackSkinsManager : public CSkinsManagerBase {
public:
    CCardBackSkinsManager();
};

// The managers of one table kind by table id; id 0 is the kind's default.
template <class TManager>
class CSkinsManagersRegistry {
public:
    explicit CSkinsManagersRegistry(std::int32_t chinese = 0) : m_chinese(chinese) {}
    virtual ~CSkinsManagersRegistry() = default;
    CSkinsManagersRegistry(const CSkinsManagersRegistry&) = delete;
    CSkinsManagersRegistry& operator=(const CSkinsManagersRegistry&) = delete;

    // The table's own manager, else the default one, else null.
    TManager* getSkinsManager(std::uint32_t tableId) const {
        auto it = m_managers.find(tableId);
        if (it == m_managers.end()) it = m_managers.find(0);
        return it == m_managers.end() ? nullptr : it->second.get();
    }
    std::vector<TManager*> getSkinsManagers() const {
        std::vector<TManager*> out;
        for (const auto& entry : m_managers) out.push_back(entry.second.get());
        return out;
    }
    void addSkinsManager(std::uint32_t tableId) {
        if (m_managers.count(tableId) != 0) return;
        if constexpr (std::is_constructible<TManager, std::uint32_t, bool>::value) {
            m_managers[tableId] = std::make_unique<TManager>(tableId, m_chinese != 0);
        } else {
            m_managers[tableId] = std::make_unique<TManager>();
        }
    }
    void removeSkinsManager(std::uint32_t tableId) { m_managers.erase(tableId); }
    void removeAllButDefault() {
        for (auto it = m_managers.begin(); it != m_managers.end();) {
            it = it->first == 0 ? std::next(it) : m_managers.erase(it);
        }
    }
    void loadSkinAll(const tvl::base::CStringUtf8& skinFolder) {
        for (auto& entry : m_managers) entry.second->SetSkinPath(skinFolder);
    }
    void setVariantAll(const tvl::base::CStringUtf8& variant) {
        for (auto& entry : m_managers) entry.second->m_textTable.setVariant(variant);
    }

private:
    std::map<std::uint32_t, std::unique_ptr<TManager>> m_managers;
    std::int32_t m_chinese;
};

class CClientTableSkinsManager : public CSkinsManagersRegistry<CTableSkinsManager> {
public:
    using CSkinsManagersRegistry::CSkinsManagersRegistry;
    static CClientTableSkinsManager& instance();
    static CClientTableSkinsManager& chineseInstance();
};
class CClientTableBackgroundSkinsManager : public CSkinsManagersRegistry<CTableBackgroundSkinsManager> {
public:
    static CClientTableBackgroundSkinsManager& instance();
};
class CClientFeltSkinsManager : public CSkinsManagersRegistry<CFeltSkinsManager> {
public:
    static CClientFeltSkinsManager& instance();
};
class CClientCardsSkinsManager : public CSkinsManagersRegistry<CCardsSkinsManager> {
public:
    static CClientCardsSkinsManager& instance();
};
class CClientCardBackSkinsManager : public CSkinsManagersRegistry<CCardBackSkinsManager> {
public:
    static CClientCardBackSkinsManager& instance();
};

// The lists of installed skins of every kind.
#define GUI_SKIN_KIND(folder, accessor, key) CSkinsHolder& accessor();
#include "gui/base/guiskinkinds.def"
#undef GUI_SKIN_KIND

// Applying a chosen skin folder from the options. To one table: the table
// gets a manager of its own (with the bundle's variant) unless it has one, and
// that manager loads the folder; nothing is stored. To all tables: every
// manager of the kind loads it and the default manager stores the choice.
template <class TRegistry>
void applySkinToTable(TRegistry& registry, std::uint32_t tableId, const tvl::base::CStringUtf8& skinFolder) {
    if (registry.getSkinsManager(tableId) == registry.getSkinsManager(0)) {
        registry.addSkinsManager(tableId);
        registry.getSkinsManager(tableId)->m_textTable.setVariant(CStringsBundle::instance().getVariant());
    }
    registry.getSkinsManager(tableId)->SetSkinPath(skinFolder);
}

template <class TRegistry>
void applySkinToAllTables(TRegistry& registry, const tvl::base::CStringUtf8& skinFolder,
                          const tvl::base::CStringUtf8& contentFolder) {
    registry.loadSkinAll(skinFolder);
    if (auto* manager = registry.getSkinsManager(0)) manager->SaveSkinPath(contentFolder);
}

// The start-up sequence: scans every kind, loads the chosen (or default)
// client and client-background skins, creates and loads the default manager
// of every table kind, and gives every text table the global bundle's variant.
void loadAllSkins(const tvl::base::CStringUtf8& contentFolder);
// The reset of the options: drops every per-table manager and the stored
// table-kind choices, then runs the start-up sequence again.
void resetTableSkins(const tvl::base::CStringUtf8& contentFolder);

}  // namespace gui
}  // namespace Poker
