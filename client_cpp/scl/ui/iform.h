#pragma once

// The form interface: a window that holds controls and is laid out from a
// skin, created as a top-level window, a dialog (which can run modally over
// an owner) or a panel inside another form. The logic common to the back
// ends lives here; CFormImpl joins it with a back end's window class and the
// back end's form class supplies the Qt objects.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <QtCore/QMargins>
#include <QtCore/QSize>

#include "scl/base/sclposition.h"
#include "scl/ui/imenuevents.h"
#include "scl/ui/iwindow.h"
#include "tvl/Core/StringUtf8.h"

class QObject;
class QPoint;

namespace Poker {
namespace scl {

class CImageMatrix;
class IControl;
class IForm;
class IStatic;
class IWindow;

// The background of a form and its designed size.
class CFormBackground {
public:
    explicit CFormBackground(IForm* form);
    CFormBackground(const CFormBackground&) = delete;
    CFormBackground& operator=(const CFormBackground&) = delete;

    virtual int getBackgroundWidth();
    virtual int getBackgroundHeight();
    virtual int getExtraWidth() { return 0; }
    virtual int getExtraHeight() { return 0; }
    virtual void resizeToBackground();

    IStatic* backgroundStatic();
    bool hasBackgroundStatic() const { return m_background != nullptr; }
    // Loads the picture as one cell and fits the form to it.
    void setBackgroundImage(const tvl::base::CStringUtf8& source);
    void setBackgroundImage(const CImage& picture);
    CSize getBackgroundSize();
    bool isBackgroundScaled();
    void setupBackground();
    void destroyBackgroundWindow();

    IForm* m_form;
    IStatic* m_background = nullptr;
    bool m_manualResize = false;
    CSize m_originalSize;
    bool m_keepOriginalSize = false;

protected:
    ~CFormBackground();
};

// The completion of a non-blocking modal run or message box: (result, checked).
typedef std::function<void(int, bool)> TModalCallback;

// The data of a skinned message box.
class CMessageBoxFormData {
public:
    CMessageBoxFormData(int kind, const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                        bool isQuestion, const tvl::base::CStringUtf8& checkBoxText, bool checked,
                        const tvl::base::CStringUtf8& yesText, const tvl::base::CStringUtf8& noText);
    virtual ~CMessageBoxFormData();
    virtual bool isChecked() const { return m_checked; }

    int m_kind;
    tvl::base::CStringUtf8 m_text;
    tvl::base::CStringUtf8 m_caption;
    bool m_isQuestion;
    tvl::base::CStringUtf8 m_checkBoxText;
    bool m_checked;
    tvl::base::CStringUtf8 m_yesText;
    tvl::base::CStringUtf8 m_noText;
    CImageMatrix* m_icon;
};

class IForm : public CFormBackground, public IMenuEvents {
public:
    // Message kinds (the Qt message box icons).
    enum EMessageKind { mkInformation = 1, mkWarning = 2, mkCritical = 3, mkQuestion = 4 };

    typedef std::function<IForm*(int kind, const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                 bool isQuestion, const tvl::base::CStringUtf8& checkBoxText, bool checked,
                                 const tvl::base::CStringUtf8& yesText, const tvl::base::CStringUtf8& noText)>
        TMessageBoxFactory;

    struct CMessageBoxEntry {
        QObject* box;
        bool isQuestion;
        TModalCallback callback;
    };

    IForm();
    virtual ~IForm();

    static IForm* createInstance(WindowingSubsystem kind);

    // The margins (left, top, right, bottom) of the screen that the form's
    // content keeps clear of. Desktop screens have none.
    virtual QMargins getSafeAreaInsets() const { return QMargins(); }
    virtual unsigned getOrientation() const { return m_orientation; }
    virtual void setOrientation(unsigned orientation) { m_orientation = orientation; }
    virtual std::uint8_t getGestureFlags() const { return m_gestureFlags; }
    virtual void setGestureFlags(std::uint8_t flags);
    virtual int getModalResult() const;
    virtual void setModalResult(int result);
    virtual unsigned getWindowFlags() const;
    virtual void setWindowFlags(unsigned flags);
    virtual bool isUpdating() const { return false; }
    virtual bool formMayClose(int result) { return true; }
    virtual bool isMinimized() const;
    virtual void setMinimized();
    virtual bool isMaximized() const;
    virtual void setMaximized();
    virtual void activate();
    virtual void showNormal();
    virtual void requestUserAttention(bool critical);
    virtual void createTopLevelForm(IForm* owner);
    virtual void createPanel(IWindow* parent);
    virtual void closeForm(int result);
    virtual void centerWindow();
    virtual void alignPosition(CPosition& rect, const CPosition& area, int frameWidth, int frameHeight);
    virtual void bringToFront();
    virtual void setBorderless();
    virtual void applyFixedFrame();
    virtual bool setFormPosition(const CPosition& frame);
    virtual bool setFormPosition(int x, int y, int width, int height);
    virtual bool isEventProcessingSuspended() const;
    virtual void suspendEventProcessing();
    virtual void resumeEventProcessing();
    virtual void setMenuBar(IMenu* menu) = 0;
    virtual void removeMenuBar() = 0;
    virtual void onMenuBarChanged() {}
    virtual CPosition getFrameGeometry() const = 0;
    virtual QObject* getContentObject() const = 0;
    virtual void checkForScrollable(bool showScrollBars) = 0;
    virtual void updateScrollBars() = 0;
    virtual int doModal(IForm* owner, bool withoutActivating = false);
    virtual void openModal(IForm* owner, const TModalCallback& callback, bool withoutActivating = false);
    virtual void endModal(int result);
    virtual void showModal();
    virtual bool doDataExchange(bool save) { return true; }
    virtual void failDataExchange(int controlId);
    virtual bool formTextInput(int key, unsigned modifiers, const tvl::base::CStringUtf8& text,
                               unsigned nativeVirtualKey) {
        return false;
    }
    virtual bool formKeyPressed(int key, unsigned modifiers, const tvl::base::CStringUtf8& text) { return false; }
    virtual bool beginUpdate(const CPosition& oldFrame);
    virtual bool endUpdate(const CPosition& newFrame, bool sizeChanged);
    virtual void formClosing(int result);
    virtual void scaleToOriginalSize(QSize& size);
    virtual void scaleToSize(QSize& size, const QSize& ratioSize);
    virtual QSize getOriginalSize() const;
    virtual void applyToChildWindows(int dy);
    virtual void formResized(const QSize& oldSize, const QSize& newSize);
    virtual void formMoved(const QPoint& oldPos, const QPoint& newPos) {}
    virtual void formActivated(bool active, bool activeForm) {}
    virtual bool formResizing(const CPosition& current, CPosition& proposed, int edge) { return false; }
    virtual void formReserved1() {}
    virtual void formReserved2() {}
    virtual void formReserved3() {}
    virtual void formMouseMove(const QPoint& pos, bool leftHeld, bool rightHeld) {}
    virtual void formMouseDown(const QPoint& pos, bool left, bool right) {}
    virtual void formMouseUp(const QPoint& pos, bool left, bool right) {}
    virtual void formMouseDoubleClick(const QPoint& pos, bool left, bool right) {}
    virtual void formEnter(const QPoint& pos) {}
    virtual void formLeave() {}
    virtual bool formContextMenu(const QPoint& globalPos, const QPoint& pos, bool byMouse) { return false; }
    virtual void* getDefaultButton() { return nullptr; }
    virtual bool formWheelEvent(const QPoint& pos, int delta) { return false; }
    virtual void formSwipeGesture(const CPoint& start, int fromDirection, const CPoint& end, int toDirection,
                                  double dx, double dy) {}
    virtual void formTapAndHold(const CPoint& pos) {}
    virtual void formFocusChanged(IWindow* oldFocus, IWindow* newFocus) {}
    void menuBarResized(IMenu* menuBar, const QSize& oldSize, const QSize& newSize) override;
    virtual void formGestureEvent(QObject* event) {}
    virtual QObject* createUnderlyingObject(IWindow* owner) = 0;
    virtual QObject* createEventWatcher() = 0;
    virtual IForm* getHostForm();
    virtual void createDialog(IForm* owner);
    virtual int showMessageBox(int kind, const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                               bool isQuestion, bool withoutActivating, const tvl::base::CStringUtf8& checkBoxText,
                               bool* checked, const tvl::base::CStringUtf8& yesText,
                               const tvl::base::CStringUtf8& noText);
    virtual void showMessageBoxAsync(int kind, const tvl::base::CStringUtf8& text,
                                     const tvl::base::CStringUtf8& caption, bool isQuestion, bool withoutActivating,
                                     const tvl::base::CStringUtf8& checkBoxText, bool checked,
                                     const TModalCallback& callback, const tvl::base::CStringUtf8& yesText,
                                     const tvl::base::CStringUtf8& noText);

    // Non-virtual helpers.
    bool isDialog() const { return m_isDialog; }
    bool isPanel() const { return m_isPanel; }
    bool isActiveForm(bool modalCounts) const;
    bool isBorderless() const;
    // The client size less the extra width and height.
    CSize getContentSize() const;
    void scaleChildControl(IControl* control, const QSize& clientSize);
    // Orientation-specific (minimum, maximum) sizes: none exist in this system.
    static std::pair<QSize, QSize> getOrientationSizeLimits() { return {QSize(), QSize()}; }
    static void applyOwnerScreen(QObject* object);
    static CPosition availableScreenGeometry(IWindow* window);
    static CSize availableScreenSize(IWindow* window);
    static CSize screenSize(IWindow* window);
    static IWindow* resolveModalOwner(IWindow* owner, QObject* self, WindowingSubsystem kind);
    void onModalDialogFinished(QObject* watcher, QObject* finished, int result);
    // Completes a non-blocking box (used by the message-box watcher).
    void runPostModalFunc(QObject* watcher, QObject* box, int result, bool isQuestion,
                          const TModalCallback& callback);
    // Gives a box form the factory made to its watcher, which deletes it.
    void handOverBoxForm(QObject* watcher, QObject* box);

    // Message boxes the form has open, oldest first.
    bool hasMessageBoxes() const { return !m_messageBoxes.empty(); }
    void addMessageBox(QObject* box);
    void removeMessageBox(QObject* box);
    void closeLastMessageBox();
    void closeMessageBoxes();

    void showInformationMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption = {},
                                const tvl::base::CStringUtf8& okText = {}, bool withoutActivating = false);
    void showWarningMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption = {},
                            const tvl::base::CStringUtf8& okText = {}, bool withoutActivating = false);
    void showErrorMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption = {},
                          const tvl::base::CStringUtf8& okText = {}, bool withoutActivating = false);
    bool askQuestion(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption = {},
                     const tvl::base::CStringUtf8& yesText = {}, const tvl::base::CStringUtf8& noText = {},
                     bool withoutActivating = false);
    bool askQuestion(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                     const tvl::base::CStringUtf8& checkBoxText, bool* checked,
                     const tvl::base::CStringUtf8& yesText = {}, const tvl::base::CStringUtf8& noText = {},
                     bool withoutActivating = false);
    void showInformationMessageAsync(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                     const TModalCallback& callback, const tvl::base::CStringUtf8& okText = {},
                                     bool withoutActivating = false);
    void showWarningMessageAsync(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                 const TModalCallback& callback, const tvl::base::CStringUtf8& okText = {},
                                 bool withoutActivating = false);
    void showErrorMessageAsync(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                               const TModalCallback& callback, const tvl::base::CStringUtf8& okText = {},
                               bool withoutActivating = false);
    void askQuestionAsync(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                          const TModalCallback& callback, const tvl::base::CStringUtf8& yesText = {},
                          const tvl::base::CStringUtf8& noText = {}, bool withoutActivating = false);
    void askQuestionAsync(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                          const tvl::base::CStringUtf8& checkBoxText, bool checked, const TModalCallback& callback,
                          const tvl::base::CStringUtf8& yesText = {}, const tvl::base::CStringUtf8& noText = {},
                          bool withoutActivating = false);
    // Without an owner form: a temporary widget form carries the box.
    static void showInformationMessageAsyncStatic(const tvl::base::CStringUtf8& text,
                                                  const tvl::base::CStringUtf8& caption,
                                                  const TModalCallback& callback);
    static void askQuestionAsyncStatic(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                       const TModalCallback& callback, const tvl::base::CStringUtf8& yesText = {},
                                       const tvl::base::CStringUtf8& noText = {});

    static double stringToDouble(const tvl::base::CStringUtf8& text);
    static tvl::base::CStringUtf8 doubleToString(double value);

    static const TModalCallback noCompletion;
    static TMessageBoxFactory messageBoxFactory;

    bool m_isDialog = false;
    bool m_isPanel = false;
    bool m_deleteOnClose = false;
    std::uint32_t m_orientation = 0;
    bool m_isUpdating = false;
    bool m_isWindowForm = true;
    std::vector<CMessageBoxEntry> m_messageBoxes;
    QObject* m_eventWatcher = nullptr;
    TModalCallback m_modalCallback;
    std::uint8_t m_gestureFlags = 0;

protected:
    IWindow& formWindow() const;
    // Shared part of CFormImpl's overrides.
    void formDestroyParts();
    void formPostCreate();
    bool formIsActiveWindow() const;
    IWindow* resolveOwnerWindow(IForm* owner) const;
    void scaleChild(IWindow* child, const QSize& clientSize);

private:
    void closeBox(QObject* box);
};

template <class From>
IForm* FORM(From* object) {
    return sclCast<IForm>(object, "FORM");
}
template <class From>
IForm& FORM(From& object) {
    return sclCast<IForm>(object, "FORM");
}

// Joins the form interface with a back end's window class.
template <class W>
class CFormImpl : public W, public IForm {
public:
    CFormImpl() = default;
    ~CFormImpl() override {
        formDestroyParts();
        W::destroy();
    }

    void destroy() override {
        formDestroyParts();
        W::destroy();
    }
    bool isActiveWindow() const override { return formIsActiveWindow(); }
    void postCreateWindow(QObject* object, int ctrlId) override {
        W::postCreateWindow(object, ctrlId);
        formPostCreate();
    }
};

}  // namespace scl
}  // namespace Poker
