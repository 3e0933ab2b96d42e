#pragma once

// The logic base of every dialog and panel of the client. A concrete form is
// always this class mixed into a toolkit form by CPokerDialogImpl (widgets or
// Qt Quick): the dialog is the form's notification sink, lays the form out
// from its skin node, defers work to the event loop, closes itself safely
// while boxes or modal children are open, reports initialisation errors in
// message boxes and keeps a registry of live dialogs, so that code that kept a
// dialog pointer across a turn of the event loop can test it before use.
// GUI thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "clientcore/app/NotificationSink.h"
#include "clientcore/app/QueuedNotificationSink.h"
#include "gui/base/guiskinls.h"
#include "scl/base/sclposition.h"
#include "scl/ui/sclcontrolposition.h"
#include "scl/ui/sclviewstackcontroller.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {
class CClientDataModel;
class CNotification;
}  // namespace cdm
namespace cc {
class CNotificationPump;
}
namespace scl {
class CImageMatrix;
class CTimer;
class IForm;
class IMenu;
class IStatic;
class IWindow;
}  // namespace scl

namespace gui {
class CResLoader;
class CPokerDialogsHolder;
class IPokerPanel;

class IPokerDialog : public cc::IQueuedNotificationSink, public CSkinLS {
public:
    // Notification kinds this base handles itself.
    enum ENotificationKind : std::uint32_t {
        nkConnected = 2,
        nkDisconnected = 3,
        nkLocaleChanged = 4,
        nkSkinChanged = 5,
        nkDialogShown = 68,
        nkDialogHidden = 69,
        nkOrientationChanged = 70,
    };

    // Builds the panel that shows a lost lobby connection over a dialog:
    // (back end: 0 widgets, 1 Qt Quick; data model; pump; node path). The
    // forms install it at start; without it no panel is shown.
    using TDisconnectPanelFactory = std::function<IPokerPanel*(int, cdm::CClientDataModel*, cc::CNotificationPump*,
                                                               const tvl::base::CStringUtf8&)>;
    static TDisconnectPanelFactory& disconnectPanelFactory();

    explicit IPokerDialog(cdm::CClientDataModel* dataModel = nullptr, cc::CNotificationPump* pump = nullptr,
                          CPokerDialogsHolder* owner = nullptr, bool countRequests = false);
    ~IPokerDialog() override;
    IPokerDialog(const IPokerDialog&) = delete;
    IPokerDialog& operator=(const IPokerDialog&) = delete;

    static bool isPokerDialog(const void* pointer);
    static std::size_t liveDialogCount();

    // --- notification sink --------------------------------------------------------------
    void onNotification(N notification) override;
    std::uint32_t getHandlerOverrideMask() override { return cc::hoOnRequestStateChanged; }
    void onRequestStateChanged(bool) override { EnableControls(); }
    bool hasPendingCallback() override { return static_cast<bool>(m_pendingCall); }
    void runPendingCallback() override;
    void clearPendingCallback() override { m_pendingCall = nullptr; }
    // Hands a notification that a form built itself straight to this dialog.
    void deliverNotification(N notification) { onNotification(notification); }

    // --- skin ---------------------------------------------------------------------------
    CStringsBundle& getTextTable() const override;
    virtual CResLoader& getResLoader() const;
    virtual tvl::base::CStringUtf8 getCaptionControlName() const;
    virtual tvl::base::CStringUtf8 getWindowTitle() const;
    virtual tvl::base::CStringUtf8 getFormBasePath() const;
    virtual tvl::base::CStringUtf8 getBackgroundImageAttr() const;
    // The node path of the dialog's section of the skin layout.
    virtual tvl::base::CStringUtf8 getFormNodeName() const = 0;
    // The id under which the dialog registers in its holder.
    virtual tvl::base::CStringUtf8 getFormNodePath() const { return getFormNodeName(); }
    virtual bool isSpecialForm() const { return false; }
    // The name under which the form's showing is counted in the usage
    // statistics: "dlg_" and the node name without its slashes.
    tvl::base::CStringUtf8 getScreenName() const;

    // --- layout -------------------------------------------------------------------------
    virtual void InitDialog();
    virtual void ReinitDialog(bool rescale);
    virtual void reloadLayout();
    virtual void LoadSkin();
    virtual void LoadBackground();
    virtual void LoadCommonControls();
    virtual void applyManualResize(bool manualResize);
    virtual bool LoadBorderless();
    virtual void EnableControls();
    virtual void LoadMenuBar(scl::IMenu& menuBar);
    virtual void CustomizeMenuItems(scl::IMenu& menu);
    virtual void LoadFormSize();
    virtual void LoadDefaultSize();
    virtual void applyFrameSize();
    // Hooks for forms around each layout from the skin (first and again);
    // the base does nothing there.
    virtual void onBeforeLayout() {}
    virtual void onAfterLayout() {}
    virtual void LoadResizeRules();
    virtual void setupResLoader(CResLoader& loader, scl::IWindow* window);
    virtual void resetResLoader(CResLoader& loader, scl::IWindow* window);
    // 1 portrait, 2 landscape. The base cannot turn and returns false; forms
    // that can turn re-lay themselves out here.
    virtual bool ApplyDeviceOrientation(std::uint32_t orientation);
    virtual bool onDeviceOrientationChanged(std::uint32_t orientation);
    virtual bool needDisconnectPanel(const cdm::CNotification& notification);
    virtual void updateBackgroundImage(bool collapsed);
    // After a panel's animation resized it: the background follows, deferred.
    virtual void updateBackgroundGeometry(scl::CViewStackController* controller, scl::IWindow* view);
    virtual bool isSkinChangeRelevant(const cdm::CNotification& notification);
    virtual tvl::base::CStringUtf8 formatCaption(const tvl::base::CStringUtf8& title);
    virtual void WillShowHide(bool shown, bool topLevel, IPokerDialog* topDialog, IPokerDialog* dialog);
    virtual void showChildPanels(bool announce);

    bool hasControlNode(const tvl::base::CStringUtf8& relativePath, scl::IWindow* existingControl);
    bool hasControlNodeTwin(const tvl::base::CStringUtf8& relativePath, scl::IWindow* existingControl) {
        return hasControlNode(relativePath, existingControl);
    }
    // The dialog's own loader set up for (or reset from) a layout at the
    // window's size.
    void setScalingSizesFor(scl::IWindow* window) { setupResLoader(getResLoader(), window); }
    void applyScalingFor(scl::IWindow* window) { resetResLoader(getResLoader(), window); }
    // Whether a panel's show or close animation runs.
    bool isViewStackAnimating() const;

    // --- deferred calls, the pending call --------------------------------------------------
    void invokeLater(const std::function<void()>& call, bool needsWindow);
    void setCallback(const std::function<void()>& call) { m_pendingCall = call; }
    std::size_t queuedCalls() const { return m_invokeQueue.size(); }

    // --- closing and errors ----------------------------------------------------------------
    void closeDialog(int result);
    void HandleInitError(const tvl::base::CStringUtf8& text, bool closeAfter, bool viaCloseDialog);
    void safeReinitDialog();

    // --- show/hide announcements -----------------------------------------------------------
    void PostWillShowHide(bool shown);
    bool isAnnouncingShowHide() const { return m_announceShowHide; }
    std::uint32_t shownPopupCount(IPokerDialog* dialog) const;

    // --- sub-panels ---------------------------------------------------------------------
    IPokerPanel* createPanel(scl::IWindow* parentWindow, const std::function<IPokerPanel*()>& factory, bool scale,
                             bool reportErrors);
    IPokerPanel* disconnectPanel() const { return m_disconnectPanel; }
    // Opens the panel (made by `factory` in this dialog's top window) when
    // `panel` is null, else closes it: animated, the panel closes itself and
    // the pointer stays; otherwise it is destroyed and the pointer cleared.
    void togglePanel(bool animated, IPokerPanel*& panel, const std::function<IPokerPanel*()>& factory);

    // --- expanding block ------------------------------------------------------------------
    void AddExpandingControl(scl::IWindow* control);
    void SetExpandingAnchor(scl::IWindow* anchor);
    void UpdateExpandingAnchor();
    const std::vector<scl::IWindow*>& expandingControls() const { return m_expandingControls; }
    std::int32_t expandingHeight() const { return m_expandingHeight; }
    bool hasHiddenExpandingControl() const;
    bool isCollapsed() const;

    // --- update throttle ------------------------------------------------------------------
    void forceEnableControls();
    void markUpdated();
    std::int32_t getMsSinceLastUpdate() const;

    // --- helpers -----------------------------------------------------------------------
    CResLoader& resLoader() const { return getResLoader(); }
    cdm::CClientDataModel* dataModelPtr() const { return m_notificationSink.dataModelPtr(); }
    cc::CNotificationPump* pumpPtr() const { return m_pump; }
    CPokerDialogsHolder* owner() const { return m_owner; }
    void setOwner(CPokerDialogsHolder* owner) { m_owner = owner; }
    scl::IWindow* dialogWindow() const;
    scl::IForm* dialogForm() const;
    bool hasWindow() const;
    bool isLivePanel() const;
    bool isDialogKind() const;
    scl::CSize getOriginalDialogSize() const { return m_originalSize; }
    // Named apart from the window's own minimum-size accessors, which the
    // back-end templates inherit too.
    scl::CSize getDialogMinimumSize() const { return m_minimumSize; }
    scl::CSize getMinimumWindowSize() const { return m_minimumWindowSize; }
    // Stores a new minimum and applies it to the window when it changed.
    void setDialogMinimumSize(const scl::CSize& size);
    scl::IStatic* captionStatic() const { return m_captionStatic.get(); }
    scl::IStatic* logoStatic() const { return m_logoStatic.get(); }

    // --- hooks the back-end template calls ------------------------------------------------
    // The form closes with result: disconnect panel, holder, delete on close.
    void dialogClosing(int result);
    // The native window goes away.
    void dialogWindowDestroyed();
    // True when the timer was the deferred-call timer (the pass then ran).
    bool dialogTimerFired(scl::CTimer* timer);
    void dialogActivated(bool active);
    bool dialogKeyPressed(int key, unsigned modifiers);
    // Keeps the part of the window beyond its minimum size at the aspect
    // ratio of the original size.
    void dialogResizing(const scl::CPosition& current, scl::CPosition& proposed, int edges);
    // The form was resized from oldSize to newSize (client sizes): the child
    // poker panels are placed again by their stretch rules, as the form's
    // own controls are.
    void placeChildPanels(const scl::CSize& oldSize, const scl::CSize& newSize);
    // A resize ended: a form whose background size changed is laid out again
    // at the new size; one resized without a change of background size is
    // re-laid as it stands.
    void dialogResizeFinished(bool sizeChanged);
    // Whether child panels follow their alternative stretch rule
    // ("resize-alt") when the form is resized.
    virtual bool useAlternativeResizeRule() const { return false; }
    void destroyDisconnectPanel();

    std::int32_t m_defaultWidth = 0;
    std::int32_t m_defaultHeight = 0;
    bool m_closeOnEscape = false;

protected:
    struct CInvokeEntry {
        std::function<void()> call;
        bool needsWindow;
    };

    void onNTConnected(const cdm::CNotification& notification);
    void onNTDisconnected(const cdm::CNotification& notification);
    void onNTSkinChanged(const cdm::CNotification& notification);
    void onNTShowHide(const cdm::CNotification& notification);
    void runInvokePass();
    void stopInvokeTimer();
    void deleteIfDeleteOnClose();
    void lowerBackground();
    void loadWindowIcon();
    // Moves every child poker panel's saved rectangle and window by dy.
    void movePanelsBy(int dy);
    // Counts the form's showing in the usage statistics, when they are on.
    void reportScreenView();
    // The click sound, when the player's sound option is on.
    static void playClickSound();
    // The safe-area step of the sizing: the insets of the dialog's top-level form.
    void applySafeAreaInsets(CResLoader& loader);
    // The background static's images, null without a background.
    scl::CImageMatrix* backgroundImages() const;
    void cutCollapsedBackground();

    CPokerDialogsHolder* m_owner;
    bool m_announceShowHide = true;
    bool m_shownAnnounced = false;
    std::unordered_map<IPokerDialog*, std::uint32_t> m_shownPopups;
    scl::CSize m_minimumSize;
    scl::CSize m_originalSize;
    scl::CSize m_minimumWindowSize;
    std::vector<scl::IWindow*> m_expandingControls;
    scl::IWindow* m_expandingAnchor = nullptr;
    std::int32_t m_expandingHeight = 0;
    bool m_expandingResizesForm = true;
    // Set while LoadResizeRules holds a suspension of the form's event
    // processing that updateBackgroundImage is to end: an update without one
    // resumes nothing, so later suspensions keep their effect.
    bool m_resizeSuspensionHeld = false;
    std::unique_ptr<scl::IStatic> m_logoStatic;
    std::unique_ptr<scl::IStatic> m_captionStatic;
    IPokerPanel* m_disconnectPanel = nullptr;
    cc::CNotificationSink m_notificationSink;
    cc::CNotificationPump* m_pump;
    scl::CTimer* m_invokeTimer = nullptr;
    std::list<CInvokeEntry> m_invokeQueue;
    std::function<void()> m_pendingCall;
    std::chrono::steady_clock::time_point m_lastUpdateTime;
    std::int32_t m_safeAreaInsets[4] = {0, 0, 0, 0};
};

// Edge flags of a panel's anchors.
enum EPanelAnchor : std::uint32_t { paLeft = 1, paRight = 2, paTop = 4, paBottom = 8 };

// How a panel comes and goes: a fade, or a slide over the given edges.
struct CPanelAnimation {
    bool fade = false;
    int edges = 0;
};
// From the panel's anchor edges and, when the skin gave none, the vertical
// anchor of its position (1 centre, 2 bottom).
CPanelAnimation panelAnimation(std::uint32_t anchorEdges, std::uint32_t positionVAnchor);

class IPokerPanel : public IPokerDialog,
                    public scl::CControlPosition<IPokerPanel>,
                    public scl::IViewStackControllerEvents {
public:
    using IPokerDialog::IPokerDialog;
    ~IPokerPanel() override;

    bool isIgnoreSafeArea() const { return m_ignoreSafeArea; }
    void setIgnoreSafeArea(bool ignore) { m_ignoreSafeArea = ignore; }
    std::uint32_t getAnchors() const { return m_anchors; }
    void setAnchors(std::uint32_t anchors) { m_anchors = anchors; }

    // Pushes whether the panel's window is visible.
    void saveVisibility(std::vector<bool>& stack) const;
    // Pops that value and shows or hides the window when it differs.
    void restoreVisibility(std::vector<bool>& stack);
    virtual void onPanelHook() {}

    // Shows the panel with its slide or fade.
    virtual void showPanel();
    // Hides the panel with its slide or fade; then the dialog ends with
    // `result`. A second close while the first runs is ignored.
    virtual void closePanel(int result);
    bool isClosing() const { return m_closing; }
    scl::CViewStackController* viewStackController() const { return m_viewStackController.get(); }
    void viewStackDidHideView(scl::CViewStackController* controller, scl::IWindow* view, bool animated) override;
    void viewStackDidResizeView(scl::CViewStackController* controller, scl::IWindow* view, bool) override {
        updateBackgroundGeometry(controller, view);
    }
    // The panel's place: current and saved, applied to its window; then its
    // labels and web views place themselves again within the new size.
    void setPosition(const scl::CPosition& position) override;
    // The size a panel without one in its skin takes: its background's,
    // scaled by its stretch rule when the parent form is shown scaled.
    bool getControlSize(scl::CSize& size) override;
    // Whether the parent form is shown at another size than its background
    // was laid out at.
    bool isParentFormScaled() const;
    // Hooks of the position template: a size taken while the parent is
    // scaled is not the panel's saved one.
    bool positionNeedsStretch() const { return isParentFormScaled(); }
    void positionMoveWindow(int x, int y, int width, int height);

protected:
    void animatePanel(bool show);
    void dropViewStackController();

    bool m_ignoreSafeArea = false;
    std::uint32_t m_anchors = 0;
    bool m_closing = false;
    std::unique_ptr<scl::CViewStackController> m_viewStackController;
};

// Clears the pointer, closes the panel's form with -1 when its window exists
// and deletes the panel.
void destroyPanel(IPokerPanel*& panel);

}  // namespace gui
}  // namespace Poker
