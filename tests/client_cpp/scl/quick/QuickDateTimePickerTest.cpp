// The QML date-time picker: ISO texts without "T" and "Z", the local value
// converted to UTC, and the left padding that grows with the height.

#include <cstdlib>
#include <ctime>
#include <memory>

#include <QtCore/QDateTime>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <gtest/gtest.h>

#include "QuickTestSupport.h"
#include "scl/base/sclfont.h"
#include "scl/ui/idatetimepicker.h"
#include "scl/ui/quick/sclquickdatetimepicker.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

// Runs with the process's time zone set to a POSIX rule, restored afterwards.
class CZone {
public:
    explicit CZone(const char* rule) {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (m_had) m_old = old;
        setenv("TZ", rule, 1);
        tzset();
    }
    ~CZone() {
        if (m_had) {
            setenv("TZ", m_old.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

class QuickDateTimePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.resize(300, 200);
        m_parent = std::make_unique<CQuickWindow>(&m_window, false);
    }
    std::unique_ptr<IDateTimePicker> make(unsigned kind, int height) {
        std::unique_ptr<IDateTimePicker> picker(IDateTimePicker::createInstance(1, &m_events, kind));
        CPosition position(0, 0, 160, height, 0, 0);
        position.widthSet = true;
        position.heightSet = true;
        CFont font;
        font.setSize(10);
        picker->create(m_parent.get(), position, font, 0, 4);
        return picker;
    }

    struct CEvents : IDateTimePickerEvents {
    } m_events;
    QQuickWindow m_window;
    std::unique_ptr<CQuickWindow> m_parent;
};

TEST_F(QuickDateTimePickerTest, TextsAreIsoWithASpaceAndUtcIsTheLocalValueMovedToUtc) {
    std::unique_ptr<IDateTimePicker> picker = make(IDateTimePicker::dkDateTime, 30);
    ASSERT_TRUE(WIN(picker.get())->isWindow());
    CZone zone("UTC-2");  // two hours east of UTC
    picker->setDateTime(QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0)));
    EXPECT_EQ(picker->getDateTime(), CStringUtf8("2024-03-05 12:00:00"));
    EXPECT_EQ(picker->getDate(), CStringUtf8("2024-03-05"));
    EXPECT_EQ(picker->getTime(), CStringUtf8("12:00:00"));
    EXPECT_EQ(picker->getDateTimeUtc(), CStringUtf8("2024-03-05 10:00:00"));
}

TEST_F(QuickDateTimePickerTest, TheLeftPaddingIsAtLeastAQuarterOfTheHeight) {
    std::unique_ptr<IDateTimePicker> picker = make(IDateTimePicker::dkDate, 40);
    IWindow* window = WIN(picker.get());
    window->setTextOffsets(3, 1, 2, 0);
    window->applyTextStyle();
    QQuickItem* item = dynamic_cast<CQuickWindow*>(window)->qItem();
    EXPECT_EQ(item->property("leftPadding").toReal(), 10.0);
    EXPECT_EQ(item->property("topPadding").toReal(), 1.0);
    window->setTextOffsets(12, 0, 0, 0);
    window->applyTextStyle();
    EXPECT_EQ(item->property("leftPadding").toReal(), 12.0);
}

}  // namespace
}  // namespace scl
}  // namespace Poker
