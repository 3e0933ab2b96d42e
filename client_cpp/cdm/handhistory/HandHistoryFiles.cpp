#include "cdm/handhistory/HandHistoryFiles.h"

#include <cstdio>
#include <string>

#include <QtCore/QDebug>

#include "common/datetime/DateTime.h"
#include "tvl/Core/Exception.h"
#include "tvl/Files/File.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_hh_files {

bool isUnsafeFileChar(char c) {
    switch (c) {
    case '\\': case '/': case ':': case '*': case '?': case '\'': case '"': case '<': case '>': case '|': return true;
    default: return false;
    }
}

}  // namespace detail_hh_files

CStringUtf8 fileSafeName(const CStringUtf8& name) {
    std::string text(name.c_str(), name.size());
    for (char& c : text)
        if (detail_hh_files::isUnsafeFileChar(c)) c = '_';
    return CStringUtf8(text.data(), text.size());
}

CStringUtf8 handHistoryPlayerFolder(const CStringUtf8& root, const CStringUtf8& login) {
    if (root.empty()) return CStringUtf8();
    std::string component(login.c_str(), login.size());
    for (char& c : component) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || detail_hh_files::isUnsafeFileChar(c)) c = '_';
    }
    if (component.empty() || component == "." || component == "..") component = "_";
    CStringUtf8 folder(root);
    if (!folder.endsWith("/")) folder += "/";
    folder += CStringUtf8(component.data(), component.size());
    folder += "/";
    return folder;
}

void appendHandHistoryLines(const CStringUtf8& folder, const CStringUtf8& fileName,
                            const std::vector<CStringUtf8>& lines, bool separate) {
    // Checked again after creating: a plain file of that name passes for a
    // made folder with createDirectories.
    if (!tvl::base::isDirectory(folder) && (!tvl::base::createDirectories(folder) || !tvl::base::isDirectory(folder)))
        throw tvl::base::EOSError("Cannot create path: " + folder);
    CStringUtf8 path(folder);
    if (!path.endsWith("/")) path += "/";
    path += fileName;
    tvl::base::CFile file(path, tvl::base::CFile::eAppend | tvl::base::CFile::eText);
    file.seek(0, SEEK_END);
    std::string text;
    if (file.tell() == 0)
        text = "\xEF\xBB\xBF";
    else if (separate)
        text = "\n\n";
    for (const CStringUtf8& line : lines) {
        text.append(line.c_str(), line.size());
        text += '\n';
    }
    file.write(text.data(), text.size());
    file.close();
}

void removeOldHandHistories(const CStringUtf8& folder, std::int32_t days) {
    if (days < 0) return;
    const CStringUtf8 now = Poker::utcNowAsString();
    std::vector<CStringUtf8> old;
    for (tvl::base::CDirectoryIterator it(folder); !it.atEnd(); ++it) {
        const std::string name(it->c_str(), it->size());
        if (name.size() < 6 || name.compare(0, 2, "HH") != 0 || name.compare(name.size() - 4, 4, ".txt") != 0)
            continue;
        const std::size_t blank = name.find(' ');
        if (blank != 10) continue;
        const std::string date = name.substr(2, 4) + "-" + name.substr(6, 2) + "-" + name.substr(8, 2) + " 00:00:00";
        try {
            const std::int64_t seconds = Poker::timeDiff(now, CStringUtf8(date.c_str()));
            if (seconds / 86400 > days) old.push_back(*it);
        } catch (const tvl::base::EException& e) {
            qDebug() << e.what();
        }
    }
    for (const CStringUtf8& name : old) {
        CStringUtf8 path(folder);
        if (!path.endsWith("/")) path += "/";
        path += name;
        std::remove(path.c_str());
    }
}

}  // namespace cdm
}  // namespace Poker
