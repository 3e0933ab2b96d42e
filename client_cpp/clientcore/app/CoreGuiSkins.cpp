// The skins at start-up: the hooks through which the skins reach the core
// (content folder, player settings, sounds, avatars, idiom) and the loading
// of every skin kind from the content folder.

#include <QtCore/QFileInfo>

#include "clientcore/app/AppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/SoundProvider.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/base/guiviewstacktexts.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

namespace detail_coreguiskins {

tvl::base::logging::CLogger skinsLogger_instance("CC.Skins");

tvl::base::logging::CLogger& skinsLogger() {
    return skinsLogger_instance;
}

gui::ELayoutIdiom layoutIdiom(int idiom) {
    switch (idiom) {
        case 2:
            return gui::ELayoutIdiom::tablet;
        case 3:
            return gui::ELayoutIdiom::phone;
        default:
            return gui::ELayoutIdiom::desktop;
    }
}

}  // namespace detail_coreguiskins

void CAppManager::installSkinEnvironment() {
    gui::CSkinEnvironment& env = gui::skinEnvironment();
    env.contentFolder = [] { return getContentFolder(); };
    env.readSetting = [](const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& def) {
        CSettings settings;
        return settings.contains(key) ? settings.getString(key, def) : def;
    };
    env.writeSetting = [](const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& value) {
        CSettings().setString(key, value);
    };
    env.removeSetting = [](const tvl::base::CStringUtf8& key) { CSettings().remove(key); };
    CSoundProvider::loadGlobalSettings();
    env.reloadSounds = [] {
        // A skin whose sound element lacks its file name keeps the sounds
        // resolved before it; the skin itself stays loaded.
        try {
            CSoundProvider::instance().loadSounds();
        } catch (const tvl::base::xml::EXmlException& error) {
            TVL_LOG_WARN(detail_coreguiskins::skinsLogger(), tvl::base::CStringUtf8("Sounds of the client skin: ") + error.what());
        }
        if (auto* manager = dynamic_cast<CAppManager*>(g_appManager))
            manager->reloadSounds();
    };
    env.avatarCacheFolder = [] { return g_appManager ? g_appManager->avatarFolder() : tvl::base::CStringUtf8(); };
    env.idiom = detail_coreguiskins::layoutIdiom(uiIdiom());
    // View stacks take their titles and button captions from the skins' texts.
    gui::installViewStackTexts();
}

void CAppManager::loadSkins() {
    installSkinEnvironment();
    const tvl::base::CStringUtf8 content = getContentFolder();
    // An installation without a client skin still starts: its windows are
    // laid out without one. A skin that is there but broken stops the start.
    if (!QFileInfo(QString::fromUtf8((content + "skins/client/base/res.xml").c_str())).isFile()) {
        TVL_LOG_WARN(detail_coreguiskins::skinsLogger(),
                     tvl::base::CStringUtf8("No client skin in ") + content + "skins/, the windows have no skin");
        m_skinsLoaded = false;
        return;
    }
    gui::loadAllSkins(content);
    m_skinsLoaded = true;
    TVL_LOG_INFO(detail_coreguiskins::skinsLogger(),
                 tvl::base::CStringUtf8("Skins loaded from ") + gui::CClientSkinsManager::instance().getSkinRootPath());
}

}  // namespace cc
}  // namespace Poker
