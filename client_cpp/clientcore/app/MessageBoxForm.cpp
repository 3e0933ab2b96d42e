#include "clientcore/app/MessageBoxForm.h"

#include <algorithm>

#include "clientcore/app/AppManager.h"
#include "gui/base/guiskinls.h"
#include "gui/base/guiskinsmanager.h"
#include "scl/base/sclfont.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclcheckbox.h"
#include "scl/ui/widgets/sclstatic.h"

namespace Poker {
namespace cc {

namespace detail_messagebox {

const int kWidth = 380;
const int kMargin = 12;
const int kLineHeight = 18;
const int kButtonWidth = 90;
const int kButtonHeight = 26;

scl::CPosition placed(int x, int y, int width, int height) {
    scl::CPosition position(x, y, width, height);
    position.widthSet = true;
    position.heightSet = true;
    return position;
}

int lineCount(const tvl::base::CStringUtf8& text) {
    int lines = 1;
    for (char c : std::string(text.c_str(), text.size()))
        lines += c == '\n' ? 1 : 0;
    // A long line wraps: about 55 characters fit on one.
    return std::max(lines, static_cast<int>(text.size() / 55) + 1);
}

tvl::base::CStringUtf8 skinText(const char* key) {
    return gui::CSkinLSImpl(&gui::CClientSkinsManager::instance()).getText(tvl::base::CStringUtf8(key));
}

}  // namespace detail_messagebox

CMessageBoxForm::CMessageBoxForm(int kind, const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                 bool isQuestion, const tvl::base::CStringUtf8& checkBoxText, bool checked,
                                 const tvl::base::CStringUtf8& yesText, const tvl::base::CStringUtf8& noText)
    : scl::CMessageBoxFormData(kind, text, caption, isQuestion, checkBoxText, checked, yesText, noText) {}

CMessageBoxForm::~CMessageBoxForm() {
    // The controls go before the form's window that holds them.
    m_checkBox.reset();
    m_no.reset();
    m_yes.reset();
    m_ok.reset();
    m_textControl.reset();
}

void CMessageBoxForm::postCreateWindow(QObject* object, int ctrlId) {
    scl::CWidgetForm::postCreateWindow(object, ctrlId);
    using namespace detail_messagebox;
    setText(m_caption.empty() ? tvl::base::CStringUtf8("tarvoline") : m_caption);
    const int textHeight = kLineHeight * lineCount(m_text);
    int y = kMargin;
    m_textControl.reset(new scl::CWidgetStatic());
    m_textControl->applySkin(this, placed(kMargin, y, kWidth - 2 * kMargin, textHeight), m_text, scl::CFont(), 0,
                             ctText);
    // Texts of the server or of other players reach boxes: never as markup.
    m_textControl->setWordWrap(true);
    y += textHeight + kMargin;
    if (!m_checkBoxText.empty()) {
        m_checkBox.reset(new scl::CWidgetCheckBox(this));
        m_checkBox->applySkin(this, placed(kMargin, y, kWidth - 2 * kMargin, kLineHeight + 4), m_checkBoxText,
                              scl::CFont(), 0, ctCheck);
        m_checkBox->setChecked(m_checked);
        y += kLineHeight + 4 + kMargin;
    }
    auto makeButton = [&](std::unique_ptr<scl::CWidgetButton>& button, int x, const tvl::base::CStringUtf8& caption,
                          int id) {
        button.reset(new scl::CWidgetButton(this, false, false));
        button->applySkin(this, placed(x, y, kButtonWidth, kButtonHeight), caption, scl::CFont(), 0, id);
    };
    scl::CWidgetButton* focus = nullptr;
    if (m_isQuestion) {
        makeButton(m_yes, kWidth - 2 * (kButtonWidth + kMargin),
                   m_yesText.empty() ? skinText("common-string.button.yes") : m_yesText, ctYes);
        makeButton(m_no, kWidth - kButtonWidth - kMargin,
                   m_noText.empty() ? skinText("common-string.button.no") : m_noText, ctNo);
        focus = m_yes.get();
    } else {
        makeButton(m_ok, kWidth - kButtonWidth - kMargin,
                   m_yesText.empty() ? skinText("common-string.button.ok") : m_yesText, ctOk);
        focus = m_ok.get();
    }
    y += kButtonHeight + kMargin;
    setFormPosition(0, 0, kWidth, y);
    centerWindow();
    focus->setFocus();
}

scl::CWidgetButton* CMessageBoxForm::button(EControl id) const {
    switch (id) {
        case ctOk:
            return m_ok.get();
        case ctYes:
            return m_yes.get();
        case ctNo:
            return m_no.get();
        default:
            return nullptr;
    }
}

void CMessageBoxForm::buttonClicked(scl::IButton* button) {
    switch (scl::WIN(*button).getCtrlId()) {
        case ctOk:
            closeForm(rOk);
            break;
        case ctYes:
            closeForm(rYes);
            break;
        case ctNo:
            closeForm(rNo);
            break;
        default:
            break;
    }
}

void CMessageBoxForm::checkBoxClicked(scl::ICheckBox* checkBox) {
    m_checked = checkBox->isChecked();
}

MessageBoxCreator& messageBoxCreator() {
    static MessageBoxCreator creator;
    return creator;
}

scl::IForm* createMessageBoxForm(int kind, const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                 bool isQuestion, const tvl::base::CStringUtf8& checkBoxText, bool checked,
                                 const tvl::base::CStringUtf8& yesText, const tvl::base::CStringUtf8& noText) {
    if (messageBoxCreator()) {
        auto* manager = dynamic_cast<CAppManager*>(g_appManager);
        return messageBoxCreator()(manager ? manager->dataModel() : nullptr, manager ? manager->pump() : nullptr,
                                   kind, text, caption, isQuestion, checkBoxText, checked, yesText, noText);
    }
    return new CMessageBoxForm(kind, text, caption, isQuestion, checkBoxText, checked, yesText, noText);
}

}  // namespace cc
}  // namespace Poker
