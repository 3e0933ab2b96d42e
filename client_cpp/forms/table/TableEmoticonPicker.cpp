#include "forms/table/TableEmoticonPicker.h"

#include "common/config/GameTypeLists.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/guipokerdialogsholder.h"
#include "gui/table/GameDataHelperBase.h"
#include "scl/base/sclimagematrix.h"
#include "tvl/Core/Exception.h"
#include "tvl/Xml/Xml.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace Poker {
namespace forms {

namespace {

// The table skin of the helper's table: the Chinese-poker skin while the
// table plays a Chinese game and has one, else the ordinary table skin.
gui::CTableSkinsManager* pickerSkin(const gui::CGameDataHelperBase* helper) {
    if (helper == nullptr) return nullptr;
    const std::uint32_t tableId = helper->tableInfo().tableId;
    if (common::isChineseGameType(static_cast<std::int32_t>(helper->gameParams().m_gameType))) {
        gui::CTableSkinsManager* chinese = gui::CClientTableSkinsManager::chineseInstance().getSkinsManager(tableId);
        if (chinese != nullptr && chinese->m_resLoader.hasDocument()) return chinese;
    }
    gui::CTableSkinsManager* skin = gui::CClientTableSkinsManager::instance().getSkinsManager(tableId);
    return skin != nullptr && skin->m_resLoader.hasDocument() ? skin : nullptr;
}

}  // namespace

IEmoticonsPanel* IEmoticonsPanel::create(int uiKind, cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                         gui::CPokerDialogsHolder* parent, gui::CGameDataHelperBase* gameDataHelper,
                                         const CStringUtf8& basePath, scl::IRichEdit* richEdit, bool closeAsDialog) {
    switch (uiKind) {
    case 0:
        return new CEmoticonsPanelImpl<gui::CWidgetPokerPanel>(dataModel, pump, parent, gameDataHelper, basePath,
                                                               richEdit, closeAsDialog);
    case 1:
        return new CEmoticonsPanelImpl<gui::CQuickPokerPanel>(dataModel, pump, parent, gameDataHelper, basePath,
                                                              richEdit, closeAsDialog);
    default:
        return nullptr;
    }
}

IEmoticonsPanel::IEmoticonsPanel(gui::CGameDataHelperBase* gameDataHelper, const CStringUtf8& basePath,
                                 scl::IRichEdit* richEdit, bool closeAsDialog)
    : m_gameDataHelper(gameDataHelper), m_basePath(basePath), m_richEdit(richEdit), m_closeAsDialog(closeAsDialog) {}

IEmoticonsPanel::~IEmoticonsPanel() = default;

void IEmoticonsPanel::buttonClicked(scl::IButton* button) {
    const int id = button != nullptr ? scl::WIN(button)->getCtrlId() : kCloseButtonId;
    if (id != kCloseButtonId && m_richEdit != nullptr && id >= kFirstEmoticonId) {
        const auto code = m_emoticonIds.find(static_cast<unsigned>(id - kFirstEmoticonId));
        if (code != m_emoticonIds.end()) {
            m_richEdit->insertImage(m_richEdit->getCursorPosition(), code->second);
            scl::WIN(m_richEdit)->setFocus();
        }
    }
    if (hasOwner()) closePicker(1);
}

template <class PanelBase>
CEmoticonsPanelImpl<PanelBase>::CEmoticonsPanelImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                                    gui::CPokerDialogsHolder* parent,
                                                    gui::CGameDataHelperBase* gameDataHelper,
                                                    const CStringUtf8& basePath, scl::IRichEdit* richEdit,
                                                    bool closeAsDialog)
    : PanelBase(dataModel, pump, parent, false), IEmoticonsPanel(gameDataHelper, basePath, richEdit, closeAsDialog) {
    m_btnClose.reset(scl::IButton::createInstance(PanelBase::backEnd(), this, false, false));
}

template <class PanelBase>
CEmoticonsPanelImpl<PanelBase>::~CEmoticonsPanelImpl() {
    m_emoticonButtons.clear();
    m_releasedButtons.clear();
    m_btnClose.reset();
}

template <class PanelBase>
gui::CResLoader& CEmoticonsPanelImpl<PanelBase>::getResLoader() const {
    if (gui::CTableSkinsManager* skin = pickerSkin(m_gameDataHelper)) return skin->m_resLoader;
    return PanelBase::getResLoader();
}

template <class PanelBase>
CStringsBundle& CEmoticonsPanelImpl<PanelBase>::getTextTable() const {
    if (gui::CTableSkinsManager* skin = pickerSkin(m_gameDataHelper)) return skin->m_textTable;
    return PanelBase::getTextTable();
}

template <class PanelBase>
void CEmoticonsPanelImpl<PanelBase>::LoadSkin() {
    PanelBase::LoadSkin();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 formPath = getFormNodePath();
    if (!loader.hasNode(formPath)) throw tvl::base::xml::EXmlNullNode();
    loadEmoticons(loader);
    if (loader.hasNode(formPath + "/btnclose"))
        loader.loadButton(this, static_cast<std::uint32_t>(kCloseButtonId), formPath + "/btnclose", 0,
                          this->getText(CStringUtf8("common-string.button.close")), m_btnClose.get());
}

template <class PanelBase>
void CEmoticonsPanelImpl<PanelBase>::loadEmoticons(gui::CResLoader& loader) {
    // A reload lays the picker out afresh: the buttons and codes of an
    // earlier load go first, so none is doubled.
    m_emoticonButtons.clear();
    m_emoticonIds.clear();
    const CXmlElem form = loader.getNode(getFormNodePath());
    TiXmlNode* parentNode = form->Parent();
    const CXmlElem parent(parentNode != nullptr ? parentNode->ToElement() : nullptr);
    if (parent.isNull()) return;
    const CXmlElem list = parent.findChild(CStringUtf8("emoticons"));
    if (list.isNull()) return;
    scl::CImageMatrix strip;
    if (!loader.parseImageMatrix(list, strip) || strip.isEmpty()) return;
    unsigned n = 0;
    for (CXmlElem entry = list.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        if (!entry.hasAttribute(CStringUtf8("id")) || !entry.hasChild(CStringUtf8("pos")) ||
            !entry.hasAttribute(CStringUtf8("imgIndex")))
            continue;
        const std::int32_t row = entry.attribute(CStringUtf8("imgIndex")).text().toInt32(10);
        // A picture outside the strip has nothing to show: the entry is left out.
        if (row < 0 || row >= strip.rows()) continue;
        m_emoticonIds.emplace(n, entry.attribute(CStringUtf8("id")).text());
        std::unique_ptr<scl::IButton> button(scl::IButton::createInstance(PanelBase::backEnd(), this, false, false));
        button->m_images.loadImage(strip.imageAt(0, row), 1, 1);
        loader.loadButton(this, static_cast<std::uint32_t>(kFirstEmoticonId + static_cast<int>(n)),
                          m_basePath + "/emoticons/" + entry.name(), 0x4000, CStringUtf8(), button.get(), CStringUtf8(),
                          false);
        scl::WIN(button.get())->setEnabled(true);
        m_emoticonButtons.push_back(std::move(button));
        ++n;
    }
}

template <class PanelBase>
void CEmoticonsPanelImpl<PanelBase>::formClosing(int result) {
    // The click that closes the picker may still be running in one of the
    // buttons: they leave the picker now and are freed with it.
    for (auto& button : m_emoticonButtons) m_releasedButtons.push_back(std::move(button));
    m_emoticonButtons.clear();
    PanelBase::formClosing(result);
}

template <class PanelBase>
void CEmoticonsPanelImpl<PanelBase>::formMouseDown(const QPoint&, bool, bool) {
    if (hasOwner()) closePicker(0);
}

template <class PanelBase>
void CEmoticonsPanelImpl<PanelBase>::closePicker(int result) {
    if (m_closeAsDialog)
        this->closeDialog(result);
    else
        this->closePanel(result);
}

template class CEmoticonsPanelImpl<gui::CWidgetPokerPanel>;
template class CEmoticonsPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
