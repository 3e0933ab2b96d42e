#include "gui/guimessagebox.h"

#include <cmath>

#include <QtWidgets/QPushButton>

#include "clientcore/app/AppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/MessageBoxForm.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinsmanager.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclcheckbox.h"
#include "scl/ui/widgets/sclstatic.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace gui {

namespace detail_messagebox_dialog {

const std::uint32_t kNoId = static_cast<std::uint32_t>(-1);
const std::uint32_t kNormalStates = 0x0B;
const std::uint32_t kStartHidden = 0x40;

}  // namespace detail_messagebox_dialog

CMessageBoxDialog::CMessageBoxDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, int kind,
                                     const CStringUtf8& text, const CStringUtf8& caption, bool yesNo,
                                     const CStringUtf8& checkBoxText, bool checked, const CStringUtf8& yesText,
                                     const CStringUtf8& noText)
    : CWidgetPokerDialog(dataModel, pump, nullptr, true),
      scl::CMessageBoxFormData(kind, text, caption, yesNo, checkBoxText, checked, yesText, noText),
      m_topStatic(new scl::CWidgetStatic()),
      m_bottomStatic(new scl::CWidgetStatic()),
      m_textStatic(new scl::CWidgetStatic()),
      m_checkBox(new scl::CWidgetCheckBox(this)),
      m_ok(new scl::CWidgetButton(this, false, false)),
      m_yes(new scl::CWidgetButton(this, false, false)),
      m_no(new scl::CWidgetButton(this, false, false)),
      m_iconStatic(new scl::CWidgetStatic()) {
    // Whoever shows the box deletes it (the toolkit's box routine does).
    m_deleteOnClose = false;
}

CMessageBoxDialog::~CMessageBoxDialog() {
    m_iconStatic.reset();
    m_no.reset();
    m_yes.reset();
    m_ok.reset();
    m_checkBox.reset();
    m_textStatic.reset();
    m_bottomStatic.reset();
    m_topStatic.reset();
    while (!m_lines.empty()) m_lines.pop_back();
}

CStringUtf8 CMessageBoxDialog::getFormNodePath() const {
    return CStringUtf8(cc::isXPhone() ? "/message_box_xphone" : "/message_box");
}

scl::CWidgetButton* CMessageBoxDialog::button(EButton which) const {
    switch (which) {
        case btOk:
            return m_ok.get();
        case btYes:
            return m_yes.get();
        case btNo:
            return m_no.get();
    }
    return nullptr;
}

void CMessageBoxDialog::LoadSkin() {
    using namespace detail_messagebox_dialog;
    CWidgetPokerDialog::LoadSkin();
    CResLoader& loader = getResLoader();
    const CStringUtf8 node = getFormNodePath();
    setText(getText(m_caption));
    m_icons.clear();
    loader.readImageMatrix(node, m_icons, CStringUtf8("icons"));

    m_lines.clear();
    for (int n = 1; n <= kMaxLines; ++n) {
        const CStringUtf8 path = node + "/st_line" + CStringUtf8::fromInt32(n);
        if (!loader.hasNode(path)) break;
        std::unique_ptr<scl::IStatic> line(new scl::CWidgetStatic());
        loader.loadStatic(this, kNoId, path, 0, CStringUtf8(), line.get());
        m_lines.push_back(std::move(line));
    }
    loader.loadStatic(this, kNoId, node + "/st_top", 0, CStringUtf8(), m_topStatic.get());
    loader.loadStatic(this, kNoId, node + "/st_bottom", 0, CStringUtf8(), m_bottomStatic.get());
    loader.loadStatic(this, kNoId, node + "/st_text", 0, m_text, m_textStatic.get());
    // Texts of the server or of other players reach boxes: shown as they are.
    m_textStatic->setWordWrap(true);
    if (m_captionStatic && scl::WIN(m_captionStatic.get())->isWindow())
        scl::WIN(m_captionStatic.get())->stackUnder(m_textStatic.get());
    loader.loadCheckBox(this, kNoId, node + "/chk_checkbox", 0, m_checkBoxText, m_checkBox.get());
    m_checkBox->setChecked(m_checked, false);
    loadMessageBoxButton(btOk);
    loadMessageBoxButton(btYes);
    loadMessageBoxButton(btNo);
    scl::CWidgetButton* defaultButton = m_isQuestion ? m_yes.get() : m_ok.get();
    if (auto* push = qobject_cast<QPushButton*>(defaultButton->qObject())) push->setDefault(true);
    loader.loadStatic(this, kNoId, node + "/st_icon", 0, CStringUtf8(), m_iconStatic.get());
    if (m_kind >= 0 && m_icons.cols() > 0 && m_kind < m_icons.rows()) {
        m_iconStatic->m_images.loadImage(m_icons.imageAt(0, m_kind), 1, 1);
        m_iconStatic->refresh();
    } else {
        // A skin without an icon for the kind shows none.
        m_iconStatic->m_images.clear();
        m_iconStatic->refresh();
    }
}

void CMessageBoxDialog::loadMessageBoxButton(EButton which) {
    using namespace detail_messagebox_dialog;
    const char* nodeName = nullptr;
    CStringUtf8 label;
    bool used = false;
    switch (which) {
        case btOk:
            nodeName = "/btn_ok";
            label = m_yesText.empty() ? getText(CStringUtf8("common-string.button.ok")) : m_yesText;
            used = !m_isQuestion;
            break;
        case btYes:
            nodeName = "/btn_yes";
            label = m_yesText.empty() ? getText(CStringUtf8("common-string.button.yes")) : m_yesText;
            used = m_isQuestion;
            break;
        case btNo:
            nodeName = "/btn_no";
            label = m_noText.empty() ? getText(CStringUtf8("common-string.button.no")) : m_noText;
            used = m_isQuestion;
            break;
    }
    getResLoader().loadButton(this, kNoId, getFormNodePath() + nodeName, kNormalStates | (used ? 0 : kStartHidden),
                              label, static_cast<scl::IButton*>(button(which)));
    if (!used && button(which)->isWindow()) button(which)->showWindowImmediately(false);
}

void CMessageBoxDialog::InitDialog() {
    try {
        CWidgetPokerDialog::InitDialog();
        (m_isQuestion ? m_yes.get() : m_ok.get())->setFocus();
        if (m_lines.empty() || scl::CTRL(m_lines.front().get())->m_position.height == 0) return;
        const int width = m_textStatic->m_position.widthSet ? m_textStatic->m_position.width : 0;
        const scl::CSize size = m_textStatic->getTextSize(m_text, width);
        const int lineHeight = scl::CTRL(m_lines.front().get())->m_position.height;
        const std::size_t needed = static_cast<std::size_t>((size.height + lineHeight - 1) / lineHeight);
        for (std::size_t i = needed; i < m_lines.size(); ++i) AddExpandingControl(scl::WIN(m_lines[i].get()));
        if (m_checkBoxText.empty()) AddExpandingControl(m_checkBox.get());
        SetExpandingAnchor(m_checkBoxText.empty() ? static_cast<scl::IWindow*>(m_bottomStatic.get())
                                                  : static_cast<scl::IWindow*>(m_checkBox.get()));
        LoadResizeRules();
        centerWindow();
    } catch (const std::exception&) {
        // The box is still being made here: whoever opens it waits for its
        // end only once it is open, so the box ends on the next turn of the
        // event loop. Closed now, it would never answer its caller.
        invokeLater(
            [this] {
                if (isWindow()) closeForm(rFailed);
            },
            true);
    }
}

void CMessageBoxDialog::buttonClicked(scl::IButton* button) {
    if (button == m_ok.get() || button == m_yes.get())
        closeForm(static_cast<int>(m_isQuestion) * 4 + 1);
    else if (button == m_no.get())
        closeForm(rNo);
}

void CMessageBoxDialog::checkBoxClicked(scl::ICheckBox* checkBox) {
    if (checkBox == m_checkBox.get()) m_checked = m_checkBox->isChecked();
}

scl::IForm* createMessageBoxForm(int kind, const CStringUtf8& text, const CStringUtf8& caption, bool isQuestion,
                                 const CStringUtf8& checkBoxText, bool checked, const CStringUtf8& yesText,
                                 const CStringUtf8& noText) {
    auto* manager = dynamic_cast<cc::CAppManager*>(cc::g_appManager);
    if (manager == nullptr || manager->dataModel() == nullptr || manager->pump() == nullptr ||
        !CClientSkinsManager::instance().m_resLoader.hasNode(CStringUtf8("/message_box")))
        return new cc::CMessageBoxForm(kind, text, caption, isQuestion, checkBoxText, checked, yesText, noText);
    return new CMessageBoxDialog(manager->dataModel(), manager->pump(), kind, text, caption, isQuestion, checkBoxText,
                                 checked, yesText, noText);
}

}  // namespace gui
}  // namespace Poker
