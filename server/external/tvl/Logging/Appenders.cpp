#include "tvl/Logging/Appenders.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "common/datetime/DateTime.h"
#include "tvl/Core/Exception.h"
#include "tvl/Xml/Xml.h"

namespace tvl {
namespace base {
namespace logging {

namespace {

const char kEpoch[] = "1970-01-01 00:00:00";
const std::size_t kStampBytes = 19;

// Seconds since 1970 of a date-time text, kept in 64 bits so that periods and
// ages stay right beyond 2038. Errors as Poker::timeDiff reports them.
std::int64_t secondsSinceEpoch(const CStringUtf8& text)
{
    std::tm record;
    Poker::dateTimeStringToTm(record, text);
    const std::time_t seconds = timegm(&record);
    if (seconds == static_cast<std::time_t>(-1))
        throw EInvalidArgument("timeDiff wrong argument: " + text);
    return static_cast<std::int64_t>(seconds);
}

bool isStamp(const char* s)
{
    static const char kShape[] = "DDDD-DD-DD_DD-DD-DD";
    for (std::size_t i = 0; i < kStampBytes; ++i) {
        if (kShape[i] == 'D') {
            if (s[i] < '0' || s[i] > '9') return false;
        } else if (s[i] != kShape[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

// --- console -----------------------------------------------------------------

void CConsoleAppender::configure(const xml::CXmlElem&) {}
void CConsoleAppender::setDefaults() {}
void CConsoleAppender::save(xml::CXmlWriter&) {}

void CConsoleAppender::append(const char* text, std::uint64_t)
{
    std::puts(text);
}

// --- file --------------------------------------------------------------------

CFileAppender::CFileAppender(const CStringUtf8& name, std::uint32_t level, const CStringUtf8& baseFolder)
    : IAppender(name, level, baseFolder)
{
}

CFileAppender::~CFileAppender()
{
    CMutexLocker lock(m_mutex);
    m_file.reset();
}

void CFileAppender::readFileOptions(const xml::CXmlElem& element)
{
    if (element.isNull()) throw xml::EXmlNullNode();
    m_owner = element.hasAttribute("owner") ? element.attribute("owner").text() : CStringUtf8();
    m_group = element.hasAttribute("group") ? element.attribute("group").text() : CStringUtf8();
    m_truncate = element.hasAttribute("truncate") && element.attribute("truncate").toBool();
}

void CFileAppender::splitFileName(const CStringUtf8& fileName)
{
    CStringUtf8 namePart;
    m_folderPart = splitPath(fileName, namePart);
    m_namePart = namePart;
}

CStringUtf8 CFileAppender::inFolder(const CStringUtf8& name) const
{
    if (m_folderPart.empty()) return name;
    CStringUtf8 path(m_folderPart);
    path += "/";
    path += name;
    return path;
}

CStringUtf8 CFileAppender::fullFileName() const { return inFolder(m_namePart); }

void CFileAppender::configure(const xml::CXmlElem& element)
{
    readFileOptions(element);
    const CStringUtf8 fileName = element.attribute("file-name").text();
    splitFileName(fileName);
    openFile(fileName);
}

void CFileAppender::openFile(const CStringUtf8& path)
{
    CMutexLocker lock(m_mutex);
    if (path.empty()) {
        m_file.reset();
        return;
    }
    CStringUtf8 fullPath(path);
    const bool absolute = path.c_str()[0] == '/' || std::strchr(path.c_str(), ':') != nullptr;
    if (!absolute && !m_baseFolder.empty()) {
        fullPath = m_baseFolder;
        fullPath += "/";
        fullPath += path;
    }
    const std::int32_t flags = m_truncate ? (CFile::eWrite | CFile::eCreate)
                                          : (CFile::eWrite | CFile::eCreate | CFile::eAppend);
    // Log files are readable by their owner only.
    std::unique_ptr<CFile> opened(new CFile(fullPath, flags, 0600, m_owner, m_group));
    m_file = std::move(opened);
}

void CFileAppender::append(const char* text, std::uint64_t length)
{
    CMutexLocker lock(m_mutex);
    if (!m_file) return;
    try {
        m_file->write(text, static_cast<std::size_t>(length));
    } catch (const EOSError& e) {
        std::fprintf(stderr, "%s\n%s\n", e.what(), text);
    }
}

void CFileAppender::setDefaults()
{
    CMutexLocker lock(m_mutex);
    m_namePart.clear();
    m_file.reset();
}

void CFileAppender::save(xml::CXmlWriter& writer)
{
    writer.writeAttribute("file-name", fullFileName());
    if (!m_owner.empty()) writer.writeAttribute("owner", m_owner);
    if (!m_group.empty()) writer.writeAttribute("group", m_group);
    if (m_truncate) writer.writeAttribute("truncate", "true");
}

// --- rolling file ------------------------------------------------------------

CRollupFileAppender::CRollupFileAppender(const CStringUtf8& name, std::uint32_t level,
                                         const CStringUtf8& baseFolder)
    : CFileAppender(name, level, baseFolder), m_nextBoundary(Poker::zeroDateTime())
{
}

std::int64_t CRollupFileAppender::parsePeriod(const CStringUtf8& text, const char* what)
{
    const CStringUtf8 trimmed = text.trimmed();
    const auto invalid = [&]() {
        CStringUtf8 message("CRollupFileAppender: '");
        message += text;
        message += "' is invalid ";
        message += what;
        message += " param";
        return ELoggingException(message);
    };
    if (trimmed.empty() || !trimmed.isAscii()) throw invalid();
    std::int64_t unitMs = 0;
    switch (trimmed.c_str()[trimmed.size() - 1]) {
    case 'd': unitMs = 86400000; break;
    case 'h': unitMs = 3600000; break;
    case 'm': unitMs = 60000; break;
    default: throw invalid();
    }
    const std::uint32_t number = CStringUtf8(trimmed.c_str(), trimmed.size() - 1).toUInt32();
    const double periodMs =
        static_cast<double>(static_cast<std::int32_t>(number)) * static_cast<double>(unitMs / 1000) * 1000.0;
    const std::int64_t period = static_cast<std::int64_t>(periodMs);
    if (period < kMinPeriodMs) throw invalid();
    return period;
}

void CRollupFileAppender::setEvery(const CStringUtf8& text)
{
    m_everyMs = parsePeriod(text, "every");
    m_everyText = text.trimmed();

    // The next boundary is the first multiple of the period, counted from the
    // epoch, that lies after now.
    const std::int64_t now = secondsSinceEpoch(Poker::nowDateTime());
    const std::int64_t period = m_everyMs / 1000;
    CStringUtf8 boundary(kEpoch);
    Poker::dateTimeAddMs(boundary, (now / period + 1) * period * 1000);
    m_nextBoundary = boundary;
}

void CRollupFileAppender::setCleanupPeriod(const CStringUtf8& text)
{
    m_cleanupPeriodMs = parsePeriod(text, "logsCleanupPeriod");
    m_cleanupText = text.trimmed();
}

CStringUtf8 CRollupFileAppender::stampedFileName(const CStringUtf8& dateTime) const
{
    const CStringUtf8 stamp = dateTime.replace(' ', '_').replace(':', '-');
    return formatArg(m_namePart, stamp);
}

void CRollupFileAppender::configure(const xml::CXmlElem& element)
{
    readFileOptions(element);
    setEvery(element.attribute("every").text());
    if (element.hasAttribute("logs-cleanup-period")) {
        setCleanupPeriod(element.attribute("logs-cleanup-period").text());
        m_cleanup = true;
    } else {
        m_cleanup = false;
    }
    splitFileName(element.attribute("file-name").text());
    if (std::strstr(m_namePart.c_str(), "%1") == nullptr)
        throw ELoggingException("Rollup file name must contains template part '%1' for timestamp.");
    openFile(inFolder(stampedFileName(Poker::nowDateTime())));
}

void CRollupFileAppender::setDefaults()
{
    CFileAppender::setDefaults();
    setEvery("1d");
    m_cleanupText.clear();
    m_cleanupPeriodMs = 0;
    m_cleanup = false;
}

void CRollupFileAppender::save(xml::CXmlWriter& writer)
{
    CFileAppender::save(writer);
    writer.writeAttribute("every", m_everyText);
    if (m_cleanup) writer.writeAttribute("logs-cleanup-period", m_cleanupText);
}

void CRollupFileAppender::append(const char* text, std::uint64_t length)
{
    CMutexLocker lock(m_mutex);
    // Without a boundary (never configured) there is no period to roll into.
    if (m_nextBoundary == Poker::nullDateTimeString()) {
        CFileAppender::append(text, length);
        return;
    }
    try {
        for (;;) {
            const CStringUtf8 now = Poker::nowDateTime();
            if (std::strcmp(now.c_str(), m_nextBoundary.c_str()) < 0) break;
            if (m_cleanup) cleanupOldFiles();
            rollOver();
        }
    } catch (const EOSError&) {
        // The boundary has not moved: the next line tries again.
        std::fprintf(stderr, "%s\n", text);
    }
    CFileAppender::append(text, length);
}

void CRollupFileAppender::rollOver()
{
    openFile(inFolder(stampedFileName(m_nextBoundary)));
    CStringUtf8 next(m_nextBoundary);
    Poker::dateTimeAddMs(next, m_everyMs);
    m_nextBoundary = next;
}

void CRollupFileAppender::cleanupOldFiles()
{
    const CStringUtf8 folder = makeAbsolutePath(m_folderPart);
    const std::int64_t now = secondsSinceEpoch(Poker::nowDateTime());
    std::vector<CStringUtf8> doomed;
    for (CDirectoryIterator entry(folder); !entry.atEnd(); ++entry) {
        CStringUtf8 stamp;
        if (!matchFileName(*entry, stamp)) continue;
        std::int64_t stamped = 0;
        try {
            stamped = secondsSinceEpoch(stamp);
        } catch (const ELogicError&) {
            continue;  // shaped like a stamp but not a real date: not ours
        }
        if ((now - stamped) * 1000 >= m_cleanupPeriodMs) doomed.push_back(*entry);
    }
    for (const CStringUtf8& name : doomed) removeFile(folder, name);
}

bool CRollupFileAppender::matchFileName(const CStringUtf8& entryName, CStringUtf8& stamp) const
{
    // The literal pieces around the stamps are those of a name built by
    // stampedFileName; a marker byte stands in for the stamp.
    const CStringUtf8 marked = formatArg(m_namePart, CStringUtf8("\x01"));
    std::vector<std::string> pieces;
    std::string current;
    for (const char* p = marked.c_str(); *p != '\0'; ++p) {
        if (*p == '\x01') {
            pieces.push_back(current);
            current.clear();
        } else {
            current += *p;
        }
    }
    pieces.push_back(current);
    if (pieces.size() < 2) return false;

    const std::string entry(entryName.c_str(), entryName.size());
    std::size_t at = 0;
    std::string found;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (entry.compare(at, pieces[i].size(), pieces[i]) != 0) return false;
        at += pieces[i].size();
        if (i + 1 == pieces.size()) break;
        if (entry.size() < at + kStampBytes || !isStamp(entry.c_str() + at)) return false;
        const std::string here = entry.substr(at, kStampBytes);
        if (!found.empty() && here != found) return false;
        found = here;
        at += kStampBytes;
    }
    if (at != entry.size()) return false;
    stamp = CStringUtf8(found.c_str());
    return true;
}

}  // namespace logging
}  // namespace base
}  // namespace tvl

using tvl::base::CStringUtf8;
using tvl::base::logging::IAppender;

IAppender* CConsoleAppenderFactory::create(const CStringUtf8& name, std::uint32_t level, const CStringUtf8& baseFolder)
{
    return new tvl::base::logging::CConsoleAppender(name, level, baseFolder);
}

IAppender* CFileAppenderFactory::create(const CStringUtf8& name, std::uint32_t level, const CStringUtf8& baseFolder)
{
    return new tvl::base::logging::CFileAppender(name, level, baseFolder);
}

IAppender* CRollupFileAppenderFactory::create(const CStringUtf8& name, std::uint32_t level,
                                              const CStringUtf8& baseFolder)
{
    return new tvl::base::logging::CRollupFileAppender(name, level, baseFolder);
}
