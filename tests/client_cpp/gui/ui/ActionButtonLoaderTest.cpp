// The skin loader of the table's action buttons, and the loaders' forms that
// take the pointer holding a control.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_cpp/gui/base/SkinTestUtil.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "gui/ui/iactionbutton.h"
#include "scl/base/sclimagematrix.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/icheckbox.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclcheckbox.h"
#include "support/ExceptionText.h"
#include "tvl/Core/Exception.h"
#include "tvl/Xml/Xml.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;
using skintest::pngBytes;

namespace {

struct CActionClicks : Poker::scl::IButtonEvents, Poker::scl::ICheckBoxEvents {
    void buttonClicked(Poker::scl::IButton*) override {}
    void checkBoxClicked(Poker::scl::ICheckBox*) override {}
};

const char kActionLayout[] = R"(<res>
  <table>
    <btnaction1 tabStop='false'><pos x='10' y='400' w='90' h='30'/><img src='strip.png' hasHot='true'/>
      <action type='pa.fold'/>
      <action/>
      <balloon type='pa.wait'/>
      <action type='pa.check'/>
      <action type='pa.fold'/>
      <action type='PA.FOLD'/>
    </btnaction1>
    <btnaction2><pos w='90' h='30'/><action type='pa.raise'/></btnaction2>
    <chk><pos w='90' h='20'/></chk>
  </table>
</res>)";

using CWidgetActionButton = CActionButtonImpl<Poker::scl::CWidgetButton>;

class ActionButtonLoaderTest : public ::testing::Test {
protected:
    ActionButtonLoaderTest() {
        m_tree.write("skins/table/base/strip.png", pngBytes(90, 90));
        m_tree.write("skins/table/base/res.xml", kActionLayout);
        m_provider.setRootPath(m_tree.path("skins/table/base"));
        m_loader.loadDocument(m_tree.path("skins/table/base/res.xml"));
    }
    static std::vector<std::string> keysOf(const IActionButton& button) {
        std::vector<std::string> keys;
        for (const CStringUtf8& key : button.getActionKeys()) keys.emplace_back(key.c_str(), key.size());
        return keys;
    }
    static std::string textOf(IActionButton* button) {
        CStringUtf8 text;
        Poker::scl::WIN(button)->getText(text);
        return std::string(text.c_str(), text.size());
    }

    skintest::CContentTree m_tree;
    CResFSDataProvider m_provider;
    CResLoader m_loader{&m_provider, nullptr};
    CActionClicks m_events;
};

}  // namespace

TEST_F(ActionButtonLoaderTest, LoadsTheButtonAndItsActionKeysInDocumentOrder) {
    std::unique_ptr<IActionButton> button(IActionButton::createInstance(0, &m_events));
    button->addActionKey(CStringUtf8("pa.stale"));
    button->addAction(9);
    ASSERT_TRUE(button->setAction(9));

    m_loader.loadActionButton(nullptr, 31, CStringUtf8("/table/btnaction1"), 0, button.get());

    // Only "action" children with a type count, each key once, case kept.
    EXPECT_EQ(keysOf(*button), (std::vector<std::string>{"pa.fold", "pa.check", "PA.FOLD"}));
    // The earlier actions went with the keys; the current one stays.
    EXPECT_TRUE(button->getActions().empty());
    EXPECT_EQ(button->getAction(), 9);

    // Loaded as a button: images with the hot row, the skin's flags, no caption.
    auto* asButton = dynamic_cast<Poker::scl::IButton*>(button.get());
    EXPECT_EQ(asButton->m_images.rows(), 3);
    auto& control = Poker::scl::CTRL(*asButton);
    EXPECT_EQ(control.m_flags & 0x80Au, 0x80Au);
    EXPECT_EQ(Poker::scl::WIN(asButton)->getCtrlId(), 31);
    EXPECT_EQ(textOf(button.get()), "");

    // Loading again replaces the keys.
    m_loader.loadActionButton(nullptr, 32, CStringUtf8("/table/btnaction2"), 0, button.get());
    EXPECT_EQ(keysOf(*button), (std::vector<std::string>{"pa.raise"}));
    // Without images the button shows the end of its node path.
    EXPECT_EQ(textOf(button.get()), "..e/btnaction2");
}

TEST_F(ActionButtonLoaderTest, MissingNodeChangesNothing) {
    std::unique_ptr<IActionButton> button(IActionButton::createInstance(0, &m_events));
    button->addActionKey(CStringUtf8("pa.call"));
    EXPECT_THROW(m_loader.loadActionButton(nullptr, 1, CStringUtf8("/table/btnaction9"), 0, button.get()),
                 tvl::base::xml::EElementNotFound);
    EXPECT_EQ(keysOf(*button), (std::vector<std::string>{"pa.call"}));
}

TEST_F(ActionButtonLoaderTest, PointerFormsForwardAndRefuseANullControl) {
    CWidgetActionButton* action = new CWidgetActionButton(&m_events);
    std::unique_ptr<IActionButton> owner(action);
    m_loader.loadActionButton(nullptr, 5, CStringUtf8("/table/btnaction2"), 0, action);
    EXPECT_EQ(keysOf(*action), (std::vector<std::string>{"pa.raise"}));

    std::unique_ptr<Poker::scl::CWidgetButton> plain(new Poker::scl::CWidgetButton(&m_events, false, false));
    Poker::scl::CWidgetButton* held = plain.get();
    m_loader.loadButton(nullptr, 6, CStringUtf8("/table/btnaction1"), 0, CStringUtf8("Fold"), held);
    EXPECT_EQ(held->m_images.rows(), 3);

    std::unique_ptr<Poker::scl::CWidgetCheckBox> box(new Poker::scl::CWidgetCheckBox(&m_events));
    Poker::scl::CWidgetCheckBox* heldBox = box.get();
    m_loader.loadCheckBox(nullptr, 8, CStringUtf8("/table/chk"), 0, CStringUtf8("Auto"), heldBox);
    EXPECT_EQ(Poker::scl::WIN(heldBox)->getCtrlId(), 8);

    CWidgetActionButton* none = nullptr;
    EXPECT_EQ(testsupport::whatOf<tvl::base::ELogicError>(
                  [&] { m_loader.loadActionButton(nullptr, 5, CStringUtf8("/table/btnaction2"), 0, none); }),
              "Assertion failed [CResLoader]: control != nullptr");
    Poker::scl::CWidgetCheckBox* noBox = nullptr;
    EXPECT_THROW(m_loader.loadCheckBox(nullptr, 8, CStringUtf8("/table/chk"), 0, CStringUtf8(), noBox),
                 tvl::base::ELogicError);
}
