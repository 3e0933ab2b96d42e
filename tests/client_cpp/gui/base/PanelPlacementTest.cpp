// Panel placement from the panel's own node: position, design size, anchors,
// visibility, and the loader's scaling context on every way out.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "SkinTestUtil.h"
#include "gui/base/guipokerdialog.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "scl/base/sclfont.h"
#include "scl/ui/iform.h"
#include "scl/ui/istatic.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/widgets/sclform.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;
using namespace Poker::scl;
using skintest::str;

namespace {

class CTestPanel : public CWidgetForm, public IPokerPanel {
public:
    explicit CTestPanel(const char* node) : m_node(node) {}
    CStringUtf8 getFormNodeName() const override { return m_node; }
    void createPanel(IWindow* parent) override {
        if (m_failCreation) throw std::runtime_error("no window");
        if (m_onCreate) m_onCreate();
        CWidgetForm::createPanel(parent);
    }
    void onPanelHook() override { ++m_hooks; }
    const CPosition& placed() const { return static_cast<const IPokerPanel&>(*this).m_position; }

    CStringUtf8 m_node;
    bool m_failCreation = false;
    std::function<void()> m_onCreate;
    int m_hooks = 0;
};

const char kPanels[] = R"(<res>
  <host>
    <info h-anchor='center' v-anchor='middle'><pos x='10' y='20' w='200' h='100'/><resize w='K' h='K'/></info>
    <side h-anchor='right' ignore-safe-area='true' visible='false'><pos x='5' y='6' w='50' h='60'/></side>
    <plain><pos x='7' y='8' w='30' h='40'/></plain>
    <pic><pos x='1' y='1'/><img w='300' h='200'/><resize w='K' h='K'/></pic>
  </host>
</res>)";

class PanelPlacementTest : public ::testing::Test {
protected:
    PanelPlacementTest() {
        m_tree.loadBaseSkin(kPanels, m_provider, m_loader);
        m_host.reset(IForm::createInstance(WindowingSubsystem::wsWidgets));
        m_host->createTopLevelForm(nullptr);
    }
    IWindow* host() { return WIN(m_host.get()); }

    skintest::CContentTree m_tree;
    CResFSDataProvider m_provider;
    CResLoader m_loader{&m_provider, nullptr};
    std::unique_ptr<IForm> m_host;
};

}  // namespace

TEST_F(PanelPlacementTest, PositionAnchorsAndVisibility) {
    CTestPanel info("/host/info");
    info.setAnchors(0x40);
    m_loader.loadControl(host(), 12, 0, &info);
    ASSERT_TRUE(info.isWindow());
    EXPECT_EQ(info.getCtrlId(), 12);
    EXPECT_EQ(info.getAnchors(), 15u);
    EXPECT_EQ(info.placed().x, 10);
    EXPECT_EQ(info.placed().width, 200);
    EXPECT_EQ(info.CWidgetForm::m_originalSize, CSize(200, 100));
    EXPECT_EQ(info.m_defaultWidth, 200);
    EXPECT_EQ(info.m_hooks, 1);

    CTestPanel plain("/host/plain");
    plain.setAnchors(0x40);
    m_loader.loadControl(host(), 13, 0, &plain);
    EXPECT_EQ(plain.getAnchors(), 0x40u);  // no anchors in the node: unchanged

    CTestPanel side("/host/side");
    m_loader.setSafeAreaInsets(0, 44, 0, 0);
    m_loader.loadControl(host(), 14, 0, &side);
    EXPECT_EQ(side.getAnchors(), 2u);
    EXPECT_TRUE(side.isIgnoreSafeArea());
    EXPECT_FALSE(side.isVisible());
    EXPECT_EQ(m_loader.getSafeAreaInsets().top, 44);  // the loader's insets are back

    // A parent that is not a form: placed at 0, 0 unless the caller keeps x and y.
    m_loader.clearSafeAreaInsets();
    std::unique_ptr<IStatic> holder(IStatic::createInstance(WindowingSubsystem::wsWidgets));
    holder->applySkin(host(), CPosition(0, 0, 300, 300), "", CFont(), 0, 1);
    CTestPanel loose("/host/plain");
    m_loader.loadControl(WIN(holder.get()), 15, 0, &loose);
    EXPECT_EQ(loose.placed().x, 0);
    EXPECT_EQ(loose.placed().y, 0);
    CTestPanel kept("/host/plain");
    m_loader.loadControl(WIN(holder.get()), 15, 0x80000000u, &kept);
    EXPECT_EQ(kept.placed().x, 7);
}

TEST_F(PanelPlacementTest, DesignSizeFromTheImageWhenScaled) {
    m_loader.setWindowSizes({1000, 800}, {1500, 1200});
    CTestPanel pic("/host/pic");
    CSize designWhileCreated, windowWhileCreated;
    pic.m_onCreate = [&] {
        designWhileCreated = m_loader.getDesignWindowSize();
        windowWhileCreated = m_loader.getWindowSize();
    };
    m_loader.loadControl(host(), 16, 0, &pic);
    EXPECT_EQ(designWhileCreated, CSize(300, 200));  // the panel's controls scale from its design size
    EXPECT_EQ(windowWhileCreated, CSize(450, 300));
    EXPECT_EQ(pic.m_defaultWidth, 300);   // the declared image size is the design size
    EXPECT_EQ(pic.m_defaultHeight, 200);
    EXPECT_EQ(pic.placed().width, 0 + pic.getBackgroundWidth());
    EXPECT_EQ(m_loader.getWindowSize(), CSize(1500, 1200));
    EXPECT_TRUE(m_loader.isScalingNeeded());
}

TEST_F(PanelPlacementTest, ContextRestoredWhenTheWindowCannotBeCreated) {
    m_loader.setWindowSizes({1000, 800}, {1500, 1200});
    m_loader.setSafeAreaInsets(3, 44, 0, 0);
    CTestPanel info("/host/info");
    info.m_failCreation = true;
    EXPECT_THROW(m_loader.loadControl(host(), 12, 0, &info), std::runtime_error);
    EXPECT_EQ(m_loader.getDesignWindowSize(), CSize(1000, 800));
    EXPECT_EQ(m_loader.getWindowSize(), CSize(1500, 1200));
    EXPECT_EQ(m_loader.getSafeAreaInsets().left, 3);
    EXPECT_EQ(m_loader.getSafeAreaInsets().top, 44);
    CTestPanel missing("/host/none");
    EXPECT_THROW(m_loader.loadControl(host(), 12, 0, &missing), tvl::base::xml::EElementNotFound);
}
