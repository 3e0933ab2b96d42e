// The poker table window of either back end opens the panels of its
// buttons: the lobby button's exit panel and the table information panel,
// drawn over the window from the base table skin.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QImage>

#include <memory>
#include <string>
#include <type_traits>

#include "PokerWindowSupport.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableExitPanel.h"
#include "forms/table/TableInfoPanel.h"

namespace pokersidepanels {

using Poker::forms::ITableDialogCommon;

constexpr std::uint32_t kPokerSideTable = 9301;

template <class TWindow>
class PokerTableSidePanels : public pokerwindowtest::CPokerWindowTest {};
using PokerWindows = ::testing::Types<Poker::forms::CWidgetTableDialog, Poker::forms::CQuickTableDialog>;
struct PokerBackendName {
    template <class T>
    static std::string GetName(int) {
        return std::is_same<T, Poker::forms::CQuickTableDialog>::value ? "Quick" : "Widgets";
    }
};
TYPED_TEST_SUITE(PokerTableSidePanels, PokerWindows, PokerBackendName);

TYPED_TEST(PokerTableSidePanels, TheLobbyAndTableInformationButtonsOpenTheirPanels) {
    const std::unique_ptr<TypeParam> opened =
        this->template open<TypeParam>(pokerwindowtest::pokerTable(kPokerSideTable));
    TypeParam& window = *opened;
    ASSERT_TRUE(window.isWindow());
    window.dialogWindow()->showWindowImmediately(true);
    ASSERT_TRUE(dlgtest::waitFor([&] { return pokerwindowtest::isExposed(window.dialogWindow()); }));
    ITableDialogCommon& common = window;

    // The panel's background is drawn where it lies.
    const auto expectDrawn = [&](Poker::gui::IPokerPanel* panel, const char* name) {
        ASSERT_TRUE(dlgtest::waitFor(
            [&] { return panel->dialogWindow()->isVisible() && !panel->isViewStackAnimating(); }));
        dlgtest::spin(300);
        const QImage shot = pokerwindowtest::pictureOf(window.dialogWindow()).convertToFormat(QImage::Format_RGB32);
        shot.save(QDir::tempPath() + "/tvl-poker-" + name + ".png");
        const Poker::scl::CPosition frame = panel->dialogWindow()->getFramePosition();
        const QRgb seen = shot.pixel(frame.x + 4, frame.y + frame.height / 2);
        EXPECT_LT(std::abs(qRed(seen) - 0x14) + std::abs(qGreen(seen) - 0x20) + std::abs(qBlue(seen) - 0x2a), 48)
            << name;
    };

    window.buttonClicked(common.m_btnGoto.get());
    ASSERT_EQ(common.m_floatingPanels.size(), 1u);
    Poker::gui::IPokerPanel* exit = common.m_floatingPanels.front();
    EXPECT_NE(dynamic_cast<Poker::forms::ITableExitPanel*>(exit), nullptr) << "the lobby button asks first";
    expectDrawn(exit, "exit");
    exit->closePanel(0);
    ASSERT_TRUE(dlgtest::waitFor([&] { return common.m_floatingPanels.empty(); }, 5000));

    window.buttonClicked(common.m_btnTableInfo.get());
    Poker::gui::IPokerPanel* info = common.findChildPanel(ITableDialogCommon::EChildPanel::tableInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_NE(dynamic_cast<Poker::forms::ITableInfoPanel*>(info), nullptr);
    expectDrawn(info, "table-info");
    window.destroy();
}

}  // namespace pokersidepanels
