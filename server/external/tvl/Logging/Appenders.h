#pragma once

// The appender kinds a logging configuration can name: "console" (standard
// output), "file" (one file) and "rollup-file" (one file per period, named
// after the period's start, with optional deletion of old files).

#include <cstdint>
#include <memory>

#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"
#include "tvl/Files/File.h"
#include "tvl/Logging/LoggingManager.h"

namespace tvl {
namespace base {
namespace logging {

class CConsoleAppender : public IAppender {
public:
    using IAppender::IAppender;
    void configure(const xml::CXmlElem& element) override;
    void setDefaults() override;
    void save(xml::CXmlWriter& writer) override;
    // Writes the text and one line feed to standard output.
    void append(const char* text, std::uint64_t length) override;
};

class CFileAppender : public IAppender {
public:
    CFileAppender(const CStringUtf8& name, std::uint32_t level, const CStringUtf8& baseFolder);
    ~CFileAppender() override;

    // Reads the options and "file-name", then opens the file.
    void configure(const xml::CXmlElem& element) override;
    // Forgets the name part and closes the file.
    void setDefaults() override;
    void save(xml::CXmlWriter& writer) override;
    void append(const char* text, std::uint64_t length) override;

    // "owner", "group" and "truncate" (true only for the exact text "true").
    void readFileOptions(const xml::CXmlElem& element);
    // Opens `path` in place of the current file (an empty path closes it); a
    // relative path goes under the base folder when one is set. On failure
    // the current file stays open and EOSError "Open file '<path>'..." leaves.
    void openFile(const CStringUtf8& path);
    // Folder part, "/" and name part (the name part alone without a folder).
    CStringUtf8 fullFileName() const;

    const CStringUtf8& getFolderPart() const noexcept { return m_folderPart; }
    const CStringUtf8& getNamePart() const noexcept { return m_namePart; }
    bool isTruncate() const noexcept { return m_truncate; }
    bool isOpen() const noexcept { return m_file != nullptr; }

protected:
    // Splits "file-name" into the folder and name parts.
    void splitFileName(const CStringUtf8& fileName);
    // Folder part, "/" and `name` (the name alone without a folder).
    CStringUtf8 inFolder(const CStringUtf8& name) const;

    CStringUtf8 m_namePart;
    CStringUtf8 m_folderPart;
    CStringUtf8 m_owner;
    CStringUtf8 m_group;
    CRecursiveMutex m_mutex;
    std::unique_ptr<CFile> m_file;
    bool m_truncate = false;
};

class CRollupFileAppender : public CFileAppender {
public:
    static constexpr std::int64_t kMinPeriodMs = 60000;

    CRollupFileAppender(const CStringUtf8& name, std::uint32_t level, const CStringUtf8& baseFolder);

    void configure(const xml::CXmlElem& element) override;
    void setDefaults() override;
    void save(xml::CXmlWriter& writer) override;
    void append(const char* text, std::uint64_t length) override;

    // "<number>d", "<number>h" or "<number>m", at least one minute; setEvery
    // also computes the next boundary (the next multiple of the period,
    // counted from 1970-01-01 00:00:00 UTC).
    void setEvery(const CStringUtf8& text);
    void setCleanupPeriod(const CStringUtf8& text);
    // The name part with "%1" replaced by the stamp of `dateTime`
    // ("2024-03-01 18:04:55" gives "2024-03-01_18-04-55").
    CStringUtf8 stampedFileName(const CStringUtf8& dateTime) const;
    // Opens the file of the next boundary and moves the boundary on.
    void rollOver();
    // Deletes the stamped files of the folder whose stamps are at least the
    // clean-up period old.
    void cleanupOldFiles();
    // Whether `entryName` is a file name this appender builds; its stamp goes
    // to `stamp`.
    bool matchFileName(const CStringUtf8& entryName, CStringUtf8& stamp) const;

    const CStringUtf8& getNextBoundary() const noexcept { return m_nextBoundary; }
    std::int64_t getEveryMs() const noexcept { return m_everyMs; }
    std::int64_t getCleanupPeriodMs() const noexcept { return m_cleanupPeriodMs; }
    bool isCleanupOn() const noexcept { return m_cleanup; }

private:
    static std::int64_t parsePeriod(const CStringUtf8& text, const char* what);

    CStringUtf8 m_everyText;
    CStringUtf8 m_cleanupText;
    CStringUtf8 m_nextBoundary;
    std::int64_t m_everyMs = 0;
    std::int64_t m_cleanupPeriodMs = 0;
    bool m_cleanup = false;
};

}  // namespace logging
}  // namespace base
}  // namespace tvl

class CConsoleAppenderFactory : public tvl::base::logging::IAppenderFactory {
public:
    tvl::base::logging::IAppender* create(const tvl::base::CStringUtf8& name, std::uint32_t level,
                                          const tvl::base::CStringUtf8& baseFolder) override;
};

class CFileAppenderFactory : public tvl::base::logging::IAppenderFactory {
public:
    tvl::base::logging::IAppender* create(const tvl::base::CStringUtf8& name, std::uint32_t level,
                                          const tvl::base::CStringUtf8& baseFolder) override;
};

class CRollupFileAppenderFactory : public tvl::base::logging::IAppenderFactory {
public:
    tvl::base::logging::IAppender* create(const tvl::base::CStringUtf8& name, std::uint32_t level,
                                          const tvl::base::CStringUtf8& baseFolder) override;
};
