// Skin texts before the global bundle, and server dates under several locales.

#include <gtest/gtest.h>

#include <QLocale>
#include <QTime>

#include <cstdlib>
#include <ctime>

#include "SkinTestUtil.h"
#include "gui/base/guiskinls.h"
#include "gui/base/guiskinsmanager.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;
using skintest::str;

namespace {

class CTableTexts : public CSkinLS {
public:
    Poker::CStringsBundle& getTextTable() const override { return m_table; }
    mutable Poker::CStringsBundle m_table;
};

void setText(Poker::CStringsBundle& bundle, const char* key, const char* text) {
    bundle.withBundle([&](Poker::CStringBundle& b) { b.setString(key, text); });
}
void removeText(Poker::CStringsBundle& bundle, const char* key) {
    bundle.withBundle([&](Poker::CStringBundle& b) { b.removeString(key); });
}

class SkinTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        m_oldTz = tz != nullptr ? tz : "";
        m_hadTz = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (m_hadTz) {
            setenv("TZ", m_oldTz.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        for (const char* key : m_globalKeys) removeText(Poker::CStringsBundle::instance(), key);
    }
    void setGlobal(const char* key, const char* text) {
        setText(Poker::CStringsBundle::instance(), key, text);
        m_globalKeys.push_back(key);
    }

    CTableTexts m_texts;
    std::vector<const char*> m_globalKeys;
    std::string m_oldTz;
    bool m_hadTz = false;
};

}  // namespace

TEST_F(SkinTextsTest, SkinTableFirstThenGlobalBundle) {
    setGlobal("t.both", "global");
    setGlobal("t.global", "only global");
    setText(m_texts.m_table, "t.both", "skin");
    setText(m_texts.m_table, "t.both.de", "Haut");
    EXPECT_EQ(str(m_texts.getText("t.both")), "skin");
    EXPECT_EQ(str(m_texts.getText("t.global")), "only global");
    EXPECT_EQ(str(m_texts.getText("t.none")), str(Poker::CStringsBundle::instance().getString("t.none")));
    EXPECT_TRUE(m_texts.hasText("t.global"));
    EXPECT_FALSE(m_texts.hasText("t.none"));
    m_texts.m_table.setVariant("de");
    EXPECT_EQ(str(m_texts.getText("t.both")), "Haut");
}

TEST_F(SkinTextsTest, ServerTimesUnderSeveralLocales) {
    struct Case {
        QLocale locale;
        const char* time;         // formatDateTime without seconds
        const char* timeSeconds;  // with seconds
        const char* named;        // formatDateTimeNamed "d MMMM yyyy"
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "6:05 PM", "6:05:09 PM", "March 7, 2026"},
        {QLocale(QLocale::German, QLocale::Germany), "18:05", "18:05:09", "7. März 2026"},
        {QLocale(QLocale::Arabic, QLocale::Egypt), nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        const CStringUtf8 time = m_texts.formatDateTime("2026-03-07T18:05:09", "h:mm");
        const CStringUtf8 seconds = m_texts.formatDateTime("2026-03-07T18:05:09", "hh:mm:ss");
        const CStringUtf8 named = m_texts.formatDateTimeNamed("2026-03-07 18:05:09", "d MMMM yyyy");
        if (c.time != nullptr) {
            EXPECT_EQ(str(time), c.time) << c.locale.name().toStdString();
            EXPECT_EQ(str(seconds), c.timeSeconds) << c.locale.name().toStdString();
            EXPECT_EQ(str(named), c.named) << c.locale.name().toStdString();
        } else {
            // Right-to-left: the locale's own digits and month names, never the raw text.
            const QString q = QString::fromUtf8(named.c_str());
            EXPECT_TRUE(q.contains(c.locale.monthName(3, QLocale::LongFormat))) << named.c_str();
            EXPECT_TRUE(QString::fromUtf8(seconds.c_str()).contains(c.locale.toString(9).rightJustified(2, c.locale.zeroDigit())))
                << seconds.c_str();
            EXPECT_NE(str(time), "2026-03-07T18:05:09");
        }
    }
}

TEST_F(SkinTextsTest, InvalidAndEmptyTexts) {
    EXPECT_EQ(str(m_texts.formatDateTime("not a date", "h:mm")), "not a date");
    EXPECT_EQ(str(m_texts.formatDateAndTime("0000-00-00 00:00:00", "d/MM", "h:mm")), "0000-00-00 00:00:00");
    EXPECT_EQ(str(m_texts.formatSpecialDateTime("0000-00-00 00:00:00")), "");
    EXPECT_EQ(str(m_texts.formatSpecialDateTime("")), "");
    EXPECT_EQ(str(m_texts.formatSpecialTime("")), "");
    EXPECT_EQ(str(m_texts.formatSpecialTime("junk")), "junk");
}

TEST_F(SkinTextsTest, LocalDateFormatAdaptsTheLocaleFormat) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_EQ(QLocale().dateFormat(QLocale::LongFormat), "dddd, MMMM d, yyyy");
    ASSERT_EQ(QLocale().dateFormat(QLocale::ShortFormat), "M/d/yy");
    struct Case {
        const char* skin;
        const char* local;
    } cases[] = {
        {"d/MMM", "MMM d,"},
        {"dd.MM.yy", "MM/d/yy"},
        {"yyyy", "yyyy"},
        {"MMMM", "MMMM"},
        {"dddd d MMMM yyyy", "dddd, MMMM d, yyyy"},
        {"d MMM yyyy", "MMM d, yyyy"},
        {"", "M/d/yy"},
    };
    for (const auto& c : cases) EXPECT_EQ(str(CSkinLSBase::localDateFormat(c.skin)), c.local) << c.skin;
    setGlobal("common-format.date.special", "d/MMM");
    EXPECT_EQ(str(m_texts.formatSpecialDateTime("2026-03-07T18:05:09")), "Mar 7, 6:05 PM");
}

TEST_F(SkinTextsTest, SkinMonthNamesOnlyInTheLocaleScript) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setText(m_texts.m_table, "common-format.month.full.3", "Marchus");
    EXPECT_EQ(str(m_texts.formatDateTimeNamed("2026-03-07T18:05:09", "d MMMM yyyy")), "Marchus 7, 2026");
    setText(m_texts.m_table, "common-format.month.full.3", "\xD0\x9C\xD0\xB0\xD1\x80\xD1\x82");  // another script
    EXPECT_EQ(str(m_texts.formatDateTimeNamed("2026-03-07T18:05:09", "d MMMM yyyy")), "March 7, 2026");
}

TEST_F(SkinTextsTest, SpecialFormatWithAmPmFallsBackToEnglish) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    setGlobal("common-format.date-time.special", "h:mm AP");
    const std::string text = str(m_texts.formatSpecialDateTime("2026-03-07T18:05:09"));
    if (QLocale().toString(QTime(18, 0), "ap").isEmpty()) {
        EXPECT_EQ(text, "6:05 PM");
    } else {
        EXPECT_NE(text.find("6:05"), std::string::npos);
    }
}
