#pragma once

// The plain Qt message box of the toolkit and the watcher that completes a
// non-blocking box once it has finished.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QMessageBox>

#include "scl/ui/iform.h"

class QWindow;

namespace Poker {
namespace scl {

class QtCustomMessageBox : public QMessageBox {
    Q_OBJECT
public:
    QtCustomMessageBox(QWidget* parent, QWindow* ownerWindow);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

class QtMessageBoxWatcher : public QObject {
    Q_OBJECT
public:
    QtMessageBoxWatcher(IForm* form, bool isQuestion, const TModalCallback& callback);
    ~QtMessageBoxWatcher() override;

    void setMessageBoxFormToDelete(IForm* form);

public slots:
    void onModalDialogFinished(int result);

private:
    IForm* m_sclForm;
    bool m_isQuestion;
    TModalCallback m_postModalFunc;
    bool m_formWasWindow;
    QPointer<QObject> m_formObject;
    IForm* m_sclMessageBoxFormToDelete = nullptr;
};

}  // namespace scl
}  // namespace Poker
