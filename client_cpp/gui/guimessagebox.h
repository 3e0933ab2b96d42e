#pragma once

// The skinned message box of the client: a kind icon, a caption, a message
// of any number of lines, an optional check box and either OK or Yes and No.
// It ends with 1 (OK), 5 (Yes), 6 (No), or 0 when it could not be laid out.
// createMessageBoxForm builds it over the application manager's data model
// and pump; the program entry installs that as the toolkit's box factory.

#include <memory>
#include <vector>

#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/icheckbox.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace scl {
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetStatic;
}  // namespace scl

namespace gui {

class CMessageBoxDialog : public CWidgetPokerDialog,
                          public scl::CMessageBoxFormData,
                          public scl::IButtonEvents,
                          public scl::ICheckBoxEvents {
public:
    enum EResult { rFailed = 0, rOk = 1, rYes = 5, rNo = 6 };
    enum EButton { btOk, btYes, btNo };
    // Line placeholders the skin may give, at most.
    static const int kMaxLines = 100;

    CMessageBoxDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, int kind,
                      const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption, bool yesNo,
                      const tvl::base::CStringUtf8& checkBoxText, bool checked,
                      const tvl::base::CStringUtf8& yesText, const tvl::base::CStringUtf8& noText);
    ~CMessageBoxDialog() override;

    virtual void loadMessageBoxButton(EButton which);
    tvl::base::CStringUtf8 getFormNodeName() const override { return getFormNodePath(); }
    tvl::base::CStringUtf8 getFormNodePath() const override;
    void InitDialog() override;
    void LoadSkin() override;
    void buttonClicked(scl::IButton* button) override;
    void checkBoxClicked(scl::ICheckBox* checkBox) override;

    scl::CWidgetButton* button(EButton which) const;
    scl::CWidgetCheckBox* checkBox() const { return m_checkBox.get(); }
    scl::CWidgetStatic* textStatic() const { return m_textStatic.get(); }
    scl::CWidgetStatic* iconStatic() const { return m_iconStatic.get(); }
    std::size_t lineCount() const { return m_lines.size(); }

private:
    std::vector<std::unique_ptr<scl::IStatic>> m_lines;
    std::unique_ptr<scl::CWidgetStatic> m_topStatic;
    std::unique_ptr<scl::CWidgetStatic> m_bottomStatic;
    std::unique_ptr<scl::CWidgetStatic> m_textStatic;
    std::unique_ptr<scl::CWidgetCheckBox> m_checkBox;
    std::unique_ptr<scl::CWidgetButton> m_ok;
    std::unique_ptr<scl::CWidgetButton> m_yes;
    std::unique_ptr<scl::CWidgetButton> m_no;
    std::unique_ptr<scl::CWidgetStatic> m_iconStatic;
    scl::CImageMatrix m_icons;
};

// The toolkit's message-box factory: a CMessageBoxDialog over the
// application manager's data model and pump; without them (before the
// client core has started) the core's plain box.
scl::IForm* createMessageBoxForm(int kind, const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                 bool isQuestion, const tvl::base::CStringUtf8& checkBoxText, bool checked,
                                 const tvl::base::CStringUtf8& yesText, const tvl::base::CStringUtf8& noText);

}  // namespace gui
}  // namespace Poker
