#include "scl/private/QtCustomMessageBox.h"

#include <QtCore/QVariant>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

#include "scl/ui/widgets/sclform.h"

namespace Poker {
namespace scl {

QtCustomMessageBox::QtCustomMessageBox(QWidget* parent, QWindow* ownerWindow) : QMessageBox(parent) {
    if (parent == nullptr && ownerWindow != nullptr) {
        setProperty("ownerWindow", QVariant::fromValue(static_cast<QObject*>(ownerWindow)));
    }
    setOwnerScreenProperty(this, parent != nullptr ? parent->windowHandle() : nullptr, ownerWindow);
}

void QtCustomMessageBox::resizeEvent(QResizeEvent* event) {
    IForm::applyOwnerScreen(this);
    QMessageBox::resizeEvent(event);
}

void QtCustomMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    if (isVisible()) CWidgetForm::applyOwnerWindow(this);
}

QtMessageBoxWatcher::QtMessageBoxWatcher(IForm* form, bool isQuestion, const TModalCallback& callback)
    : QObject(nullptr), m_sclForm(form), m_isQuestion(isQuestion), m_postModalFunc(callback) {
    SCL_ASSERT(m_sclForm != nullptr, "QtMessageBoxWatcher", "m_sclForm != nullptr");
    SCL_ASSERT(static_cast<bool>(m_postModalFunc), "QtMessageBoxWatcher", "m_postModalFunc != nullptr");
    m_formWasWindow = WIN(*form).isWindow();
    if (m_formWasWindow) m_formObject = WIN(*form).qObject();
}

QtMessageBoxWatcher::~QtMessageBoxWatcher() {
    if (m_sclMessageBoxFormToDelete != nullptr) {
        IForm* form = m_sclMessageBoxFormToDelete;
        m_sclMessageBoxFormToDelete = nullptr;
        WIN(*form).destroy();
        delete form;
    }
}

void QtMessageBoxWatcher::setMessageBoxFormToDelete(IForm* form) {
    SCL_ASSERT(m_sclMessageBoxFormToDelete == nullptr && form != nullptr && WIN(form)->isWindow(),
               "setMessageBoxFormToDelete",
               "m_sclMessageBoxFormToDelete == nullptr && form != nullptr && WIN( form )->isWindow()");
    m_sclMessageBoxFormToDelete = form;
}

void QtMessageBoxWatcher::onModalDialogFinished(int result) {
    int r = result;
    QObject* box = sender();
    if (qobject_cast<QMessageBox*>(box) != nullptr) {
        r = (result & (QMessageBox::Yes | QMessageBox::Ok)) != 0 ? 1 : 0;
    }
    if (m_formWasWindow) {
        if (!m_formObject.isNull()) {
            m_sclForm->onModalDialogFinished(this, qobject_cast<QWidget*>(box), r);
            // The form's own finish path ran without the watcher; a skinned box
            // form handed over there is deleted with the watcher.
        }
    } else if (m_postModalFunc) {
        QGuiApplication::restoreOverrideCursor();
        m_sclForm->removeMessageBox(box);
        m_sclForm->runPostModalFunc(this, box, r, m_isQuestion, m_postModalFunc);
        // A form without a window exists only to carry the box.
        delete m_sclForm;
        m_sclForm = nullptr;
    }
    deleteLater();
}

}  // namespace scl
}  // namespace Poker
