#pragma once

// The emoticon picker: a small panel of picture buttons, one per emoticon
// the table skin lists, opened over a chat input. A click on an emoticon
// puts its picture at the input's cursor and gives the input the focus; the
// close button, a click on an emoticon or a press on the picker closes it.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/irichedit.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {
class CGameDataHelperBase;
class CPokerDialogsHolder;
}  // namespace gui
namespace forms {

class IEmoticonsPanel : public scl::IButtonEvents {
public:
    static constexpr int kCloseButtonId = 7;
    static constexpr int kFirstEmoticonId = 1000;

    // uiKind 0 widgets, 1 Qt Quick, anything else null. `basePath` is the
    // opener's form node: the picker's node and the emoticon list lie under
    // it. `richEdit` (may be null) receives the emoticons.
    static IEmoticonsPanel* create(int uiKind, cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                   gui::CPokerDialogsHolder* parent, gui::CGameDataHelperBase* gameDataHelper,
                                   const tvl::base::CStringUtf8& basePath, scl::IRichEdit* richEdit,
                                   bool closeAsDialog);
    virtual ~IEmoticonsPanel();
    IEmoticonsPanel(const IEmoticonsPanel&) = delete;
    IEmoticonsPanel& operator=(const IEmoticonsPanel&) = delete;

    void buttonClicked(scl::IButton* button) override;

    const std::map<unsigned, tvl::base::CStringUtf8>& emoticonIds() const { return m_emoticonIds; }
    const std::vector<std::unique_ptr<scl::IButton>>& emoticonButtons() const { return m_emoticonButtons; }
    scl::IButton* closeButton() const { return m_btnClose.get(); }

protected:
    IEmoticonsPanel(gui::CGameDataHelperBase* gameDataHelper, const tvl::base::CStringUtf8& basePath,
                    scl::IRichEdit* richEdit, bool closeAsDialog);
    // Ends the picker with the result, as a dialog or as a panel.
    virtual void closePicker(int result) = 0;
    virtual bool hasOwner() const = 0;

    gui::CGameDataHelperBase* m_gameDataHelper;
    tvl::base::CStringUtf8 m_basePath;
    std::map<unsigned, tvl::base::CStringUtf8> m_emoticonIds;
    scl::IRichEdit* m_richEdit;
    std::unique_ptr<scl::IButton> m_btnClose;
    std::vector<std::unique_ptr<scl::IButton>> m_emoticonButtons;
    bool m_closeAsDialog;
};

template <class PanelBase>
class CEmoticonsPanelImpl : public PanelBase, public IEmoticonsPanel {
public:
    CEmoticonsPanelImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                        gui::CPokerDialogsHolder* parent, gui::CGameDataHelperBase* gameDataHelper,
                        const tvl::base::CStringUtf8& basePath, scl::IRichEdit* richEdit, bool closeAsDialog);
    ~CEmoticonsPanelImpl() override;

    tvl::base::CStringUtf8 getFormNodeName() const override { return m_basePath + "/emoticons_panel"; }
    tvl::base::CStringUtf8 getFormNodePath() const override { return getFormNodeName(); }
    gui::CResLoader& getResLoader() const override;
    CStringsBundle& getTextTable() const override;
    void LoadSkin() override;
    void formClosing(int result) override;
    void formMouseDown(const QPoint& pos, bool left, bool right) override;

protected:
    void closePicker(int result) override;
    bool hasOwner() const override { return this->owner() != nullptr; }

private:
    void loadEmoticons(gui::CResLoader& loader);

    std::vector<std::unique_ptr<scl::IButton>> m_releasedButtons;
};

extern template class CEmoticonsPanelImpl<gui::CWidgetPokerPanel>;
extern template class CEmoticonsPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
