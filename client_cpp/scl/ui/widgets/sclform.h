#pragma once

// The Qt widgets form: a QMainWindow for a top-level form, a QtCustomDialog
// for a dialog and a flat QGroupBox for a panel, with the owner window and
// screen of new windows, the menu bar of top-level forms and the scroll area
// that wraps a panel larger than its parent.

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QScrollArea>

#include "scl/ui/iform.h"
#include "scl/ui/widgets/sclwidgetwindow.h"

class QGroupBox;
class QMainWindow;
class QWindow;

namespace Poker {
namespace scl {

class CWidgetForm : public CFormImpl<CWidgetWindow> {
public:
    CWidgetForm();
    ~CWidgetForm() override;

    QObject* createUnderlyingObject(IWindow* owner) override;
    QObject* createEventWatcher() override;
    void postCreateWindow(QObject* object, int ctrlId) override;
    tvl::base::CStringUtf8 buildStyleSheet() const override;
    void showWindowImmediately(bool visible) override;
    IWindow* getParent(bool includeOwner) const override;
    void setWindowPosition(const CPosition& frame) override;
    CPosition getFrameGeometry() const override;
    QObject* getContentObject() const override;
    void checkForScrollable(bool showScrollBars) override;
    void updateScrollBars() override;
    void setMenuBar(IMenu* menu) override;
    void removeMenuBar() override;
    int getExtraHeight() override;
    void formActivated(bool active, bool activeForm) override;
    void formClosing(int result) override;

    QMainWindow* qForm() const;
    QDialog* qDialog() const;
    QGroupBox* qPanel() const;
    QMainWindow* qMainWindow() const;
    QScrollArea* scrollArea() const { return m_scrollArea.data(); }

    // Takes the owner Qt Quick window kept in "ownerWindow" as the native
    // window's transient parent, once.
    static void applyOwnerWindow(QWidget* widget);

private:
    void unwrap();

    QPointer<QScrollArea> m_scrollArea;
};

// The QDialog of a dialog form: its finish runs the toolkit's close protocol.
class QtCustomDialog : public QDialog {
    Q_OBJECT
public:
    QtCustomDialog(QWidget* parent, QWindow* ownerWindow, IForm* form);

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    IForm* m_form;
};

// Sets "ownerScreen" on a new top-level object when there are several screens.
void setOwnerScreenProperty(QObject* object, QWindow* first, QWindow* second);

}  // namespace scl
}  // namespace Poker
