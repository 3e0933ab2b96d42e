#pragma once

// The message boxes of the toolkit's forms. The program installs
// createMessageBoxForm as the toolkit's message-box factory; it asks the
// creator that the skinned message box of the forms registers, and until one
// is registered it makes the plain toolkit box below: the text, OK or Yes and
// No with the given texts, and the optional check box. GUI thread only.

#include <functional>
#include <memory>

#include "scl/ui/ibutton.h"
#include "scl/ui/icheckbox.h"
#include "scl/ui/widgets/sclform.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {
class CClientDataModel;
}
namespace scl {
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetStatic;
}  // namespace scl

namespace cc {

class CNotificationPump;

class CMessageBoxForm : public scl::CWidgetForm,
                        public scl::CMessageBoxFormData,
                        public scl::IButtonEvents,
                        public scl::ICheckBoxEvents {
public:
    // The results the toolkit expects: OK, Yes and No.
    enum EResult { rOk = 1, rYes = 5, rNo = 6 };
    enum EControl { ctText = 100, ctOk = 101, ctYes = 102, ctNo = 103, ctCheck = 104 };

    CMessageBoxForm(int kind, const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                    bool isQuestion, const tvl::base::CStringUtf8& checkBoxText, bool checked,
                    const tvl::base::CStringUtf8& yesText, const tvl::base::CStringUtf8& noText);
    ~CMessageBoxForm() override;

    void postCreateWindow(QObject* object, int ctrlId) override;
    void buttonClicked(scl::IButton* button) override;
    void checkBoxClicked(scl::ICheckBox* checkBox) override;

    scl::CWidgetButton* button(EControl id) const;
    scl::CWidgetStatic* textControl() const { return m_textControl.get(); }
    scl::CWidgetCheckBox* checkBoxControl() const { return m_checkBox.get(); }

private:
    std::unique_ptr<scl::CWidgetStatic> m_textControl;
    std::unique_ptr<scl::CWidgetButton> m_ok;
    std::unique_ptr<scl::CWidgetButton> m_yes;
    std::unique_ptr<scl::CWidgetButton> m_no;
    std::unique_ptr<scl::CWidgetCheckBox> m_checkBox;
};

using MessageBoxCreator = std::function<scl::IForm*(
    cdm::CClientDataModel* model, CNotificationPump* pump, int kind, const tvl::base::CStringUtf8& text,
    const tvl::base::CStringUtf8& caption, bool isQuestion, const tvl::base::CStringUtf8& checkBoxText, bool checked,
    const tvl::base::CStringUtf8& yesText, const tvl::base::CStringUtf8& noText)>;

// The skinned message box of the forms, when they register one.
MessageBoxCreator& messageBoxCreator();

// The toolkit's message-box factory: the registered creator over the
// application manager's data model and pump, else a CMessageBoxForm.
scl::IForm* createMessageBoxForm(int kind, const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                 bool isQuestion, const tvl::base::CStringUtf8& checkBoxText, bool checked,
                                 const tvl::base::CStringUtf8& yesText, const tvl::base::CStringUtf8& noText);

}  // namespace cc
}  // namespace Poker
