#pragma once

// Display texts and server date-time texts for the forms: the skin's text
// table first, then the global strings bundle; dates in the skin's formats,
// adapted to the conventions of the locale (QLocale()).

#include "tvl/Core/StringUtf8.h"

class QDateTime;

namespace Poker {
class CStringsBundle;

namespace scl {
class CGrid;
class IStatic;
class IForm;
}  // namespace scl

namespace gui {
class CSkinsManagerBase;

class CSkinLSBase {
public:
    virtual ~CSkinLSBase();
    // The table whose texts take precedence over the global bundle.
    virtual CStringsBundle& getTextTable() const = 0;

    tvl::base::CStringUtf8 getText(const tvl::base::CStringUtf8& key) const;
    tvl::base::CStringUtf8 getString(const tvl::base::CStringUtf8& key) const { return getText(key); }
    bool hasText(const tvl::base::CStringUtf8& key) const;

    // The server's ISO date-time (taken as UTC) in local time; an invalid text
    // comes back unchanged.
    tvl::base::CStringUtf8 formatDateTime(const tvl::base::CStringUtf8& serverTime,
                                          const tvl::base::CStringUtf8& timeFormat) const;
    tvl::base::CStringUtf8 formatDateTimeNamed(const tvl::base::CStringUtf8& serverTime,
                                               const tvl::base::CStringUtf8& dateFormat) const;
    tvl::base::CStringUtf8 formatDateAndTime(const tvl::base::CStringUtf8& serverTime,
                                             const tvl::base::CStringUtf8& dateFormat,
                                             const tvl::base::CStringUtf8& timeFormat) const;
    // Empty for an empty text or the no-date text.
    tvl::base::CStringUtf8 formatSpecialDateTime(const tvl::base::CStringUtf8& serverTime) const;
    tvl::base::CStringUtf8 formatSpecialTime(const tvl::base::CStringUtf8& serverTime) const;

    void translateGridColumns(const tvl::base::CStringUtf8& keyPrefix, scl::CGrid& grid) const;
    void setStaticText(scl::IStatic* control, const tvl::base::CStringUtf8& key) const;
    void setControlText(scl::IForm* form, std::uint32_t controlId, const tvl::base::CStringUtf8& key) const;
    void setFormText(scl::IForm* form, const tvl::base::CStringUtf8& key) const;

    static tvl::base::CStringUtf8 localTimeFormat(const tvl::base::CStringUtf8& format);
    static tvl::base::CStringUtf8 localDateFormat(const tvl::base::CStringUtf8& format);
    static tvl::base::CStringUtf8 localDateTimeFormat(const tvl::base::CStringUtf8& dateFormat,
                                                      const tvl::base::CStringUtf8& timeFormat);
    tvl::base::CStringUtf8 applySkinMonthName(const tvl::base::CStringUtf8& format, const QDateTime& localTime) const;
};

class CSkinLS : public CSkinLSBase {};

// The skin texts of one skins manager (most often the client skin).
class CSkinLSImpl : public CSkinLS {
public:
    explicit CSkinLSImpl(CSkinsManagerBase* skin) : m_skin(skin) {}
    CStringsBundle& getTextTable() const override;

private:
    CSkinsManagerBase* m_skin;
};

}  // namespace gui
}  // namespace Poker
