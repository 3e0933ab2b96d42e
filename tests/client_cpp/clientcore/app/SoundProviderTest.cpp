// Sound providers against a skin on disk, played through Qt Multimedia with a
// null audio sink: which file each sound resolves to, when a sound plays, the
// player's per-sound settings and the reuse of the player pool.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtMultimedia/QMediaPlayer>

#include "AppTestSupport.h"
#include "clientcore/app/SoundProvider.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "tvl/Core/Exception.h"

namespace soundprovidertest {

using Poker::cc::CCustomSound;
using Poker::cc::CSoundProvider;
using Poker::cc::CTableSoundProvider;
using tvl::base::CStringUtf8;

const std::uint32_t kTableKey = 9101;

CStringUtf8 u8(const QString& text) { return CStringUtf8(text.toUtf8().constData()); }

// A short PCM WAV file of silence.
QByteArray wavBytes(int milliseconds) {
    const quint32 rate = 8000;
    const quint32 dataSize = rate * 2 * static_cast<quint32>(milliseconds) / 1000;
    QByteArray bytes;
    auto put32 = [&bytes](quint32 v) { for (int i = 0; i < 4; ++i) bytes.append(static_cast<char>((v >> (8 * i)) & 0xff)); };
    auto put16 = [&bytes](quint16 v) { bytes.append(static_cast<char>(v & 0xff)); bytes.append(static_cast<char>(v >> 8)); };
    bytes.append("RIFF");
    put32(36 + dataSize);
    bytes.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    bytes.append("data");
    put32(dataSize);
    bytes.append(QByteArray(static_cast<int>(dataSize), '\0'));
    return bytes;
}

// A content folder with a client skin and a table skin that both have sounds;
// the skin hooks point at it while the fixture lives.
class SoundProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The null audio sink: sounds play to the end without a sound device.
        qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
        apptest::app();
        m_savedEnv = Poker::gui::skinEnvironment();
        m_root = m_dir.path() + "/content/";
        Poker::gui::skinEnvironment().contentFolder = [this] { return u8(m_root); };
        QSettings().remove("Sounds");
        QSettings().remove("Sound");
        CSoundProvider::resetGlobalSettings();
        const QByteArray sounds =
            "<sounds><rpath src=\"sounds/\" src-override=\"sounds_hd/\"/>"
            "<sound type=\"error\" sound=\"error.wav\"/>"
            "<sound type=\"click\" sound=\"\"/>"
            "<sound type=\"yourturn\" sound=\"gone.wav\"/>"
            "<actions><sound type=\"fold\" sound=\"fold.wav\"/><sound type=\"call\" sound=\"call.wav\"/></actions>"
            "</sounds>";
        writeSkin("skins/table/base", "<res>" + sounds + "</res>");
        writeSkin("skins/client/base", "<res>" + sounds + "</res>");
        write("skins/table/base/sounds_hd/error.wav", wavBytes(200));
        write("skins/table/base/sounds/error.wav", wavBytes(200));
        write("skins/table/base/sounds/fold.wav", wavBytes(200));
        write("skins/table/base/sounds/call.wav", wavBytes(200));
        write("custom/mine.wav", wavBytes(200));
        Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), kTableKey,
                                     u8(m_root + "skins/table/base"));
    }
    void TearDown() override {
        Poker::gui::CClientTableSkinsManager::instance().removeSkinsManager(kTableKey);
        CSoundProvider::resetGlobalSettings();
        Poker::gui::skinEnvironment() = m_savedEnv;
    }
    void write(const QString& relative, const QByteArray& bytes) const {
        const QString full = m_root + relative;
        QDir().mkpath(QFileInfo(full).path());
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void writeSkin(const QString& folder, const QByteArray& res) const {
        write(folder + "/description.xml", "<skin><title value=\"T\"/></skin>");
        write(folder + "/res.xml", res);
    }
    std::unique_ptr<CTableSoundProvider> loadedTable() const {
        auto provider = std::make_unique<CTableSoundProvider>(kTableKey, 1);
        provider->loadSounds();
        return provider;
    }
    static std::string text(const CStringUtf8& s) { return std::string(s.c_str(), s.size()); }

    QTemporaryDir m_dir;
    QString m_root;
    Poker::gui::CSkinEnvironment m_savedEnv;
};

TEST_F(SoundProviderTest, SkinFilesResolveWithTheOverrideFirstAndUndefinedSoundsAreListed) {
    auto provider = loadedTable();
    ASSERT_EQ(provider->m_sounds.size(), 26u);
    ASSERT_EQ(provider->m_customSounds.size(), 26u);
    EXPECT_EQ(text(provider->m_customSounds[2].m_name), "wait-bb");
    EXPECT_EQ(text(provider->m_soundFiles.at(1)), text(u8(m_root + "skins/table/base/sounds_hd/error.wav")));
    EXPECT_EQ(text(provider->m_soundFiles.at(14)), text(u8(m_root + "skins/table/base/sounds/fold.wav")))
        << "no override file: the plain folder";
    EXPECT_TRUE(provider->hasSound(14));
    EXPECT_TRUE(provider->hasSound(8)) << "a defined sound keeps its path even when the file is gone";
    EXPECT_FALSE(provider->hasSound(19)) << "not defined by the skin";
    EXPECT_FALSE(provider->isSoundAvailable("bigblind"));
    EXPECT_TRUE(provider->isSoundAvailable("call"));
    EXPECT_FALSE(provider->isSoundAvailable("fold")) << "the text is matched inside \"fold-show\", which is missing";
    EXPECT_EQ(provider->m_missing.size(), 26u - 4u);
    // A second load appends the undefined selectors again and keeps the paths.
    provider->loadSounds();
    EXPECT_EQ(provider->m_missing.size(), 2 * (26u - 4u));

    CSoundProvider& client = CSoundProvider::instance();
    EXPECT_TRUE(client.m_sounds.empty() || client.m_sounds.front().soundId == CSoundProvider::soundError);
}

TEST_F(SoundProviderTest, PlayedSoundsReachThePlayingStateAndThePoolIsReused) {
    auto provider = loadedTable();
    EXPECT_TRUE(provider->playActionSound(1)) << "fold is action 1, sound 14";
    ASSERT_EQ(provider->m_players.size(), 1u);
    EXPECT_EQ(provider->m_players[0]->state(), QMediaPlayer::PlayingState);
    EXPECT_EQ(provider->m_players[0]->volume(), 100);
    EXPECT_TRUE(provider->playSound(16)) << "a second sound while the first still runs";
    EXPECT_EQ(provider->m_players.size(), 2u);
    QMediaPlayer* first = provider->m_players[0];
    ASSERT_TRUE(apptest::waitFor([&] {
        for (QMediaPlayer* p : provider->m_players)
            if (p->mediaStatus() != QMediaPlayer::EndOfMedia || p->state() != QMediaPlayer::StoppedState) return false;
        return true;
    }));
    EXPECT_TRUE(provider->playSound(1));
    ASSERT_EQ(provider->m_players.size(), 1u) << "the finished player is reused, the other released";
    EXPECT_EQ(provider->m_players[0], first);

    EXPECT_FALSE(provider->playActionSound(100)) << "no such sound";
    EXPECT_FALSE(provider->playSound(8)) << "its file is missing";
    EXPECT_FALSE(provider->playSound(12)) << "not a table sound";
}

TEST_F(SoundProviderTest, MuteMasterVolumeAndPerSoundSettingsDecideWhetherAndHowLoudASoundPlays) {
    auto provider = loadedTable();
    CSoundProvider::setMuted(true);
    EXPECT_FALSE(provider->playSound(14));
    CSoundProvider::setMuted(false);
    CSoundProvider::setMasterVolume(0);
    EXPECT_FALSE(provider->playSound(14));
    EXPECT_TRUE(provider->m_players.empty()) << "nothing is created for a silenced sound";

    CSoundProvider::setMasterVolume(50);
    CCustomSound fold(14, "fold");
    fold.m_volume = 75;
    fold.save();
    CCustomSound call(16, "call");
    call.m_enabled = false;
    call.save();
    CCustomSound error(1, "error");
    error.m_volume = 0;
    error.save();
    QSettings().setValue("Sounds/Custom/bigblind/custom", true);  // custom without a path
    provider->loadCustomSounds();
    EXPECT_FALSE(provider->playSound(16)) << "disabled";
    EXPECT_FALSE(provider->playSound(1)) << "volume 0";
    EXPECT_FALSE(CCustomSound(20, "bigblind").m_custom) << "custom without a path reads back as not custom";
    ASSERT_TRUE(provider->playSound(14));
    EXPECT_EQ(provider->m_players.back()->volume(), 37) << "75 at master 50";

    // A custom file replaces the skin's.
    fold.m_custom = true;
    fold.m_path = u8(m_root + "custom/mine.wav");
    fold.save();
    provider->loadCustomSounds();
    CSoundProvider::setMasterVolume(100);
    ASSERT_TRUE(provider->playSound(14));
    EXPECT_EQ(provider->m_players.back()->media().request().url().toLocalFile(), m_root + "custom/mine.wav");
}

TEST_F(SoundProviderTest, GlobalSettingsLoadAndResetLeavesTheSoundSwitchAlone) {
    QSettings().setValue("Sound", false);
    QSettings().setValue("Sounds/MasterVolume", 40);
    CSoundProvider::loadGlobalSettings();
    EXPECT_TRUE(CSoundProvider::isMuted());
    EXPECT_EQ(CSoundProvider::masterVolume(), 40);
    CSoundProvider::setMasterVolume(65);
    CSoundProvider::saveMasterVolume();
    EXPECT_EQ(QSettings().value("Sounds/MasterVolume").toInt(), 65);

    auto provider = loadedTable();
    provider->m_customSounds[3].m_enabled = false;
    provider->m_customSounds[3].m_volume = 10;
    provider->m_customSounds[3].save();
    provider->resetToDefaults();
    EXPECT_FALSE(CSoundProvider::isMuted());
    EXPECT_EQ(CSoundProvider::masterVolume(), 100);
    QSettings settings;
    EXPECT_FALSE(settings.contains("Sounds/MasterVolume"));
    EXPECT_TRUE(settings.childGroups().indexOf("Sounds") < 0);
    EXPECT_TRUE(settings.contains("Sound"));
    for (const CCustomSound& custom : provider->m_customSounds) {
        EXPECT_EQ(custom.m_volume, 100);
        EXPECT_TRUE(custom.m_enabled);
        EXPECT_FALSE(custom.m_custom);
    }
}

TEST_F(SoundProviderTest, ASoundElementWithoutItsFileNameRaisesTheNullNodeError) {
    writeSkin("skins/table/broken", "<res><sounds><sound type=\"error\"/></sounds></res>");
    Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), kTableKey,
                                 u8(m_root + "skins/table/broken"));
    CTableSoundProvider provider(kTableKey, 1);
    try {
        provider.loadSounds();
        FAIL() << "no error";
    } catch (const tvl::base::xml::EXmlNullNode& error) {
        EXPECT_STREQ(error.what(), "Access to Null Xml Node");
    }
}

}  // namespace soundprovidertest
