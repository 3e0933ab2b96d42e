// Modal runs of dialogs, message boxes and the data exchange of forms.

#include <QtCore/QEventLoop>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <memory>

#include "common/config/QtHelpers.h"
#include "common/config/StringBundle.h"
#include "scl/base/sclimagematrix.h"
#include "scl/private/QtCustomMessageBox.h"
#include "scl/private/platforms/linux/sclform_window.h"
#include "scl/ui/icheckbox.h"
#include "scl/ui/iform.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclwidgetwindow.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_iform_modal {

const char* const kModalEventLoop = "modalEventLoop";

QString toQ(const CStringUtf8& text) { return Poker::common::toQString(text); }

// A window made for a Qt object that has none, for as long as one operation needs it.
std::unique_ptr<IWindow> transientWrapper(QObject* object, WindowingSubsystem kind) {
    if (kind == WindowingSubsystem::wsWidgets && qobject_cast<QWidget*>(object) != nullptr) {
        return std::make_unique<CWidgetWindow>(object, false);
    }
    return nullptr;
}

int positiveResult(bool isQuestion) { return isQuestion ? 0x4000 : 0x400; }

}  // namespace detail_iform_modal

const TModalCallback IForm::noCompletion = [](int, bool) {};
IForm::TMessageBoxFactory IForm::messageBoxFactory;

CMessageBoxFormData::CMessageBoxFormData(int kind, const CStringUtf8& text, const CStringUtf8& caption,
                                         bool isQuestion, const CStringUtf8& checkBoxText, bool checked,
                                         const CStringUtf8& yesText, const CStringUtf8& noText)
    : m_kind(kind),
      m_text(text),
      m_caption(caption),
      m_isQuestion(isQuestion),
      m_checkBoxText(checkBoxText),
      m_checked(checked),
      m_yesText(yesText),
      m_noText(noText),
      m_icon(new CImageMatrix()) {
    if (!m_text.empty() && m_text.find(CStringUtf8::CodePoint('\n')) == m_text.end()) m_text.append("\n");
}

CMessageBoxFormData::~CMessageBoxFormData() { delete m_icon; }

IWindow* IForm::resolveModalOwner(IWindow* owner, QObject* self, WindowingSubsystem kind) {
    using detail_iform_modal::transientWrapper;
    if (owner == nullptr) return nullptr;
    std::unique_ptr<IWindow> ownerWrapper;
    IWindow* current = owner;
    auto accept = [&](QObject* candidate, WindowingSubsystem candidateKind) -> bool {
        if (candidate == nullptr || candidate == self) return false;
        IWindow* window = IWindow::fromQObject(candidate);
        std::unique_ptr<IWindow> wrapper;
        if (window == nullptr) {
            wrapper = transientWrapper(candidate, candidateKind);
            window = wrapper.get();
        }
        if (window == nullptr || !window->isVisible()) return false;
        IWindow* top = window->getTopParent(true);
        IWindow* currentTop = current->getTopParent(true);
        if (top != current && !(top != nullptr && top == currentTop) && window != current) return false;
        current = window;
        ownerWrapper = std::move(wrapper);
        return true;
    };
    bool accepted = accept(QApplication::activeModalWidget(), WindowingSubsystem::wsWidgets);
    if (!accepted) {
        accepted = accept(qobject_cast<QQuickWindow*>(QGuiApplication::modalWindow()), WindowingSubsystem::wsQuick);
    }
    if (!accepted) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowModality() == Qt::NonModal) continue;
            QWindow* handle = widget->windowHandle();
            if (handle == nullptr || !handle->isExposed()) continue;
            if ((accepted = accept(widget, WindowingSubsystem::wsWidgets))) break;
        }
    }
    if (!accepted) {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            auto* quick = qobject_cast<QQuickWindow*>(window);
            if (quick == nullptr || quick->modality() == Qt::NonModal || !quick->isExposed()) continue;
            if ((accepted = accept(quick, WindowingSubsystem::wsQuick))) break;
        }
    }
    if (accepted && self != nullptr && current != owner) {
        if (IWindow* selfWindow = IWindow::fromQObject(self)) {
            selfWindow->setParent(current);
        } else if (std::unique_ptr<IWindow> selfWrapper = transientWrapper(self, WindowingSubsystem::wsWidgets)) {
            selfWrapper->setParent(current);
        }
    }
    // A transient wrapper does not outlive this operation: the caller gets the
    // given owner back in that case, which the re-parenting above already used.
    if (ownerWrapper != nullptr) return owner;
    return current;
}

int IForm::doModal(IForm* owner, bool withoutActivating) {
    IWindow& window = formWindow();
    const WindowingSubsystem kind = window.windowingSubsystem();
    if (kind == WindowingSubsystem::wsWidgets) {
        IWindow* ownerWindow = resolveModalOwner(resolveOwnerWindow(owner),
                                                 window.isWindow() ? window.qObject() : nullptr, kind);
        if (!window.isWindow()) {
            IForm* ownerForm = dynamic_cast<IForm*>(ownerWindow);
            createDialog(ownerForm != nullptr ? ownerForm : owner);
        }
        if (!window.isWindow()) return 0;
        if (withoutActivating) {
            showWithoutActivating(owner != nullptr && WIN(*owner).isWindow() ? &WIN(*owner) : nullptr,
                                  window.qObject(), kind);
        }
        QPointer<QObject> guard = window.qObject();
        auto* dialog = qobject_cast<QDialog*>(guard.data());
        const int result = dialog != nullptr ? dialog->exec() : 0;
        if (!guard.isNull() && window.isWindow()) window.destroy();
        return result;
    }
    if (kind == WindowingSubsystem::wsQuick) {
        QEventLoop loop;
        int result = 0;
        bool finished = false;
        const bool deleteOnClose = m_deleteOnClose;
        m_deleteOnClose = false;
        openModal(
            owner,
            [this, &result, &finished](int value, bool) {
                finished = true;
                result = value;
                IWindow& self = formWindow();
                if (!self.isWindow()) return;
                auto* running = qobject_cast<QEventLoop*>(
                    self.qObject()->property(detail_iform_modal::kModalEventLoop).value<QObject*>());
                if (running != nullptr) {
                    self.qObject()->setProperty(detail_iform_modal::kModalEventLoop, QVariant());
                    running->quit();
                }
            },
            withoutActivating);
        if (!finished && formWindow().isWindow()) {
            formWindow().qObject()->setProperty(detail_iform_modal::kModalEventLoop,
                                                QVariant::fromValue(static_cast<QObject*>(&loop)));
            loop.exec(QEventLoop::DialogExec);
        }
        m_deleteOnClose = deleteOnClose;
        return result;
    }
    return 0;
}

void IForm::openModal(IForm* owner, const TModalCallback& callback, bool withoutActivating) {
    IWindow& window = formWindow();
    const WindowingSubsystem kind = window.windowingSubsystem();
    IWindow* ownerWindow =
        resolveModalOwner(resolveOwnerWindow(owner), window.isWindow() ? window.qObject() : nullptr, kind);
    if (!window.isWindow()) {
        IForm* ownerForm = dynamic_cast<IForm*>(ownerWindow);
        createDialog(ownerForm != nullptr ? ownerForm : owner);
    }
    if (!window.isWindow()) {
        if (callback) callback(0, false);
        if (m_deleteOnClose) delete this;
        return;
    }
    if (kind == WindowingSubsystem::wsWidgets) {
        if (auto* widget = qobject_cast<QWidget*>(window.qObject())) widget->setAttribute(Qt::WA_ShowModal);
    }
    if (withoutActivating) showWithoutActivating(ownerWindow, window.qObject(), kind);
    m_modalCallback = callback;
    window.showWindowImmediately(true);
}

void IForm::endModal(int result) {
    IWindow& window = formWindow();
    SCL_ASSERT(window.isWindow() && m_isDialog, "endModal", "WIN( *this ).isWindow() && m_isDialog");
    if (window.windowingSubsystem() == WindowingSubsystem::wsWidgets) {
        if (auto* dialog = qobject_cast<QDialog*>(window.qObject())) dialog->done(result);
        return;
    }
    setModalResult(result);
    if (!window.close()) return;
    if (window.isWindow()) {
        QObject* object = window.qObject();
        auto* loop = qobject_cast<QEventLoop*>(object->property(detail_iform_modal::kModalEventLoop).value<QObject*>());
        if (loop != nullptr) {
            object->setProperty(detail_iform_modal::kModalEventLoop, QVariant());
            loop->quit();
        }
    }
    window.destroy();
}

void IForm::showModal() {
    IWindow& window = formWindow();
    if (!window.isWindow()) {
        if (m_deleteOnClose) delete this;
        return;
    }
    resolveModalOwner(window.getParent(true), window.qObject(), window.windowingSubsystem());
    window.setModal(true, false);
    setWindowFlags(0x3);
    window.showWindowImmediately(true);
}

void IForm::onModalDialogFinished(QObject* watcher, QObject* finished, int result) {
    IWindow& window = formWindow();
    if (window.isWindow() && finished == window.qObject()) {
        SCL_ASSERT(m_isDialog, "onModalDialogFinished", "m_isDialog == true");
        if (!m_modalCallback) return;
        bool checked = false;
        for (IWindow* child : window.childWindows()) {
            auto* box = dynamic_cast<ICheckBox*>(child);
            if (box != nullptr && !child->isHidden()) {
                checked = box->isChecked();
                break;
            }
        }
        TModalCallback callback = std::move(m_modalCallback);
        m_modalCallback = nullptr;
        callback(result, checked);
        QPointer<QObject> guard = window.isWindow() ? window.qObject() : nullptr;
        QTimer::singleShot(0, [this, guard]() {
            if (guard.isNull()) return;
            formWindow().destroy();
            if (m_deleteOnClose) delete this;
        });
        return;
    }
    QGuiApplication::restoreOverrideCursor();
    for (auto it = m_messageBoxes.begin(); it != m_messageBoxes.end(); ++it) {
        if (it->box != finished) continue;
        const TModalCallback callback = it->callback;
        const bool isQuestion = it->isQuestion;
        m_messageBoxes.erase(it);
        runPostModalFunc(watcher, finished, result, isQuestion, callback);
        return;
    }
    // A box closed through closeMessageBoxes has left the list and had its
    // callback there; a box form the factory made still goes with the watcher.
    handOverBoxForm(watcher, finished);
}

void IForm::handOverBoxForm(QObject* watcher, QObject* box) {
    IForm* boxForm = dynamic_cast<IForm*>(IWindow::fromQObject(box));
    auto* boxWatcher = qobject_cast<QtMessageBoxWatcher*>(watcher);
    if (boxWatcher != nullptr && boxForm != nullptr && boxForm != this && WIN(*boxForm).isWindow())
        boxWatcher->setMessageBoxFormToDelete(boxForm);
}

void IForm::runPostModalFunc(QObject* watcher, QObject* box, int result, bool isQuestion,
                             const TModalCallback& callback) {
    if (!callback) {
        handOverBoxForm(watcher, box);
        return;
    }
    auto* qtBox = qobject_cast<QMessageBox*>(box);
    if (!messageBoxFactory) {
        const QCheckBox* check = qtBox != nullptr ? qtBox->checkBox() : nullptr;
        callback(result, check != nullptr && check->isChecked());
        return;
    }
    if (qtBox != nullptr || IWindow::fromQObject(box) == nullptr) {
        int mapped = result == 1 ? (isQuestion ? 5 : 1) : (isQuestion ? 6 : 0);
        const QCheckBox* check = qtBox != nullptr ? qtBox->checkBox() : nullptr;
        callback(mapped, check != nullptr && check->isChecked());
        return;
    }
    IForm* boxForm = dynamic_cast<IForm*>(IWindow::fromQObject(box));
    auto* data = dynamic_cast<CMessageBoxFormData*>(boxForm);
    callback(result, data != nullptr && data->isChecked());
    handOverBoxForm(watcher, box);
}

void IForm::addMessageBox(QObject* box) {
    removeMessageBox(box);
    m_messageBoxes.push_back(CMessageBoxEntry{box, false, nullptr});
}

void IForm::removeMessageBox(QObject* box) {
    for (auto it = m_messageBoxes.begin(); it != m_messageBoxes.end(); ++it) {
        if (it->box == box) {
            m_messageBoxes.erase(it);
            return;
        }
    }
}

void IForm::closeBox(QObject* box) {
    auto* dialog = qobject_cast<QDialog*>(box);
    if (dialog != nullptr && dialog->isModal()) {
        dialog->done(0);
    } else if (auto* widget = qobject_cast<QWidget*>(box)) {
        widget->close();
    }
}

void IForm::closeLastMessageBox() {
    if (m_messageBoxes.empty()) return;
    QObject* box = m_messageBoxes.back().box;
    closeBox(box);
    if (!m_messageBoxes.empty() && m_messageBoxes.back().box == box) {
        const TModalCallback callback = m_messageBoxes.back().callback;
        m_messageBoxes.pop_back();
        if (callback) callback(0, false);
    }
}

void IForm::closeMessageBoxes() {
    std::vector<CMessageBoxEntry> boxes;
    boxes.swap(m_messageBoxes);
    for (const CMessageBoxEntry& entry : boxes) closeBox(entry.box);
    for (const CMessageBoxEntry& entry : boxes) {
        if (entry.callback) entry.callback(0, false);
    }
}

namespace detail_iform_modal {

struct CBoxParents {
    IWindow* anchor = nullptr;
    QWidget* parentWidget = nullptr;
    QWindow* parentWindow = nullptr;
    IForm* ownerForm = nullptr;
};

// Makes the dialog of a box form the factory gave, under its owner or
// application-modal without one; null (the form deleted) when no window came.
IForm* openBoxForm(IForm* boxForm, IForm* ownerForm) {
    if (boxForm == nullptr) return nullptr;
    boxForm->createDialog(ownerForm);
    if (!WIN(*boxForm).isWindow()) {
        delete boxForm;
        return nullptr;
    }
    if (ownerForm == nullptr) WIN(*boxForm).setModal(true, true);
    return boxForm;
}

CBoxParents boxParents(IForm& form, IWindow& window) {
    CBoxParents parents;
    if (window.isWindow()) parents.anchor = window.isTopLevel() ? &window : window.getTopParent(false);
    if (parents.anchor != nullptr && parents.anchor->isWindow() && parents.anchor->isVisible()) {
        if (parents.anchor->windowingSubsystem() == WindowingSubsystem::wsWidgets) {
            parents.parentWidget = qobject_cast<QWidget*>(parents.anchor->qObject());
            parents.parentWindow = parents.parentWidget ? parents.parentWidget->windowHandle() : nullptr;
        } else {
            parents.parentWindow = qobject_cast<QWindow*>(parents.anchor->qObject());
        }
    }
    if (window.isWindow() && window.isVisible()) parents.ownerForm = &form;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && parents.parentWidget != nullptr && parents.parentWidget->isAncestorOf(modal)) {
        parents.parentWidget = modal;
        parents.parentWindow = modal->windowHandle();
    }
    return parents;
}

QtCustomMessageBox* makeQtBox(const CBoxParents& parents, int kind, const CStringUtf8& text,
                              const CStringUtf8& caption, bool isQuestion, const CStringUtf8& checkBoxText,
                              bool checked, const CStringUtf8& yesText, const CStringUtf8& noText) {
    auto* box = new QtCustomMessageBox(parents.parentWidget, parents.parentWindow);
    // Texts of the server or of other players may reach a box: never as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(toQ(text));
    box->setWindowTitle(toQ(caption));
    box->setIcon(static_cast<QMessageBox::Icon>(kind));
    box->setWindowModality(parents.parentWidget != nullptr || parents.parentWindow != nullptr ? Qt::WindowModal
                                                                                                : Qt::ApplicationModal);
    box->setWindowFlags(box->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QPushButton* yes = box->addButton(isQuestion ? QMessageBox::Yes : QMessageBox::Ok);
    if (!yesText.empty()) yes->setText(toQ(yesText));
    box->setDefaultButton(yes);
    if (isQuestion) {
        QPushButton* no = box->addButton(QMessageBox::No);
        if (!noText.empty()) no->setText(toQ(noText));
    }
    if (!checkBoxText.empty()) {
        auto* check = new QCheckBox(toQ(checkBoxText), box);
        check->setChecked(checked);
        box->setCheckBox(check);
    }
    return box;
}

}  // namespace detail_iform_modal

int IForm::showMessageBox(int kind, const CStringUtf8& text, const CStringUtf8& caption, bool isQuestion,
                          bool withoutActivating, const CStringUtf8& checkBoxText, bool* checked,
                          const CStringUtf8& yesText, const CStringUtf8& noText) {
    using namespace detail_iform_modal;
    IWindow& window = formWindow();
    const CBoxParents parents = boxParents(*this, window);
    IForm* boxForm = nullptr;
    if (messageBoxFactory) {
        boxForm = detail_iform_modal::openBoxForm(
            messageBoxFactory(kind, text, caption, isQuestion, checkBoxText, checked != nullptr && *checked, yesText,
                              noText),
            parents.ownerForm);
    }
    QPointer<QtCustomMessageBox> qtBox;
    QObject* boxObject = nullptr;
    if (boxForm != nullptr) {
        boxObject = WIN(*boxForm).qObject();
    } else {
        qtBox = makeQtBox(parents, kind, text, caption, isQuestion, checkBoxText, checked != nullptr && *checked,
                          yesText, noText);
        boxObject = qtBox.data();
    }
    // The form may go while the box runs; its list is touched only if it lives.
    const bool hadWindow = window.isWindow();
    QPointer<QObject> formObject = hadWindow ? window.qObject() : nullptr;
    m_messageBoxes.push_back(CMessageBoxEntry{boxObject, isQuestion, nullptr});
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    int result = 0;
    if (boxForm != nullptr) {
        const int formResult = boxForm->doModal(parents.ownerForm, withoutActivating);
        QGuiApplication::restoreOverrideCursor();
        const bool positive = formResult == (isQuestion ? 5 : 1);
        if (!checkBoxText.empty() && positive && checked != nullptr) {
            if (auto* data = dynamic_cast<CMessageBoxFormData*>(boxForm)) *checked = data->isChecked();
        }
        switch (formResult) {
            case 1: result = 0x400; break;
            case 5: result = 0x4000; break;
            case 6: result = 0x10000; break;
            default: result = 0x400000; break;
        }
    } else {
        resolveModalOwner(parents.anchor, qtBox.data(), WindowingSubsystem::wsWidgets);
        if (withoutActivating) showWithoutActivating(parents.anchor, qtBox.data(), WindowingSubsystem::wsWidgets);
        const int code = qtBox->exec();
        QGuiApplication::restoreOverrideCursor();
        if (code == -1 || qtBox.isNull()) {
            result = isQuestion ? 0x10000 : 0x400000;
        } else {
            result = static_cast<int>(qtBox->standardButton(qtBox->clickedButton()));
            if (result == 0) result = isQuestion ? 0x10000 : 0x400000;
            if (result == positiveResult(isQuestion) && !checkBoxText.empty() && checked != nullptr &&
                qtBox->checkBox() != nullptr) {
                *checked = qtBox->checkBox()->isChecked();
            }
        }
    }
    if (!hadWindow || !formObject.isNull()) removeMessageBox(boxObject);
    delete qtBox.data();
    delete boxForm;
    return result;
}

void IForm::showMessageBoxAsync(int kind, const CStringUtf8& text, const CStringUtf8& caption, bool isQuestion,
                                bool withoutActivating, const CStringUtf8& checkBoxText, bool checked,
                                const TModalCallback& callback, const CStringUtf8& yesText,
                                const CStringUtf8& noText) {
    using namespace detail_iform_modal;
    IWindow& window = formWindow();
    const CBoxParents parents = boxParents(*this, window);
    IForm* boxForm = nullptr;
    if (messageBoxFactory) {
        boxForm = detail_iform_modal::openBoxForm(
            messageBoxFactory(kind, text, caption, isQuestion, checkBoxText, checked, yesText, noText),
            parents.ownerForm);
    }
    QtCustomMessageBox* qtBox = nullptr;
    QObject* boxObject = nullptr;
    if (boxForm != nullptr) {
        boxObject = WIN(*boxForm).qObject();
    } else {
        qtBox = makeQtBox(parents, kind, text, caption, isQuestion, checkBoxText, checked, yesText, noText);
        qtBox->setAttribute(Qt::WA_DeleteOnClose);
        qtBox->setAttribute(Qt::WA_ShowModal);
        boxObject = qtBox;
    }
    m_messageBoxes.push_back(CMessageBoxEntry{boxObject, isQuestion, callback});
    auto* watcher = new QtMessageBoxWatcher(this, isQuestion, callback ? callback : noCompletion);
    QObject::connect(boxObject, SIGNAL(finished(int)), watcher, SLOT(onModalDialogFinished(int)));
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    if (qtBox != nullptr) {
        resolveModalOwner(parents.anchor, qtBox, WindowingSubsystem::wsWidgets);
        if (withoutActivating) showWithoutActivating(parents.anchor, qtBox, WindowingSubsystem::wsWidgets);
        qtBox->show();
    } else {
        boxForm->openModal(parents.ownerForm, nullptr, withoutActivating);
    }
}

void IForm::showInformationMessage(const CStringUtf8& text, const CStringUtf8& caption, const CStringUtf8& okText,
                                   bool withoutActivating) {
    showMessageBox(mkInformation, text, caption, false, withoutActivating, {}, nullptr, okText, {});
}

void IForm::showWarningMessage(const CStringUtf8& text, const CStringUtf8& caption, const CStringUtf8& okText,
                               bool withoutActivating) {
    showMessageBox(mkWarning, text, caption, false, withoutActivating, {}, nullptr, okText, {});
}

void IForm::showErrorMessage(const CStringUtf8& text, const CStringUtf8& caption, const CStringUtf8& okText,
                             bool withoutActivating) {
    showMessageBox(mkCritical, text, caption, false, withoutActivating, {}, nullptr, okText, {});
}

bool IForm::askQuestion(const CStringUtf8& text, const CStringUtf8& caption, const CStringUtf8& yesText,
                        const CStringUtf8& noText, bool withoutActivating) {
    return showMessageBox(mkQuestion, text, caption, true, withoutActivating, {}, nullptr, yesText, noText) == 0x4000;
}

bool IForm::askQuestion(const CStringUtf8& text, const CStringUtf8& caption, const CStringUtf8& checkBoxText,
                        bool* checked, const CStringUtf8& yesText, const CStringUtf8& noText,
                        bool withoutActivating) {
    return showMessageBox(mkQuestion, text, caption, true, withoutActivating, checkBoxText, checked, yesText,
                          noText) == 0x4000;
}

void IForm::showInformationMessageAsync(const CStringUtf8& text, const CStringUtf8& caption,
                                        const TModalCallback& callback, const CStringUtf8& okText,
                                        bool withoutActivating) {
    showMessageBoxAsync(mkInformation, text, caption, false, withoutActivating, {}, false, callback, okText, {});
}

void IForm::showWarningMessageAsync(const CStringUtf8& text, const CStringUtf8& caption,
                                    const TModalCallback& callback, const CStringUtf8& okText,
                                    bool withoutActivating) {
    showMessageBoxAsync(mkWarning, text, caption, false, withoutActivating, {}, false, callback, okText, {});
}

void IForm::showErrorMessageAsync(const CStringUtf8& text, const CStringUtf8& caption, const TModalCallback& callback,
                                  const CStringUtf8& okText, bool withoutActivating) {
    showMessageBoxAsync(mkCritical, text, caption, false, withoutActivating, {}, false, callback, okText, {});
}

void IForm::askQuestionAsync(const CStringUtf8& text, const CStringUtf8& caption, const TModalCallback& callback,
                             const CStringUtf8& yesText, const CStringUtf8& noText, bool withoutActivating) {
    showMessageBoxAsync(mkQuestion, text, caption, true, withoutActivating, {}, false, callback, yesText, noText);
}

void IForm::askQuestionAsync(const CStringUtf8& text, const CStringUtf8& caption, const CStringUtf8& checkBoxText,
                             bool checked, const TModalCallback& callback, const CStringUtf8& yesText,
                             const CStringUtf8& noText, bool withoutActivating) {
    showMessageBoxAsync(mkQuestion, text, caption, true, withoutActivating, checkBoxText, checked, callback, yesText,
                        noText);
}

void IForm::showInformationMessageAsyncStatic(const CStringUtf8& text, const CStringUtf8& caption,
                                              const TModalCallback& callback) {
    // The message-box watcher deletes the carrier form once the box is done.
    auto* carrier = new CWidgetForm();
    carrier->showInformationMessageAsync(text, caption, callback);
}

void IForm::askQuestionAsyncStatic(const CStringUtf8& text, const CStringUtf8& caption,
                                   const TModalCallback& callback, const CStringUtf8& yesText,
                                   const CStringUtf8& noText) {
    auto* carrier = new CWidgetForm();
    carrier->askQuestionAsync(text, caption, callback, yesText, noText);
}

void IForm::failDataExchange(int controlId) {
    IWindow& window = formWindow();
    if (IWindow* child = window.getChildWindowById(controlId)) child->setFocus();
    const CStringUtf8 text =
        Poker::CStringsBundle::instance().getString("error-message.dialog-data.incorrect-value-entered");
    showMessageBoxAsync(mkWarning, text, window.getText(), false, false, {}, false, noCompletion, {}, {});
}

double IForm::stringToDouble(const CStringUtf8& text) {
    if (text.empty()) return 0.0;
    const QString qtext = QString::fromLatin1(text.c_str(), static_cast<int>(text.size()));
    bool ok = false;
    double value = QLocale().toDouble(qtext, &ok);
    if (ok) return value;
    const CStringUtf8 variant = Poker::CStringsBundle::instance().getVariant();
    const QString code = variant.empty() ? QStringLiteral("en") : Poker::common::toQString(variant);
    value = QLocale(code).toDouble(qtext, &ok);
    if (ok) return value;
    if (!variant.empty() && variant != CStringUtf8("en") && qtext.count(QLatin1Char('.')) < 2) {
        value = QLocale(QStringLiteral("en")).toDouble(qtext, &ok);
        if (ok) return value;
    }
    CStringUtf8 message("Conversion to float: '");
    message.append(text);
    message.append("' has bad format.");
    throw tvl::base::EConversionException(message);
}

CStringUtf8 IForm::doubleToString(double value) {
    const CStringUtf8 variant = Poker::CStringsBundle::instance().getVariant();
    QLocale locale(variant.empty() ? QStringLiteral("en") : Poker::common::toQString(variant));
    // Every digit of the value is kept (an amount of a million reads 1000000,
    // not 1.23457e+06), and no group separators are written so that the text
    // reads back through stringToDouble.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return Poker::common::fromQString(locale.toString(value, 'f', QLocale::FloatingPointShortest));
}

}  // namespace scl
}  // namespace Poker
