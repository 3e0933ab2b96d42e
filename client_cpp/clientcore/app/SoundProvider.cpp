// Sound providers: the skin's sound files, the player's per-sound settings
// and a pool of media players that is reused while sounds come quickly.

#include "clientcore/app/SoundProvider.h"

#include <QtCore/QUrl>
#include <QtMultimedia/QMediaPlayer>

#include "clientcore/app/LocalData.h"
#include "common/config/GameTypeLists.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinsmanager.h"
#include "tvl/Core/Exception.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace cc {

using tvl::base::CStringUtf8;

namespace detail_sound {

// The process-wide state shared by every provider.
std::int32_t g_masterVolume = 100;
bool g_muted = false;
bool g_separateChineseSkins = false;

const char* const kSoundsGroup = "Sounds";
const char* const kMasterVolumeKey = "Sounds/MasterVolume";
const char* const kSoundSwitchKey = "Sound";

struct CSoundRow {
    const char* selector;
    std::int32_t soundId;
};

// The table sounds in list order. An action sound's id is its action code + 13.
const CSoundRow kTableSounds[] = {
    {"actions/sound[type=smallblind]", 19}, {"actions/sound[type=bigblind]", 20},
    {"actions/sound[type=wait-bb]", 27},    {"actions/sound[type=fold]", 14},
    {"actions/sound[type=check]", 15},      {"actions/sound[type=call]", 16},
    {"actions/sound[type=bet]", 21},        {"actions/sound[type=raise]", 22},
    {"actions/sound[type=show]", 23},       {"actions/sound[type=muck]", 24},
    {"actions/sound[type=hide]", 29},       {"actions/sound[type=ante]", 17},
    {"actions/sound[type=bringin]", 18},    {"actions/sound[type=fold-show]", 30},
    {"actions/sound[type=pass]", 42},       {"sound[type=yourturn]", 8},
    {"sound[type=movecard]", 2},            {"sound[type=movemoney]", 3},
    {"sound[type=away]", 4},                {"sound[type=error]", 1},
    {"sound[type=congratulation]", 5},      {"sound[type=tablewarning1]", 6},
    {"sound[type=tablewarning2]", 7},       {"sound[type=pot-to-player]", 9},
    {"sound[type=change-active]", 10},      {"sound[type=gamechange]", 11},
};

const std::int32_t kActionSoundOffset = 13;

// The Chinese poker variants, whose tables may have skins of their own.
using common::isChineseGameType;

CStringUtf8 customKey(const CStringUtf8& name, const char* field) {
    return CStringUtf8("Sounds/Custom/") + name + CStringUtf8(field);
}

// A player that may take a new sound: finished, or holding media it could not play.
bool isReusable(const QMediaPlayer* player) {
    return (player->state() == QMediaPlayer::StoppedState && player->mediaStatus() == QMediaPlayer::EndOfMedia) ||
           player->mediaStatus() == QMediaPlayer::InvalidMedia;
}

void release(QMediaPlayer* player) {
    if (player->state() != QMediaPlayer::StoppedState) player->stop();
    player->deleteLater();
}

}  // namespace detail_sound

// --- CCustomSound -------------------------------------------------------------

CCustomSound::CCustomSound(std::int32_t soundId, const CStringUtf8& name) : m_soundId(soundId), m_name(name) {
    load();
}

void CCustomSound::load() {
    CSettings settings;
    m_volume = settings.getInt(detail_sound::customKey(m_name, "/volume"), 100);
    m_enabled = settings.getBool(detail_sound::customKey(m_name, "/enabled"), true);
    m_custom = settings.getBool(detail_sound::customKey(m_name, "/custom"), false);
    m_path = settings.getString(detail_sound::customKey(m_name, "/path"), CStringUtf8());
    if (m_custom && m_path.empty()) m_custom = false;
}

void CCustomSound::save() const {
    CSettings settings;
    settings.setInt(detail_sound::customKey(m_name, "/volume"), m_volume);
    settings.setBool(detail_sound::customKey(m_name, "/enabled"), m_enabled);
    settings.setBool(detail_sound::customKey(m_name, "/custom"), m_custom);
    settings.setString(detail_sound::customKey(m_name, "/path"), m_path);
}

// --- CSoundProviderBase ---------------------------------------------------------

CSoundProviderBase::CSoundProviderBase(gui::CResLoader* resLoader) : m_resLoader(resLoader) {}

CSoundProviderBase::~CSoundProviderBase() {
    for (QMediaPlayer* player : m_players) detail_sound::release(player);
}

void CSoundProviderBase::loadSounds() {
    for (const CSoundEntry& entry : m_sounds) {
        const CStringUtf8 path = CStringUtf8("/sounds/") + entry.selector;
        if (!m_resLoader->hasNode(path)) {
            m_missing.push_back(entry.selector);
            continue;
        }
        const tvl::base::xml::CXmlElem node = m_resLoader->getNode(path);
        if (node.isNull() || !node.hasAttribute("sound")) throw tvl::base::xml::EXmlNullNode();
        const CStringUtf8 file = node.attribute("sound").text();
        if (file.empty()) {
            m_soundFiles[entry.soundId] = CStringUtf8();
            continue;
        }
        CStringUtf8 full = m_resLoader->getFullPath(m_resLoader->resolveImageSource(node, true) + file);
        if (!gui::fileExists(full)) full = m_resLoader->getFullPath(m_resLoader->resolveImageSource(node, false) + file);
        m_soundFiles[entry.soundId] = full;
    }
}

void CSoundProviderBase::loadCustomSounds() {
    m_customSounds.clear();
    for (const CSoundEntry& entry : m_sounds) {
        const std::string selector(entry.selector.c_str(), entry.selector.size());
        const std::size_t equals = selector.find('=');
        if (equals == std::string::npos) continue;
        const std::size_t close = selector.find(']', equals + 1);
        const std::string name =
            selector.substr(equals + 1, close == std::string::npos ? std::string::npos : close - equals - 1);
        m_customSounds.emplace_back(entry.soundId, CStringUtf8(name.c_str()));
    }
}

bool CSoundProviderBase::hasSound(std::int32_t soundId) const {
    const auto it = m_soundFiles.find(soundId);
    return it != m_soundFiles.end() && !it->second.empty();
}

bool CSoundProviderBase::isSoundAvailable(const CStringUtf8& text) const {
    const std::string needle(text.c_str(), text.size());
    for (const CStringUtf8& selector : m_missing) {
        if (std::string(selector.c_str(), selector.size()).find(needle) != std::string::npos) return false;
    }
    return true;
}

void CSoundProviderBase::resetToDefaults() {
    CSoundProvider::resetGlobalSettings();
    loadCustomSounds();
}

QMediaPlayer* CSoundProviderBase::pickPlayer() {
    for (QMediaPlayer* player : m_players) {
        if (!detail_sound::isReusable(player)) continue;
        if (player->state() != QMediaPlayer::StoppedState) player->stop();
        return player;
    }
    m_players.push_back(new QMediaPlayer());
    return m_players.back();
}

void CSoundProviderBase::sweepPlayers(const QMediaPlayer* keep) {
    std::vector<QMediaPlayer*> kept;
    for (QMediaPlayer* player : m_players) {
        if (player != keep && detail_sound::isReusable(player)) {
            detail_sound::release(player);
        } else {
            kept.push_back(player);
        }
    }
    m_players.swap(kept);
}

bool CSoundProviderBase::playSound(std::int32_t soundId) {
    if (detail_sound::g_muted || detail_sound::g_masterVolume < 1) return false;
    const auto it = m_soundFiles.find(soundId);
    if (it == m_soundFiles.end()) return false;
    CStringUtf8 path = it->second;
    std::int32_t volume = 100;
    for (const CCustomSound& custom : m_customSounds) {
        if (custom.m_soundId != soundId) continue;
        if (!custom.m_enabled || custom.m_volume <= 0) return false;
        if (custom.m_custom && !custom.m_path.empty()) path = custom.m_path;
        volume = custom.m_volume;
        break;
    }
    if (path.empty() || !gui::fileExists(path)) return false;

    QMediaPlayer* player = pickPlayer();
    player->setMedia(QUrl::fromLocalFile(QString::fromUtf8(path.c_str(), static_cast<int>(path.size()))));
    player->setVolume(static_cast<int>(volume * (detail_sound::g_masterVolume / 100.0)));
    player->play();
    const bool playing = player->state() == QMediaPlayer::PlayingState;
    sweepPlayers(player);
    return playing;
}

// --- CSoundProvider -------------------------------------------------------------

CSoundProvider& CSoundProvider::instance() {
    static CSoundProvider provider;
    return provider;
}

CSoundProvider::CSoundProvider() : CSoundProviderBase(&gui::CClientSkinsManager::instance().m_resLoader) {
    m_sounds.push_back({CStringUtf8("sound[type=error]"), soundError});
    if (m_resLoader->hasDocument() && m_resLoader->hasNode(CStringUtf8("/sounds/sound[type=click]")))
        m_sounds.push_back({CStringUtf8("sound[type=click]"), soundClick});
    loadCustomSounds();
}

void CSoundProvider::loadGlobalSettings() {
    CSettings settings;
    detail_sound::g_masterVolume = settings.getInt(detail_sound::kMasterVolumeKey, 100);
    detail_sound::g_muted = !settings.getBool(detail_sound::kSoundSwitchKey, true);
}

void CSoundProvider::saveMasterVolume() { CSettings().setInt(detail_sound::kMasterVolumeKey, detail_sound::g_masterVolume); }

void CSoundProvider::resetGlobalSettings() {
    detail_sound::g_masterVolume = 100;
    detail_sound::g_muted = false;
    CSettings().remove(detail_sound::kSoundsGroup);
}

void CSoundProvider::setMasterVolume(std::int32_t volume) { detail_sound::g_masterVolume = volume; }
void CSoundProvider::setMuted(bool muted) { detail_sound::g_muted = muted; }
std::int32_t CSoundProvider::masterVolume() { return detail_sound::g_masterVolume; }
bool CSoundProvider::isMuted() { return detail_sound::g_muted; }

// --- CTableSoundProvider ----------------------------------------------------------

namespace detail_sound {

gui::CResLoader* tableSoundsLoader(std::uint32_t tableSkinKey, std::int32_t gameType) {
    gui::CClientTableSkinsManager& registry = g_separateChineseSkins && isChineseGameType(gameType)
                                                  ? gui::CClientTableSkinsManager::chineseInstance()
                                                  : gui::CClientTableSkinsManager::instance();
    gui::CTableSkinsManager* manager = registry.getSkinsManager(tableSkinKey);
    if (manager != nullptr && manager->m_resLoader.hasDocument() &&
        manager->m_resLoader.hasNode(CStringUtf8("/sounds")))
        return &manager->m_resLoader;
    return &gui::CClientSkinsManager::instance().m_resLoader;
}

}  // namespace detail_sound

CTableSoundProvider::CTableSoundProvider(std::uint32_t tableSkinKey, std::int32_t gameType)
    : CSoundProviderBase(detail_sound::tableSoundsLoader(tableSkinKey, gameType)) {
    for (const auto& row : detail_sound::kTableSounds) m_sounds.push_back({CStringUtf8(row.selector), row.soundId});
    loadCustomSounds();
}

bool CTableSoundProvider::playActionSound(std::int32_t action) {
    return playSound(action + detail_sound::kActionSoundOffset);
}

void CTableSoundProvider::setSeparateChineseTableSkins(bool separate) { detail_sound::g_separateChineseSkins = separate; }

}  // namespace cc
}  // namespace Poker
