#include "gui/base/guiskinenvironment.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <vector>

using tvl::base::CStringUtf8;

namespace Poker {
namespace gui {

namespace detail_skinenv {

CStringUtf8 defaultContentFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!folder.endsWith('/')) folder += '/';
    folder += QStringLiteral("content/");
    return CStringUtf8(folder.toUtf8().constData());
}

void installDefaults(CSkinEnvironment& env) {
    env.contentFolder = defaultContentFolder;
    env.readSetting = [](const CStringUtf8& key, const CStringUtf8& def) {
        QSettings settings;
        const QString qkey = QString::fromUtf8(key.c_str());
        if (!settings.contains(qkey)) return def;
        return CStringUtf8(settings.value(qkey).toString().toUtf8().constData());
    };
    env.writeSetting = [](const CStringUtf8& key, const CStringUtf8& value) {
        QSettings settings;
        settings.setValue(QString::fromUtf8(key.c_str()), QString::fromUtf8(value.c_str()));
    };
    env.removeSetting = [](const CStringUtf8& key) {
        QSettings settings;
        settings.remove(QString::fromUtf8(key.c_str()));
    };
    env.reloadSounds = [] {};
    env.avatarCacheFolder = [] { return CStringUtf8(); };
    env.idiom = ELayoutIdiom::desktop;
}

}  // namespace detail_skinenv

CSkinEnvironment& skinEnvironment() {
    static CSkinEnvironment env = [] {
        CSkinEnvironment e;
        detail_skinenv::installDefaults(e);
        return e;
    }();
    return env;
}

void resetSkinEnvironment() { detail_skinenv::installDefaults(skinEnvironment()); }

CStringUtf8 contentFolder() {
    const auto& env = skinEnvironment();
    return env.contentFolder ? env.contentFolder() : CStringUtf8();
}

bool isXPhone() { return skinEnvironment().idiom == ELayoutIdiom::phone; }
bool isTabletIdiom() { return skinEnvironment().idiom == ELayoutIdiom::tablet; }
bool isDesktopIdiom() { return skinEnvironment().idiom == ELayoutIdiom::desktop; }

CStringUtf8 normalizePath(const CStringUtf8& path) {
    std::string text(path.c_str(), path.size());
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    const bool absolute = !text.empty() && text[0] == '/';
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t slash = text.find('/', start);
        if (slash == std::string::npos) slash = text.size();
        std::string step = text.substr(start, slash - start);
        start = slash + 1;
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            if (!steps.empty() && steps.back() != "..") {
                steps.pop_back();
            } else if (!absolute) {
                steps.push_back(step);
            }
            continue;
        }
        steps.push_back(step);
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) out += '/';
        out += steps[i];
    }
    return CStringUtf8(out.c_str(), out.size());
}

bool isPathInsideFolder(const CStringUtf8& path, const CStringUtf8& folder) {
    if (folder.empty()) return false;
    const CStringUtf8 normFolder = normalizePath(folder);
    const CStringUtf8 normPath = normalizePath(path);
    if (normPath.startsWith(CStringUtf8("..")) && (normPath.size() == 2 || normPath.c_str()[2] == '/')) return false;
    if (normFolder.empty()) {
        // The working folder itself: any relative path that does not climb out.
        return !normPath.startsWith(CStringUtf8("/"));
    }
    if (normPath == normFolder) return true;
    const CStringUtf8 prefix = normFolder.endsWith(CStringUtf8("/")) ? normFolder : normFolder + "/";
    return normPath.startsWith(prefix);
}

}  // namespace gui
}  // namespace Poker
