#pragma once

// Binds the dialog logic to one of the two form back ends: the form's own
// events (creation of the native window, activation, keys, resizing,
// closing, destruction, timers) reach the dialog here. Concrete forms derive
// from CWidgetPokerDialog or CQuickPokerDialog; a factory that may build
// either asks isQuickWindowType with the form's node.

#include <type_traits>

#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/istatic.h"
#include "scl/ui/quick/sclquickform.h"
#include "scl/ui/widgets/sclform.h"

namespace Poker {
namespace gui {

// Logic is IPokerDialog for dialogs and IPokerPanel for panels.
template <class Base, class Logic = IPokerDialog>
class CPokerDialogImpl : public Base, public Logic {
public:
    CPokerDialogImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, CPokerDialogsHolder* owner,
                     bool countRequests)
        : Base(), Logic(dataModel, pump, owner, countRequests) {
        this->m_logoStatic.reset(scl::IStatic::createInstance(backEnd()));
        this->m_captionStatic.reset(scl::IStatic::createInstance(backEnd()));
        this->m_deleteOnClose = true;
    }
    ~CPokerDialogImpl() override { destroy(); }

    // getText(key) is the skin's text; the window's title is getWindowTitle.
    using Logic::getText;
    // The form's own panel creation and the dialog's panel from the skin.
    using Base::createPanel;
    using Logic::createPanel;

    // Panels are laid out by their parent and keep a few rules of their own.
    static constexpr bool kPanel = std::is_same<Logic, IPokerPanel>::value;

    static constexpr scl::WindowingSubsystem backEnd() {
        return std::is_same<Base, scl::CQuickForm>::value ? scl::WindowingSubsystem::wsQuick
                                                          : scl::WindowingSubsystem::wsWidgets;
    }

    void destroy() override {
        if (this->isWindow() || !this->m_invokeQueue.empty()) this->dialogWindowDestroyed();
        Base::destroy();
    }
    void postCreateWindow(QObject* object, int ctrlId) override {
        Base::postCreateWindow(object, ctrlId);
        this->InitDialog();
    }
    void onTimerFired(scl::CTimer* timer) override {
        if (!this->dialogTimerFired(timer)) Base::onTimerFired(timer);
    }
    void formClosing(int result) override {
        // A panel that closes itself announces its hiding first (once).
        if constexpr (kPanel) {
            if (this->isClosing()) this->PostWillShowHide(false);
        }
        if (this->m_disconnectPanel != nullptr) this->destroyDisconnectPanel();
        Base::formClosing(result);
        this->dialogClosing(result);
    }
    QSize getOriginalSize() const override { return QSize(Logic::m_originalSize.width, Logic::m_originalSize.height); }
    void formActivated(bool active, bool activeForm) override {
        Base::formActivated(active, activeForm);
        this->dialogActivated(active);
    }
    bool formKeyPressed(int key, unsigned modifiers, const tvl::base::CStringUtf8& text) override {
        if (this->dialogKeyPressed(key, modifiers)) return true;
        return Base::formKeyPressed(key, modifiers, text);
    }
    bool formResizing(const scl::CPosition& current, scl::CPosition& proposed, int edges) override {
        this->dialogResizing(current, proposed, edges);
        return true;
    }
    // A panel laid out again by its parent gets a new window.
    void createPanel(scl::IWindow* parent) override {
        if constexpr (kPanel) {
            if (this->isWindow()) this->destroy();
        }
        Base::createPanel(parent);
    }
    // A box over a dialog comes with the click sound (when sounds are on).
    int showMessageBox(int kind, const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                       bool isQuestion, bool withoutActivating, const tvl::base::CStringUtf8& checkBoxText,
                       bool* checked, const tvl::base::CStringUtf8& yesText,
                       const tvl::base::CStringUtf8& noText) override {
        this->playClickSound();
        return Base::showMessageBox(kind, text, caption, isQuestion, withoutActivating, checkBoxText, checked,
                                    yesText, noText);
    }
    void showMessageBoxAsync(int kind, const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                             bool isQuestion, bool withoutActivating, const tvl::base::CStringUtf8& checkBoxText,
                             bool checked, const scl::TModalCallback& callback,
                             const tvl::base::CStringUtf8& yesText, const tvl::base::CStringUtf8& noText) override {
        this->playClickSound();
        Base::showMessageBoxAsync(kind, text, caption, isQuestion, withoutActivating, checkBoxText, checked, callback,
                                  yesText, noText);
    }
    // A panel is laid out again by its parent, not by itself.
    void ReinitDialog(bool rescale) override {
        if constexpr (!kPanel) Logic::ReinitDialog(rescale);
    }
    // A panel's background starts empty, and its parent sizes it freely.
    void LoadBackground() override {
        if constexpr (kPanel) {
            if (this->hasBackgroundStatic()) this->backgroundStatic()->m_images.clear();
        }
        Logic::LoadBackground();
        if constexpr (kPanel) this->m_minimumSize = scl::CSize(10, 10);
    }
    // After a collapse or expansion the panel's rectangle is its saved one.
    void updateBackgroundImage(bool collapsed) override {
        Logic::updateBackgroundImage(collapsed);
        if constexpr (kPanel) this->setOriginalPosition(this->m_position);
    }
    // A panel is updating between the begin and the end of a resize.
    bool isUpdating() const override {
        if constexpr (kPanel) return this->m_isUpdating;
        return Base::isUpdating();
    }
    // The child poker panels are placed with the other children.
    void formResized(const QSize& oldSize, const QSize& newSize) override {
        Base::formResized(oldSize, newSize);
        this->placeChildPanels(scl::CSize(oldSize.width(), oldSize.height()),
                               scl::CSize(newSize.width(), newSize.height()));
    }
    bool endUpdate(const scl::CPosition& newFrame, bool sizeChanged) override {
        Base::endUpdate(newFrame, sizeChanged);
        this->dialogResizeFinished(sizeChanged);
        return true;
    }
    // The child poker panels move with the other children (menu bar shown,
    // hidden or resized).
    void applyToChildWindows(int dy) override {
        Base::applyToChildWindows(dy);
        this->movePanelsBy(dy);
    }
    void menuBarResized(scl::IMenu* menuBar, const QSize& oldSize, const QSize& newSize) override {
        Base::menuBarResized(menuBar, oldSize, newSize);
        const int difference = newSize.height() - oldSize.height();
        if (difference != 0) {
            this->m_minimumWindowSize.height += difference;
            if (this->isWindow()) this->setMinimumSize(this->m_minimumWindowSize);
        }
    }
    void alignPosition(scl::CPosition& rect, const scl::CPosition& area, int frameWidth, int frameHeight) override {
        if (this->isCollapsed()) {
            // Placed so that the expanded form would fit as well.
            scl::CPosition expanded = rect;
            expanded.height += this->m_expandingHeight;
            Base::alignPosition(expanded, area, frameWidth, frameHeight);
            rect.y = expanded.y;
        }
        Base::alignPosition(rect, area, frameWidth, frameHeight);
    }
};

class CWidgetPokerDialog : public CPokerDialogImpl<scl::CWidgetForm> {
public:
    CWidgetPokerDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, CPokerDialogsHolder* owner,
                       bool countRequests);
    ~CWidgetPokerDialog() override;
};

class CQuickPokerDialog : public CPokerDialogImpl<scl::CQuickForm> {
public:
    CQuickPokerDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, CPokerDialogsHolder* owner,
                      bool countRequests);
    ~CQuickPokerDialog() override;
    // The background lies below every other item of the form.
    void InitDialog() override;
};

// Whether the form at nodePath is to be built over Qt Quick: its attribute
// "windowType" containing "quick" (any case) says yes, "widget" no, anything
// else (or no node) the default.
bool isQuickWindowType(const CResLoader& loader, const tvl::base::CStringUtf8& nodePath, bool defaultQuick);

// Panels: placed inside another form by their parent, from their own node.
class CWidgetPokerPanel : public CPokerDialogImpl<scl::CWidgetForm, IPokerPanel> {
public:
    CWidgetPokerPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, CPokerDialogsHolder* owner,
                      bool countRequests);
    ~CWidgetPokerPanel() override;
};

class CQuickPokerPanel : public CPokerDialogImpl<scl::CQuickForm, IPokerPanel> {
public:
    CQuickPokerPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, CPokerDialogsHolder* owner,
                     bool countRequests);
    ~CQuickPokerPanel() override;
    void InitDialog() override;
};

}  // namespace gui
}  // namespace Poker
