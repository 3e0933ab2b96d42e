#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

#include "../gui/base/SkinTestUtil.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/istatic.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/widgets/sclform.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"

using namespace Poker;
using tvl::base::CStringUtf8;

namespace {

class CButtonsForm : public scl::CWidgetForm, public scl::IButtonEvents {
public:
    CButtonsForm() { createTopLevelForm(nullptr); }
    void buttonClicked(scl::IButton*) override {}
};

class ShowOnlyButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        QImage strip(60, 80, QImage::Format_ARGB32);
        strip.fill(Qt::gray);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        strip.save(&buffer, "PNG");
        m_tree.write("skins/client/base/b.png", bytes);
        m_tree.loadBaseSkin("<res><f><b><pos w='60' h='20'/><img src='b.png'/></b><s><pos w='80' h='20'/></s></f></res>",
                            m_provider, m_loader);
        for (int i = 0; i < 3; ++i) {
            m_buttons.emplace_back(scl::IButton::createInstance(scl::WindowingSubsystem::wsWidgets, &m_form));
            m_loader.loadButton(&m_form, static_cast<std::uint32_t>(10 + i), "/f/b", 0x0B, "B", m_buttons.back().get());
        }
    }
    std::vector<scl::IButton*> list() {
        std::vector<scl::IButton*> out;
        for (auto& b : m_buttons) out.push_back(b.get());
        return out;
    }
    // (visible, enabled) of each button, as the form would show them.
    std::vector<std::pair<bool, bool>> states() {
        std::vector<std::pair<bool, bool>> out;
        for (auto& b : m_buttons) {
            scl::IWindow& w = WIN(*b);
            out.emplace_back(!qobject_cast<QWidget*>(w.qObject())->isHidden(), w.isEnabled());
        }
        return out;
    }

    skintest::CContentTree m_tree;
    gui::CResFSDataProviderWithNLS m_provider;
    gui::CResLoader m_loader{&m_provider, nullptr};
    CButtonsForm m_form;
    std::vector<std::unique_ptr<scl::IButton>> m_buttons;
};

using States = std::vector<std::pair<bool, bool>>;

TEST_F(ShowOnlyButtonTest, OneButtonShown) {
    utils::showOnlyButton(true, 1, list());
    EXPECT_EQ(states(), (States{{false, false}, {true, true}, {false, false}}));
    utils::showOnlyButton(false, 1, list());
    EXPECT_EQ(states(), (States{{false, false}, {true, false}, {false, false}}));
    utils::showOnlyButton(true, -1, list());
    EXPECT_EQ(states(), (States{{false, false}, {false, false}, {false, false}}));
    // The list ends at the first null pointer: the third button is not reached.
    utils::showOnlyButton(true, 0, list());
    EXPECT_EQ(states(), (States{{true, true}, {false, false}, {false, false}}));
    utils::showOnlyButton(true, 2, {m_buttons[0].get(), nullptr, m_buttons[2].get()});
    EXPECT_EQ(states(), (States{{false, false}, {false, false}, {false, false}}));
}

TEST_F(ShowOnlyButtonTest, RequiredFieldOnAToolkitLabel) {
    std::unique_ptr<scl::IStatic> label(scl::IStatic::createInstance(scl::WindowingSubsystem::wsWidgets));
    utils::markRequiredField(label.get());  // no window yet: nothing happens
    m_loader.loadStatic(&m_form, 20, "/f/s", 0, "Nick", label.get());
    utils::markRequiredField(label.get());
    utils::markRequiredField(label.get());
    EXPECT_EQ(WIN(*label).getText(), "Nick *");
}

TEST(Foreground, HiddenAndMinimisedWindows) {
    QWidget hidden;
    hidden.setWindowState(Qt::WindowMinimized);
    utils::makeForeground(&hidden);
    EXPECT_TRUE(hidden.isVisible());
    EXPECT_FALSE(hidden.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(hidden.windowState() & Qt::WindowActive);
    QWidget shown;
    shown.show();
    utils::makeForeground(&shown);
    EXPECT_TRUE(shown.isVisible());
}

}  // namespace
