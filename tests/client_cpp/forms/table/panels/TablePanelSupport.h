#pragma once

// A table window of either back end with the table skin of the checkout,
// and what the panel tests do with the panels it hosts: open one from the
// skin inside the window, grab the window from the screen, press on it.

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_cpp/common/config/ConfigTestUtil.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/config/ValueTextConverter.h"
#include "gui/base/guiskinsmanager.h"

namespace paneltest {

using tvl::base::CStringUtf8;
using Poker::scl::WindowingSubsystem;

template <class TWindow>
struct Backend;
template <>
struct Backend<wintest::CWidgetWindow> {
    static constexpr WindowingSubsystem kind = WindowingSubsystem::wsWidgets;
};
template <>
struct Backend<wintest::CQuickWindow> {
    static constexpr WindowingSubsystem kind = WindowingSubsystem::wsQuick;
};
struct BackendName {
    template <class T>
    static std::string GetName(int) {
        return Backend<T>::kind == WindowingSubsystem::wsQuick ? "Quick" : "Widgets";
    }
};
using Windows = ::testing::Types<wintest::CWidgetWindow, wintest::CQuickWindow>;

// The table skin's text table of the table (the panels' texts).
inline Poker::CStringsBundle& tableTexts(std::uint32_t tableId) {
    return Poker::gui::CClientTableSkinsManager::instance().getSkinsManager(tableId)->m_textTable;
}

// The server's option texts the panels read, as the room would send them.
inline void configure(Poker::cdm::CClientDataModel& model, const std::string& body) {
    configtest::Doc doc("<config><custom-options>" + body + "</custom-options><rate-table/></config>");
    model.miniConfig().configure(doc.root, 1);
}
inline void configure(Poker::cdm::CClientDataModel& model, const std::string& options, const std::string& rest) {
    configtest::Doc doc("<config><custom-options>" + options + "</custom-options><rate-table/>" + rest + "</config>");
    model.miniConfig().configure(doc.root, 1);
}

// The base table skin has one background for every kind of table. The
// window records the buttons handed to it instead of acting on them.
template <class TWindow>
struct CHostWindow : TWindow {
    using TWindow::TWindow;
    CStringUtf8 getBackgroundName() const override { return "background"; }
    void buttonClicked(Poker::scl::IButton* button) override {
        handed.push_back(button != nullptr ? Poker::scl::WIN(button)->getCtrlId() : -100);
    }
    std::vector<int> handed;
};

// A window over a table of the checkout's skins; shown on request.
template <class TWindow>
struct CHost {
    CHost(dlgtest::CModel& m, const Poker::CTableInfo& table) {
        wintest::useCheckoutSkins(table.tableId);
        window = std::make_unique<CHostWindow<TWindow>>(m, table);
        window->initTable(table, 0, false);
    }
    ~CHost() {
        if (window && window->isWindow()) window->destroy();
    }
    void show() {
        window->createTopLevelForm(nullptr);
        ASSERT_TRUE(window->isWindow());
        window->dialogWindow()->showWindowImmediately(true);
        // The window is drawn at its skin's size once the X server shows it.
        dlgtest::waitFor([&] {
            QObject* object = window->dialogWindow()->qObject();
            if (auto* quick = qobject_cast<QQuickWindow*>(object)) return quick->isExposed() && quick->width() > 200;
            auto* widget = qobject_cast<QWidget*>(object);
            return widget != nullptr && widget->isVisible() && widget->width() > 200;
        });
        dlgtest::spin(100);
    }
    // Creates the panel through the window's own panel creation and shows it.
    Poker::gui::IPokerPanel* open(const std::function<Poker::gui::IPokerPanel*()>& factory) {
        Poker::gui::IPokerPanel* panel = window->createPanel(window->dialogWindow(), factory, true, true);
        if (panel == nullptr) return nullptr;
        panel->showPanel();
        dlgtest::waitFor([&] {
            return panel->viewStackController() == nullptr || !panel->viewStackController()->isAnimating();
        });
        dlgtest::spin(600);
        return panel;
    }
    QImage grab() const {
        QObject* object = window->dialogWindow()->qObject();
        QImage shot;
        if (auto* quick = qobject_cast<QQuickWindow*>(object)) {
            shot = quick->grabWindow();
        } else if (auto* widget = qobject_cast<QWidget*>(object)) {
            shot = widget->grab().toImage();
        }
        shot = shot.convertToFormat(QImage::Format_RGB32);
        shot.save(QDir::tempPath() + "/tvl-panels-" + QString::number(static_cast<int>(Backend<TWindow>::kind)) +
                  ".png");
        return shot;
    }
    std::unique_ptr<CHostWindow<TWindow>> window;
};

// The place of a control of a panel in the window: the panel's window
// position plus the control's.
inline Poker::scl::CPosition placeInWindow(Poker::gui::IPokerPanel& panel, Poker::scl::IWindow* control) {
    const Poker::scl::CPosition p = panel.dialogWindow()->getFramePosition();
    Poker::scl::CPosition c = control->getFramePosition();
    c.x += p.x;
    c.y += p.y;
    return c;
}

// Waits until the panel's dialog is gone (its close animation ended).
inline bool waitClosed(Poker::gui::IPokerPanel* panel) {
    const void* address = static_cast<Poker::gui::IPokerDialog*>(panel);
    return dlgtest::waitFor([&] { return !Poker::gui::IPokerDialog::isPokerDialog(address); }, 5000);
}

inline double shareDiffering(const QImage& shot, const Poker::scl::CPosition& where, QRgb under) {
    return dlgtest::shareDiffering(shot.copy(where.x, where.y, where.width, where.height), under);
}

inline bool near(QRgb a, QRgb b, int tolerance = 24) {
    return std::abs(qRed(a) - qRed(b)) < tolerance && std::abs(qGreen(a) - qGreen(b)) < tolerance &&
           std::abs(qBlue(a) - qBlue(b)) < tolerance;
}

// The colours of the panels' pictures in the table skin.
const QRgb kPanelBackground = qRgb(0x14, 0x20, 0x2a);
const QRgb kTextBackground = qRgb(0x0a, 0x12, 0x18);

}  // namespace paneltest
