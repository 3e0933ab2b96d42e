#pragma once

// Synthetic skin trees for the skin tests: a temporary content folder, files
// written into it, and the skin environment pointed at it with the player
// settings held in memory.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <string>

#include "common/config/StringBundle.h"
#include "gui/base/guiskinenvironment.h"
#include "tvl/Core/StringUtf8.h"

namespace skintest {

inline tvl::base::CStringUtf8 u8(const QString& text) { return tvl::base::CStringUtf8(text.toUtf8().constData()); }
inline std::string str(const tvl::base::CStringUtf8& text) { return std::string(text.c_str(), text.size()); }

// A PNG picture of one colour, as the bytes of its file.
inline QByteArray pngBytes(int width, int height, QColor colour = Qt::darkGreen) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class CContentTree {
public:
    CContentTree() {
        EXPECT_TRUE(m_dir.isValid());
        m_root = m_dir.path() + "/content/";
        QDir().mkpath(m_root);
        auto& env = Poker::gui::skinEnvironment();
        env.contentFolder = [this] { return u8(m_root); };
        env.readSetting = [this](const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& def) {
            auto it = m_settings.find(str(key));
            return it == m_settings.end() ? def : tvl::base::CStringUtf8(it->second.c_str());
        };
        env.writeSetting = [this](const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& value) {
            m_settings[str(key)] = str(value);
        };
        env.removeSetting = [this](const tvl::base::CStringUtf8& key) { m_settings.erase(str(key)); };
        env.reloadSounds = [this] { ++m_soundReloads; };
    }
    ~CContentTree() {
        Poker::gui::resetSkinEnvironment();
        Poker::CStringsBundle::instance().setVariant(tvl::base::CStringUtf8());
    }
    CContentTree(const CContentTree&) = delete;
    CContentTree& operator=(const CContentTree&) = delete;

    // The content folder, ending with "/".
    tvl::base::CStringUtf8 root() const { return u8(m_root); }
    tvl::base::CStringUtf8 path(const QString& relative) const { return u8(m_root + relative); }

    // Writes the base skin's resource document and loads it through the
    // provider rooted at the base skin.
    template <class TProvider, class TLoader>
    void loadBaseSkin(const QByteArray& xml, TProvider& provider, TLoader& loader) const {
        write("skins/client/base/res.xml", xml);
        provider.setRootPath(path("skins/client/base"));
        loader.loadDocument(path("skins/client/base/res.xml"));
    }

    void write(const QString& relative, const QByteArray& bytes) const {
        const QString full = m_root + relative;
        QDir().mkpath(QFileInfo(full).path());
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    void mkdir(const QString& relative) const { QDir().mkpath(m_root + relative); }

    // A skin folder with a description and a res.xml.
    void writeSkin(const QString& folder, const QByteArray& resXml = "<res/>", const QByteArray& title = "T") const {
        write(folder + "/description.xml", "<skin><title value=\"" + title + "\"/><setup src=\"setup.xml\"/></skin>");
        write(folder + "/res.xml", resXml);
    }

    std::map<std::string, std::string> m_settings;
    int m_soundReloads = 0;

private:
    QTemporaryDir m_dir;
    QString m_root;
};

}  // namespace skintest
