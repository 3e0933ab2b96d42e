#include "clientcore/app/UpdateArchive.h"

#include <zip.h>

#include <memory>
#include <string>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>


namespace Poker {
namespace cc {

namespace detail_archive {

using tvl::base::CStringUtf8;

const char* const kWriteFailed = "Error writing file. Try to free some disk space or re-install the application.";

QString qs(const CStringUtf8& text) {
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

CStringUtf8 utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// libzip's text for an error number of zip_open; "zip-error N" when it has none.
CStringUtf8 openErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    CStringUtf8 text(zip_error_strerror(&error));
    zip_error_fini(&error);
    if (text.empty()) text = CStringUtf8("zip-error ") + CStringUtf8(std::to_string(code).c_str());
    return text;
}

}  // namespace detail_archive

using tvl::base::CStringUtf8;

CArchiveException::CArchiveException(const CStringUtf8& message) : m_message(message) {}

CArchiveException::CArchiveException(const CStringUtf8& path, const CStringUtf8& text)
    : m_message(tvl::base::formatArg(CStringUtf8("%1: %2"), path, text)) {}

CArchiveException::~CArchiveException() = default;

const char* CArchiveException::what() const noexcept { return m_message.c_str(); }

CArchive::CArchive() = default;

CArchive::CArchive(std::int32_t mode, const CStringUtf8& path) : m_mode(mode) { open(path); }

CArchive::~CArchive() { close(); }

void CArchive::open(const CStringUtf8& path) {
    close();
    if (m_mode != kRead) throw CArchiveException(CStringUtf8("Archive mode not implemented for target platform"));
    int code = 0;
    zip_t* opened = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (opened == nullptr) throw CArchiveException(path, detail_archive::openErrorText(code));
    m_zip = opened;
}

void CArchive::close() {
    // Nothing was changed: the archive is let go without writing anything.
    if (m_zip != nullptr) zip_discard(m_zip);
    m_zip = nullptr;
}

std::int32_t CArchive::getFileCount() const {
    if (m_zip == nullptr) return 0;
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    return count < 0 ? 0 : static_cast<std::int32_t>(count);
}

CStringUtf8 CArchive::getFileName(std::int32_t index) const {
    const char* name =
        m_zip == nullptr || index < 0 ? nullptr : zip_get_name(m_zip, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
    if (name == nullptr)
        throw CArchiveException(CStringUtf8(m_zip == nullptr ? "No archive is open" : zip_strerror(m_zip)));
    return CStringUtf8(name);
}

std::uint32_t CArchive::getUnixMode(std::int32_t index) const {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (m_zip == nullptr || index < 0 ||
        zip_file_get_external_attributes(m_zip, static_cast<zip_uint64_t>(index), 0, &system, &attributes) != 0 ||
        system != ZIP_OPSYS_UNIX)
        return 0;
    return attributes >> 16;
}

void CArchive::extractFile(std::int32_t index, const CStringUtf8& destination) {
    const QString target = detail_archive::qs(destination);
    // A folder that cannot be made shows as the file that cannot be opened.
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (m_zip == nullptr || index < 0) throw CArchiveException(destination, CStringUtf8("No archive is open"));
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(
        zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0), zip_fclose);
    if (!entry) throw CArchiveException(destination, CStringUtf8(zip_strerror(m_zip)));
    // Unbuffered: a write the disk does not take shows at once, not at close.
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw CArchiveException(destination, detail_archive::utf8(out.errorString()));
    char buffer[16384];
    for (;;) {
        const zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
        if (n < 0) throw CArchiveException(destination, CStringUtf8(zip_file_strerror(entry.get())));
        if (n == 0) break;
        if (out.write(buffer, n) != n) throw CArchiveException(destination, CStringUtf8(detail_archive::kWriteFailed));
    }
    out.close();
}

void CArchive::zipSingleFile(const CStringUtf8& path) {
    throw CArchiveException(path, CStringUtf8("CArchive::zipSingleFile() not implemented for target platform!"));
}

void CArchive::addFile(const CStringUtf8& path) {
    throw CArchiveException(path, CStringUtf8("CArchive::addFile() not implemented for target platform!"));
}

}  // namespace cc
}  // namespace Poker
