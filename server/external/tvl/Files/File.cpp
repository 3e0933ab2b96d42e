#include "tvl/Files/File.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tvl/Config/ConfigLogger.h"
#include "tvl/Core/Crc32.h"

namespace tvl {
namespace base {

namespace {

CStringUtf8 openErrorText(const CStringUtf8& path) {
    CStringUtf8 text("Open file '");
    text += path;
    text += "'";
    return text;
}

// Using a file after close() is a caller's error, not a crash.
void checkOpen(std::FILE* stream) {
    if (stream == nullptr) throw ELogicError("CFile: the file is closed");
}

}  // namespace

// --- CFile ----------------------------------------------------------------

const char* CFile::modeForFlags(std::int32_t flags) noexcept {
    const bool text = (flags & eText) != 0;
    if (flags & eAppend) return text ? "a+t" : "a+b";
    if (flags & eWrite) return text ? "wt" : "wb";
    return text ? "rt" : "rb";
}

CFile::CFile(const CStringUtf8& path, std::int32_t flags, std::uint32_t permissions, const CStringUtf8& /*owner*/,
             const CStringUtf8& /*group*/)
    : m_flags(flags) {
    const char* mode = modeForFlags(flags);
    if (flags & (eWrite | eAppend)) {
        // Open through the descriptor so that a file this call creates has its
        // permissions from the first moment, never a wider default.
        int openFlags = O_CREAT | O_CLOEXEC;
        openFlags |= (flags & eAppend) ? (O_RDWR | O_APPEND) : (O_WRONLY | O_TRUNC);
        const mode_t createMode = permissions != 0 ? static_cast<mode_t>(permissions) : mode_t{0666};
        const int fd = ::open(path.c_str(), openFlags, createMode);
        if (fd < 0) throwOSError(openErrorText(path), getLastErrorCode());
        m_stream = ::fdopen(fd, mode);
        if (m_stream == nullptr) {
            const int code = getLastErrorCode();
            ::close(fd);
            throwOSError(openErrorText(path), code);
        }
    } else {
        m_stream = std::fopen(path.c_str(), mode);
        if (m_stream == nullptr) throwOSError(openErrorText(path), getLastErrorCode());
    }
    ::fseeko(m_stream, 0, SEEK_END);
    ::fseeko(m_stream, 0, SEEK_SET);
}

CFile::CFile(std::FILE* stream, std::int32_t flags) noexcept : m_stream(stream), m_flags(flags) {}

CFile::~CFile() {
    try {
        close();
    } catch (const EException& e) {
        // A destructor cannot raise; the failure is reported and the stream is gone.
        std::fprintf(stderr, "%s\n", e.what());
    }
}

void CFile::close() {
    if (m_stream == nullptr) return;
    std::FILE* stream = m_stream;
    m_stream = nullptr;
    if (std::fclose(stream) != 0) throwOSError("Close file", getLastErrorCode());
}

std::size_t CFile::read(void* buffer, std::size_t count) {
    checkOpen(m_stream);
    const std::size_t done = std::fread(buffer, 1, count, m_stream);
    if (done < count && std::ferror(m_stream)) throwOSError("Read from file", getLastErrorCode());
    return done;
}

std::size_t CFile::write(const void* buffer, std::size_t count) {
    checkOpen(m_stream);
    const std::size_t done = std::fwrite(buffer, 1, count, m_stream);
    if (done < count) throwOSError("Write to file", getLastErrorCode());
    return done;
}

void CFile::seek(std::int64_t offset, int origin) {
    checkOpen(m_stream);
    if (::fseeko(m_stream, static_cast<off_t>(offset), origin) != 0) throwOSError("File seek", getLastErrorCode());
}

std::int64_t CFile::tell() {
    checkOpen(m_stream);
    const off_t position = ::ftello(m_stream);
    if (position < 0) throwOSError("File tell", getLastErrorCode());
    return static_cast<std::int64_t>(position);
}

void CFile::flush() {
    checkOpen(m_stream);
    if (std::fflush(m_stream) != 0) throwOSError("Write to file", getLastErrorCode());
}

// --- text helpers -----------------------------------------------------------

bool isEofOrError(CFile& file) {
    std::FILE* stream = file.stream();
    return stream == nullptr || std::feof(stream) != 0 || std::ferror(stream) != 0;
}

CStringUtf8 readLine(CFile& file) {
    std::FILE* stream = file.stream();
    std::string bytes;
    while (!isEofOrError(file)) {
        const int c = std::getc(stream);
        if (c == EOF) break;
        if (c == '\r') continue;
        if (c == '\n' || c == '\0') break;
        bytes.push_back(static_cast<char>(c));
        // The rest of a multi-byte character belongs to it, whatever it holds.
        const std::size_t length = CStringUtf8::charLength(static_cast<unsigned char>(c));
        for (std::size_t i = 1; i < length && !isEofOrError(file); ++i) {
            const int next = std::getc(stream);
            if (next == EOF) break;
            bytes.push_back(static_cast<char>(next));
        }
    }
    // The counted form validates every character (a cut one included).
    return CStringUtf8(bytes.data(), bytes.size());
}

std::size_t readLines(CFile& file, std::vector<CStringUtf8>& lines) {
    constexpr std::size_t kBlockSize = 16384;
    constexpr std::size_t kInitialLines = 100;
    lines.clear();
    lines.reserve(kInitialLines);
    auto addLine = [&lines](const std::string& bytes) {
        // Strings are copied when the vector relocates them, so growing by a
        // fixed step would make long files quadratic; doubling keeps the
        // capacity a multiple of the first 100 lines.
        if (lines.size() == lines.capacity()) lines.reserve(lines.capacity() * 2);
        lines.emplace_back(bytes.data(), bytes.size());
    };

    std::vector<char> block(kBlockSize);
    std::string line;
    std::size_t pending = 0;    // bytes still due for the character being read
    std::size_t charStart = 0;  // where that character began in `line`
    for (;;) {
        const std::size_t got = file.read(block.data(), kBlockSize);
        for (std::size_t i = 0; i < got; ++i) {
            const char c = block[i];
            if (pending > 0) {
                line.push_back(c);
                --pending;
                continue;
            }
            if (c == '\r') continue;
            if (c == '\n' || c == '\0') {
                addLine(line);
                line.clear();
                continue;
            }
            charStart = line.size();
            line.push_back(c);
            const std::size_t length = CStringUtf8::charLength(static_cast<unsigned char>(c));
            pending = length > 1 ? length - 1 : 0;
        }
        if (got < kBlockSize) break;
    }
    // A character cut by the end of the file is dropped.
    if (pending > 0) line.resize(charStart);
    if (!line.empty()) addLine(line);
    return lines.size();
}

void writeLine(CFile& file, const CStringUtf8& text) {
    if (!text.empty()) file.write(text.c_str(), text.size());
    file.write("\n", 1);
}

// --- directories ------------------------------------------------------------

CDirectoryIterator::CDirectoryIterator(const CStringUtf8& path) {
    DIR* dir = ::opendir(path.empty() ? "." : path.c_str());
    if (dir == nullptr) return;
    m_dir.reset(dir, [](DIR* d) { ::closedir(d); });
    readNext();
}

CDirectoryIterator& CDirectoryIterator::operator++() {
    readNext();
    return *this;
}

void CDirectoryIterator::readNext() {
    m_name.clear();
    if (!m_dir) return;
    while (const dirent* entry = ::readdir(m_dir.get())) {
        // A name that is not UTF-8 cannot be represented; it is passed over.
        if (CStringUtf8::isValidUtf8(entry->d_name) && entry->d_name[0] != '\0') {
            m_name = entry->d_name;
            return;
        }
    }
    m_dir.reset();
}

bool isDirectory(const CStringUtf8& path) {
    if (path.empty()) return true;
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isDirectory(const CStringUtf8& folder, const CStringUtf8& name) { return isDirectory(folder + name); }

bool createDirectories(const CStringUtf8& path) {
    if (path.empty() || isDirectory(path)) return true;
    std::string full(path.c_str(), path.size());
    if (full.back() != '/') full.push_back('/');
    for (std::size_t slash = full.find('/'); slash != std::string::npos; slash = full.find('/', slash + 1)) {
        if (slash == 0) continue;
        const std::string prefix = full.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return true;
}

void removeFile(const CStringUtf8& folder, const CStringUtf8& name) {
    const CStringUtf8 path = folder.empty() ? name : folder + "/" + name;
    ::unlink(path.c_str());
}

// --- paths ----------------------------------------------------------------

const CStringUtf8& getPathSeparator() {
    static const CStringUtf8 separator("/");
    return separator;
}

CStringUtf8 getTempFolder() {
    // An empty value counts as unset: it would put temporary files at the root.
    const char* value = std::getenv("TMPDIR");
    if (value == nullptr || value[0] == '\0') return CStringUtf8("/var/tmp");
    return CStringUtf8(value);
}

CStringUtf8 getTempFilePath(const CStringUtf8& name) { return getTempFolder() + "/" + name; }

std::unique_ptr<CFile> createTempFile(const CStringUtf8& prefix, CStringUtf8& path) {
    CStringUtf8 pattern = getTempFilePath(prefix);
    pattern += "XXXXXX";
    std::vector<char> name(pattern.c_str(), pattern.c_str() + pattern.size() + 1);
    // mkstemp picks a name nobody holds and creates it exclusively with mode 0600.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) throwOSError(openErrorText(pattern), getLastErrorCode());
    std::FILE* stream = ::fdopen(fd, "wb");
    if (stream == nullptr) {
        const int code = getLastErrorCode();
        ::close(fd);
        ::unlink(name.data());
        throwOSError(openErrorText(CStringUtf8(name.data())), code);
    }
    path = CStringUtf8(name.data());
    return std::unique_ptr<CFile>(new CFile(stream, CFile::eWrite | CFile::eCreate | CFile::eTruncate));
}

CStringUtf8 splitPath(const CStringUtf8& path, CStringUtf8& fileName) {
    // Separators are ASCII bytes, which never occur inside a multi-byte character.
    const char* begin = path.begin();
    const char* separator = nullptr;
    for (const char* p = begin; p < path.end(); ++p) {
        if (*p == '/' || *p == '\\') separator = p;
    }
    if (separator == nullptr) {
        if (!path.empty() && (*begin == '~' || *begin == '.')) return path;
        fileName = path;
        return CStringUtf8();
    }
    const CStringUtf8 last(separator + 1, path.end());
    if (std::strchr(last.c_str(), '.') == nullptr) return path;
    fileName = last;
    return CStringUtf8(begin, separator);
}

CStringUtf8 makeAbsolutePath(const CStringUtf8& path) {
    if (path.empty() || *path.begin() != '.') return path;
    char buffer[1024];
    if (::getcwd(buffer, sizeof buffer) == nullptr) return path;
    CStringUtf8 absolute(buffer);
    absolute += "/";
    absolute += path;
    return absolute;
}

// --- checksum -------------------------------------------------------------

std::uint32_t crc32(std::uint32_t& state, const void* bytes, std::size_t count) {
    state = crc32Update(state, bytes, count);
    return ~state;
}

std::uint32_t crc32Finish(std::uint32_t state) { return ~state; }

// --- whole files ------------------------------------------------------------

CStringUtf8 loadFileToString(const CStringUtf8& path) {
    TVL_LOG_INFO(config::configLogger(), "Loading file to string " + path);
    CFile file(path, CFile::eRead);
    file.seek(0, SEEK_END);
    const std::int64_t size = file.tell();
    file.seek(0, SEEK_SET);
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
    const std::size_t got = file.read(buffer.data(), static_cast<std::size_t>(size));
    file.close();
    return CStringUtf8(buffer.data(), buffer.data() + got);
}

}  // namespace base
}  // namespace tvl
