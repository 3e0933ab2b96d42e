// Menu styling from the form's skin node: the menu bar takes its style sheet
// and text shadow from "menubar", drop-down menus (and every sub-menu below
// them, never the bar itself) take theirs from "menu"; a form without those
// nodes leaves its menus as they are.

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <memory>

#include "DialogTestSupport.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "scl/ui/imenu.h"
#include "scl/ui/widgets/sclmenu.h"

using tvl::base::CStringUtf8;
using Poker::scl::IMenu;
using Poker::scl::IMenuItem;
using Poker::scl::WindowingSubsystem;

namespace {

const char* const kMenuSkin =
    "<res>"
    "<styled pos='0,0,200,100'>"
    "<menubar><style-sheet>QMenuBar { color: red; }</style-sheet>"
    "<params shadow-color='#102030' shadow-offset-x='2' shadow-offset-y='-3'/></menubar>"
    "<menu><style-sheet>QMenu { color: blue; }</style-sheet><params check-mark-color='#00FF00'/></menu>"
    "</styled>"
    "<plain pos='0,0,200,100'>"
    "<menubar><style-sheet>QMenuBar { color: green; }</style-sheet></menubar>"
    "<menu><style-sheet>QMenu { color: gray; }</style-sheet></menu>"
    "</plain>"
    "<bare pos='0,0,200,100'/>"
    "</res>";

// A dialog that reads its skin from the test's own document.
class CMenuDialog : public dlgtest::CWidgetTestDialog {
public:
    CMenuDialog(const char* node, dlgtest::CModel& m, Poker::gui::CResLoader& loader)
        : dlgtest::CWidgetTestDialog(node, m.model.get(), m.pump.get()), m_loader(loader) {}
    Poker::gui::CResLoader& getResLoader() const override { return m_loader; }

private:
    Poker::gui::CResLoader& m_loader;
};

QWidget* menuWidgetOf(const IMenu* menu) { return qobject_cast<QWidget*>(menu->qObject()); }

// A widget menu that remembers what it was styled with, then styles itself.
struct CStyleCall {
    CStringUtf8 sheet;
    std::uint32_t shadowColour;
    Poker::scl::CPoint shadowOffset;
    std::uint32_t checkMarkColour;
};
class CRecordingMenu : public Poker::scl::CWidgetMenu {
public:
    using Poker::scl::CWidgetMenu::CWidgetMenu;
    void setMenuStyleSheet(const CStringUtf8& sheet, std::uint32_t shadowColour, const Poker::scl::CPoint& offset,
                           std::uint32_t checkMarkColour) override {
        calls.push_back({sheet, shadowColour, offset, checkMarkColour});
        Poker::scl::CWidgetMenu::setMenuStyleSheet(sheet, shadowColour, offset, checkMarkColour);
    }
    std::vector<CStyleCall> calls;
};

std::uint32_t CResLoaderColour(const char* text) { return Poker::gui::CResLoader::parseColorText(CStringUtf8(text)); }

class DialogMenuStyleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath("res.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kMenuSkin);
        file.close();
        loader.loadDocument(CStringUtf8(dir.filePath("res.xml").toUtf8().constData()));

        // bar -> "File" -> "Recent", plus a plain command item on "File".
        bar = std::make_unique<CRecordingMenu>(true);
        file_ = new CRecordingMenu(CStringUtf8("File"));
        recent = new CRecordingMenu(CStringUtf8("Recent"));
        file_->addMenuItem(IMenuItem::createInstance(WindowingSubsystem::wsWidgets, CStringUtf8("Open"), 7));
        file_->addMenuItem(IMenuItem::createInstance(recent));
        bar->addMenuItem(IMenuItem::createInstance(file_));
    }

    dlgtest::CModel m;
    QTemporaryDir dir;
    Poker::gui::CResFSDataProvider provider;
    Poker::gui::CResLoader loader{&provider, nullptr};
    std::unique_ptr<CRecordingMenu> bar;
    CRecordingMenu* file_ = nullptr;
    CRecordingMenu* recent = nullptr;
};

TEST_F(DialogMenuStyleTest, TheMenuBarTakesItsSheetAndShadowAndTheMenusBelowItTheirs) {
    CMenuDialog dialog("/styled", m, loader);

    dialog.LoadMenuBar(*bar);
    ASSERT_EQ(bar->calls.size(), 1u);
    EXPECT_EQ(bar->calls[0].sheet, CStringUtf8("QMenuBar { color: red; }"));
    EXPECT_EQ(bar->calls[0].shadowColour, CResLoaderColour("#102030"));
    EXPECT_EQ(bar->calls[0].shadowOffset, Poker::scl::CPoint(2, -3));
    EXPECT_EQ(bar->calls[0].checkMarkColour, 0u);
    EXPECT_EQ(menuWidgetOf(bar.get())->styleSheet(), QString("QMenuBar { color: red; }"));
    EXPECT_TRUE(file_->calls.empty());  // the bar's call leaves its menus alone

    dialog.CustomizeMenuItems(*bar);
    EXPECT_EQ(bar->calls.size(), 1u);  // the bar itself is not restyled
    for (CRecordingMenu* menu : {file_, recent}) {
        ASSERT_EQ(menu->calls.size(), 1u);
        EXPECT_EQ(menu->calls[0].sheet, CStringUtf8("QMenu { color: blue; }"));
        EXPECT_EQ(menu->calls[0].shadowColour, 0u);
        EXPECT_EQ(menu->calls[0].shadowOffset, Poker::scl::CPoint(0, 0));
        EXPECT_EQ(menu->calls[0].checkMarkColour, CResLoaderColour("#00FF00"));
        EXPECT_EQ(menuWidgetOf(menu)->styleSheet(), QString("QMenu { color: blue; }"));
    }
}

TEST_F(DialogMenuStyleTest, WithoutColoursOnlyTheSheetsAreGivenAndWithoutNodesNothingIs) {
    {
        CMenuDialog bare("/bare", m, loader);
        bare.LoadMenuBar(*bar);
        bare.CustomizeMenuItems(*bar);
        for (CRecordingMenu* menu : {bar.get(), file_, recent}) EXPECT_TRUE(menu->calls.empty());
    }
    CMenuDialog plain("/plain", m, loader);
    plain.LoadMenuBar(*bar);
    plain.CustomizeMenuItems(*file_);  // a drop-down menu given directly is styled itself
    ASSERT_EQ(bar->calls.size(), 1u);
    EXPECT_EQ(bar->calls[0].sheet, CStringUtf8("QMenuBar { color: green; }"));
    EXPECT_EQ(bar->calls[0].shadowColour, 0u);  // no colour: no shadow
    EXPECT_EQ(bar->calls[0].shadowOffset, Poker::scl::CPoint(0, 0));
    for (CRecordingMenu* menu : {file_, recent}) {
        ASSERT_EQ(menu->calls.size(), 1u);
        EXPECT_EQ(menu->calls[0].sheet, CStringUtf8("QMenu { color: gray; }"));
        EXPECT_EQ(menu->calls[0].checkMarkColour, 0u);
    }
}

}  // namespace
