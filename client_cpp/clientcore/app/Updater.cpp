#include "clientcore/app/Updater.h"

#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <thread>

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/UpdateArchive.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"
#include "common/config/QtHelpers.h"

namespace Poker {
namespace cc {

namespace detail_updater {

tvl::base::logging::CLogger updaterLogger("CC.Updater");

QString qs(const tvl::base::CStringUtf8& text) { return Poker::common::toQString(text); }

tvl::base::CStringUtf8 utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return tvl::base::CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// One leading and one trailing double quote go, each on its own.
QByteArray unquoted(QByteArray text) {
    text = text.trimmed();
    if (text.startsWith('"'))
        text.remove(0, 1);
    if (text.endsWith('"'))
        text.chop(1);
    return text;
}

const char* const kFileSections[] = {"Content", "App", "App-MacOSX"};
const char* const kVersionSections[] = {"Version", "Version-MacOSX"};

// True when a path equals the root or lies below it (both canonical).
bool isWithin(const QString& path, const QString& canonicalRoot) {
    if (path.isEmpty() || canonicalRoot.isEmpty())
        return false;
    QString root = canonicalRoot;
    if (!root.endsWith('/'))
        root += '/';
    return path == canonicalRoot || path.startsWith(root);
}

// Whether the folder of a file, with every link on its way resolved, lies
// inside the root folder. The checked name alone says nothing: a link at any
// step would carry the write elsewhere. Steps not yet there are made as plain
// folders, so the nearest step that exists decides; a link that points
// nowhere is refused.
bool folderStaysInside(const QString& file, const QString& root) {
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    QString folder = QFileInfo(file).absolutePath();
    for (;;) {
        const QFileInfo step(folder);
        if (step.exists())
            return isWithin(step.canonicalFilePath(), canonicalRoot);
        if (step.isSymLink())
            return false;
        const QString up = step.absolutePath();
        if (up == folder)
            return false;
        folder = up;
    }
}

// The permission bits an unpacked file gets from its entry: read, write and
// execute as archived, never set-id or sticky bits.
QFileDevice::Permissions permissionsOf(std::uint32_t mode) {
    QFileDevice::Permissions permissions;
    const struct {
        std::uint32_t bit;
        QFileDevice::Permission permission;
    } bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner}, {S_IWUSR, QFileDevice::WriteOwner}, {S_IXUSR, QFileDevice::ExeOwner},
        {S_IRGRP, QFileDevice::ReadGroup}, {S_IWGRP, QFileDevice::WriteGroup}, {S_IXGRP, QFileDevice::ExeGroup},
        {S_IROTH, QFileDevice::ReadOther}, {S_IWOTH, QFileDevice::WriteOther}, {S_IXOTH, QFileDevice::ExeOther},
    };
    for (const auto& bit : bits)
        if ((mode & bit.bit) != 0)
            permissions |= bit.permission;
    if ((mode & S_IRUSR) != 0)
        permissions |= QFileDevice::ReadUser;
    if ((mode & S_IWUSR) != 0)
        permissions |= QFileDevice::WriteUser;
    if ((mode & S_IXUSR) != 0)
        permissions |= QFileDevice::ExeUser;
    return permissions;
}

}  // namespace detail_updater

bool isConfinedUpdateName(const tvl::base::CStringUtf8& name) {
    const QString text = detail_updater::qs(name);
    if (text.isEmpty() || text.startsWith('/'))
        return false;
    for (const QString& step : text.split('/'))
        if (step == "..")
            return false;
    return true;
}

void readIniSection(QFile& file, const tvl::base::CStringUtf8& section, CUpdateSection& entries) {
    if (!file.seek(0))
        throw tvl::base::EOSError("File seek");
    const QByteArray header = QByteArray("[") + section.c_str() + "]";
    bool inside = false;
    while (!file.atEnd()) {
        QByteArray raw = file.readLine();
        if (raw.isEmpty() && file.error() != QFile::NoError)
            break;
        // A NUL also ends a line; carriage returns are dropped anywhere.
        const int nul = raw.indexOf('\0');
        if (nul >= 0)
            raw.truncate(nul);
        raw.replace('\r', QByteArray());
        const QByteArray line = raw.trimmed();
        if (!inside) {
            inside = line == header;
            continue;
        }
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('['))
            break;
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        QByteArray key = detail_updater::unquoted(line.left(eq));
        if (key.isEmpty())
            continue;
        key.replace('\\', '/');
        const QByteArray value = detail_updater::unquoted(line.mid(eq + 1));
        entries[tvl::base::CStringUtf8(key.constData(), static_cast<std::size_t>(key.size()))] =
            tvl::base::CStringUtf8(value.constData(), static_cast<std::size_t>(value.size()));
    }
}

void readUpdateList(const tvl::base::CStringUtf8& path, CUpdateFileMap& files, CUpdateFileMap& versions) {
    QFile file(detail_updater::qs(path));
    if (!file.open(QIODevice::ReadOnly))
        return;
    try {
        for (const char* name : detail_updater::kVersionSections)
            readIniSection(file, name, versions[name]);
        for (const char* name : detail_updater::kFileSections) {
            CUpdateSection& section = files[name];
            readIniSection(file, name, section);
            for (auto it = section.begin(); it != section.end();) {
                if (isConfinedUpdateName(it->first)) {
                    ++it;
                    continue;
                }
                TVL_LOG_WARN(detail_updater::updaterLogger,
                             tvl::base::CStringUtf8("Update entry outside its folder dropped: ") + it->first);
                it = section.erase(it);
            }
        }
    } catch (const tvl::base::EException&) {
        // What was read so far stands.
    }
}

void writeUpdateList(const tvl::base::CStringUtf8& path, const CUpdateFileMap& files) {
    QFile file(detail_updater::qs(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw tvl::base::EOSError(tvl::base::CStringUtf8("Cannot write ") + path);
    QByteArray text;
    for (const auto& section : files) {
        if (section.second.empty())
            continue;
        text += QByteArray("[") + section.first.c_str() + "]\n";
        for (const auto& entry : section.second)
            text += QByteArray(entry.first.c_str()) + "=" + entry.second.c_str() + "\n";
    }
    if (file.write(text) != text.size() || !file.flush())
        throw tvl::base::EOSError(tvl::base::CStringUtf8("Cannot write ") + path);
}

bool deleteFile(const tvl::base::CStringUtf8& path) {
    return QFile::remove(detail_updater::qs(path));
}

bool replaceFile(const tvl::base::CStringUtf8& temporary, const tvl::base::CStringUtf8& destination) {
    const QString target = detail_updater::qs(destination);
    // Without its new file the installed one stays: nothing here would fetch
    // it again, and the client would start without it.
    if (!QFileInfo::exists(detail_updater::qs(temporary)))
        return false;
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        QFile::remove(target);
    QDir().mkpath(QFileInfo(target).absolutePath());
    return QFile::rename(detail_updater::qs(temporary), target);
}

std::vector<tvl::base::CStringUtf8> unpackArchive(const tvl::base::CStringUtf8& archive,
                                                  const tvl::base::CStringUtf8& suffix) {
    std::vector<tvl::base::CStringUtf8> written;
    QString folder = QFileInfo(detail_updater::qs(archive)).absolutePath();
    if (!folder.endsWith('/'))
        folder += '/';
    const auto fail = [&](const QString& why) {
        TVL_LOG_DEBUG(detail_updater::updaterLogger,
                      tvl::base::CStringUtf8("Error unpacking ") + archive + ": " + detail_updater::utf8(why));
        return std::vector<tvl::base::CStringUtf8>();
    };
    try {
        CArchive reader(CArchive::kRead, archive);
        const std::int32_t count = reader.getFileCount();
        written.reserve(static_cast<std::size_t>(count));
        for (std::int32_t index = 0; index < count; ++index) {
            const tvl::base::CStringUtf8 name = reader.getFileName(index);
            if (!isConfinedUpdateName(name)) {
                TVL_LOG_WARN(detail_updater::updaterLogger,
                             tvl::base::CStringUtf8("Archive entry outside its folder skipped: ") + name);
                continue;
            }
            const std::uint32_t mode = reader.getUnixMode(index);
            // A link in an archive could point anywhere; it is never made.
            if (S_ISLNK(mode)) {
                TVL_LOG_WARN(detail_updater::updaterLogger,
                             tvl::base::CStringUtf8("Archive link entry refused: ") + name);
                continue;
            }
            const QString target = folder + detail_updater::qs(name) + detail_updater::qs(suffix);
            // Folder entries are made as folders, not opened as files.
            if (detail_updater::qs(name).endsWith('/') || S_ISDIR(mode)) {
                if (!detail_updater::folderStaysInside(target + "-", folder)) {
                    TVL_LOG_WARN(detail_updater::updaterLogger,
                                 tvl::base::CStringUtf8("Archive entry behind a link skipped: ") + name);
                    continue;
                }
                if (!QDir().mkpath(target))
                    return fail("cannot create " + target);
                continue;
            }
            if (!detail_updater::folderStaysInside(target, folder)) {
                TVL_LOG_WARN(detail_updater::updaterLogger,
                             tvl::base::CStringUtf8("Archive entry behind a link skipped: ") + name);
                continue;
            }
            if (!QDir().mkpath(QFileInfo(target).absolutePath()))
                return fail("cannot create the folder of " + target);
            if (!detail_updater::folderStaysInside(target, folder))
                return fail("a link leads " + target + " out of its folder");
            // Never write through a link left at the target's place.
            if (QFileInfo(target).isSymLink())
                QFile::remove(target);
            reader.extractFile(index, detail_updater::utf8(target));
            // The modes an archive made on Unix keeps (a program stays
            // executable); an archive without them leaves the defaults.
            if ((mode & 0777) != 0 && !QFile::setPermissions(target, detail_updater::permissionsOf(mode)))
                return fail("cannot set the permissions of " + target);
            written.push_back(detail_updater::utf8(target));
        }
        reader.close();
    } catch (const CArchiveException& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    deleteFile(archive);
    return written;
}

namespace detail_updater {
tvl::base::CStringUtf8 g_applicationFolder;
}  // namespace detail_updater

tvl::base::CStringUtf8 getApplicationFolder() {
    if (!detail_updater::g_applicationFolder.empty())
        return detail_updater::g_applicationFolder;
    return tvl::base::CStringUtf8((QCoreApplication::applicationDirPath() + "/").toUtf8().constData());
}

void setApplicationFolder(const tvl::base::CStringUtf8& folder) {
    detail_updater::g_applicationFolder = folder;
    if (!folder.empty() && !folder.endsWith(tvl::base::CStringUtf8("/")))
        detail_updater::g_applicationFolder = folder + "/";
}

tvl::base::CStringUtf8 getSectionFolder(const tvl::base::CStringUtf8& section) {
    if (section == "Content")
        return getContentFolder();
    // The program's own files on this platform; the other platform's
    // section is never installed here.
    if (section == "App")
        return getApplicationFolder();
    return tvl::base::CStringUtf8();
}

tvl::base::CStringUtf8 getUpdateListPath() {
    return getAppDataFolder() + "update.filelist";
}

bool applyUpdateList(CUpdateFileMap& files, bool forceLoaderIni) {
    if (forceLoaderIni) {
        CUpdateSection& content = files["Content"];
        if (content.find("Loader.ini") == content.end())
            content["Loader.ini"] = tvl::base::CStringUtf8();
    }
    CUpdateFileMap result;
    bool keep = false;
    bool programChanged = false;
    // The installed version list changes last, and only when everything else
    // went in: a list that names versions not installed would keep them from
    // being fetched again.
    bool loaderIniPending = false;
    tvl::base::CStringUtf8 loaderIniVersion;
    for (const auto& section : files) {
        const tvl::base::CStringUtf8 folder = getSectionFolder(section.first);
        for (const auto& entry : section.second) {
            if (section.first == "Content" && entry.first == "Loader.ini") {
                loaderIniPending = true;
                loaderIniVersion = entry.second;
                continue;
            }
            if (folder.empty()) {
                TVL_LOG_WARN(detail_updater::updaterLogger,
                             tvl::base::CStringUtf8("Not installed by the client: ") + section.first + "/" + entry.first);
                continue;
            }
            if (!isConfinedUpdateName(entry.first))
                continue;
            const tvl::base::CStringUtf8 destination = folder + entry.first;
            if (!detail_updater::folderStaysInside(detail_updater::qs(destination), detail_updater::qs(folder))) {
                TVL_LOG_WARN(detail_updater::updaterLogger,
                             tvl::base::CStringUtf8("Not installed, a link leads out of the content folder: ") +
                                 section.first + "/" + entry.first);
                continue;
            }
            const bool programFile = section.first == "App";
            if (programFile) {
                // The new file keeps the installed one's mode: the program stays executable.
                const QString installed = detail_updater::qs(destination);
                const QString temporary = detail_updater::qs(destination + ".tmp");
                if (QFileInfo(installed).isFile() && QFileInfo(temporary).isFile())
                    QFile::setPermissions(temporary, QFile::permissions(installed));
            }
            if (!replaceFile(destination + ".tmp", destination)) {
                result[section.first][entry.first] = entry.second;
                continue;
            }
            programChanged = programChanged || programFile;
            const QString suffix = QFileInfo(detail_updater::qs(destination)).suffix().toLower();
            if (suffix == "zip") {
                if (unpackArchive(destination, tvl::base::CStringUtf8()).empty()) {
                    result[section.first][entry.first] = entry.second;
                    keep = true;
                }
            } else if (suffix == "apk") {
                result[section.first][entry.first] = entry.second;
                keep = true;
            }
        }
    }
    if (loaderIniPending) {
        const tvl::base::CStringUtf8 folder = getContentFolder();
        if (!result.empty() || !replaceFile(folder + "Loader.ini.tmp", folder + "Loader.ini"))
            result["Content"]["Loader.ini"] = loaderIniVersion;
    }
    if (!result.empty()) {
        if (!keep)
            writeUpdateList(getUpdateListPath(), result);
        files = result;
        return programChanged;
    }
    deleteFile(getUpdateListPath());
    files.clear();
    return programChanged;
}

void finishPendingUpdate() {
    CUpdateFileMap files;
    CUpdateFileMap versions;
    readUpdateList(getUpdateListPath(), files, versions);
    if (!files.empty()) {
        TVL_LOG_INFO(detail_updater::updaterLogger, "Finishing the pending update");
        // A client that has just relaunched this one must have ended first.
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    applyUpdateList(files, false);
}

}  // namespace cc
}  // namespace Poker
