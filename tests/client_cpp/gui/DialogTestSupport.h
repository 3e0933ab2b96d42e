#pragma once

// Shared aids of the dialog tests: one QApplication per program (on the X
// server of the test run when QT_QPA_PLATFORM says xcb, else offscreen) with
// its own temporary home, the base client skin of the checkout, a data
// model without connection with its notification pump, and a test dialog
// over either back end whose node the test names.

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/NotificationPump.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "support/TestApplication.h"

namespace dlgtest {

inline const QString& home() { return tvltest::testHome("tvl-dlg"); }

inline QApplication* app() {
    if (tvltest::makeTestApplication("test_gui_dialogs", "tvl-dlg", "offscreen", false)) {
        // The skins of the checkout stand in for the content folder.
        Poker::gui::skinEnvironment().contentFolder = [] {
            return tvl::base::CStringUtf8((QString(TVL_SOURCE_DIR) + "/").toUtf8().constData());
        };
        Poker::gui::CClientSkinsManager::instance().SetSkinPath(
            tvl::base::CStringUtf8((QString(TVL_SOURCE_DIR) + "/skins/client/base").toUtf8().constData()));
    }
    return static_cast<QApplication*>(QCoreApplication::instance());
}

inline void spin(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A data model that never connects, with its pump resumed.
struct CModel {
    CModel()
        : application(app()),
          model(std::make_unique<Poker::cdm::CClientDataModel>(tvl::base::CStringUtf8(), tvl::base::CStringUtf8(),
                                                                false)),
          pump(std::make_unique<Poker::cc::CNotificationPump>(model.get())) {
        pump->resume();
    }
    // One pass of the model loop, then the GUI thread's turn.
    void pass() {
        pump->pumpNotifications();
        spin(30);
    }
    void push(std::unique_ptr<Poker::cdm::CNotification> n) { model->notificationQueue().push(std::move(n)); }

    // Made first: the pump's Qt objects need the application.
    QApplication* application;
    std::unique_ptr<Poker::cdm::CClientDataModel> model;
    std::unique_ptr<Poker::cc::CNotificationPump> pump;
};

// A dialog over the back end Base whose node the test names.
template <class Base>
class CTestDialog : public Base {
public:
    CTestDialog(const char* node, Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPump* pump,
                Poker::gui::CPokerDialogsHolder* owner = nullptr)
        : Base(model, pump, owner, false), m_node(node) {}
    tvl::base::CStringUtf8 getFormNodeName() const override { return m_node; }
    void EnableControls() override {
        ++enabled;
        layoutSteps.push_back("enable");
        Base::EnableControls();
    }
    void LoadSkin() override {
        layoutSteps.push_back("skin");
        Base::LoadSkin();
    }
    void onBeforeLayout() override { layoutSteps.push_back("before"); }
    void onAfterLayout() override { layoutSteps.push_back("after"); }
    void onNotification(const Poker::cdm::CNotification* n) override {
        kinds.push_back(n->getKind());
        Base::onNotification(n);
    }
    void WillShowHide(bool shown, bool topLevel, Poker::gui::IPokerDialog* top,
                      Poker::gui::IPokerDialog* dialog) override {
        showHide.push_back({shown, dialog});
        Base::WillShowHide(shown, topLevel, top, dialog);
    }

    // As a form whose skin gives no size.
    void forgetOriginalSize() { this->Poker::gui::IPokerDialog::m_originalSize = Poker::scl::CSize(); }

    tvl::base::CStringUtf8 m_node;
    int enabled = 0;
    std::vector<std::string> layoutSteps;
    std::vector<std::uint32_t> kinds;
    std::vector<std::pair<bool, Poker::gui::IPokerDialog*>> showHide;
};

using CWidgetTestDialog = CTestDialog<Poker::gui::CWidgetPokerDialog>;
using CQuickTestDialog = CTestDialog<Poker::gui::CQuickPokerDialog>;

// The share of pixels of the image that differ from the colour by more than
// a little in any channel.
inline double shareDiffering(const QImage& image, QRgb colour) {
    if (image.isNull()) return 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    long differing = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) > 24 || std::abs(qGreen(p) - qGreen(colour)) > 24 ||
                std::abs(qBlue(p) - qBlue(colour)) > 24)
                ++differing;
        }
    }
    return static_cast<double>(differing) / (rgb.width() * rgb.height());
}

}  // namespace dlgtest
