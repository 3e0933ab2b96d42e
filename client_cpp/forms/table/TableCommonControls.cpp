#include "forms/table/TableCommonControls.h"

#include "forms/table/ITableDialogCommon.h"
#include "gui/base/guiresloader.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace forms {

using tvl::base::CStringUtf8;

CTableLayoutMenuContainer::CTableLayoutMenuContainer(gui::IPokerDialog* owner) : m_owner(owner) {}

CTableLayoutMenuContainer::~CTableLayoutMenuContainer() = default;

void CTableLayoutMenuContainer::LoadSkin(bool chinese) {
    scl::IWindow* parent = m_owner->dialogWindow();
    if (parent == nullptr) return;
    const scl::WindowingSubsystem kind = parent->windowingSubsystem();
    auto* events = dynamic_cast<scl::IButtonEvents*>(m_owner);
    if (!m_menu) m_menu.reset(scl::IMenu::createInstance(kind, false));
    const auto make = [&](std::unique_ptr<scl::IButton>& button) {
        if (!button) button.reset(scl::IButton::createInstance(kind, events));
    };
    const gui::CResLoader& loader = m_owner->getResLoader();
    const CStringUtf8 node = m_owner->getFormNodePath();
    // The caption of a Chinese game where the skin has one, else the plain one.
    const auto caption = [&](const char* plain, const char* chineseKey) {
        if (chinese && chineseKey != nullptr && m_owner->hasText(chineseKey)) return m_owner->getText(chineseKey);
        return plain == nullptr ? CStringUtf8() : m_owner->getText(plain);
    };
    make(m_btnLayout);
    loader.loadButton(parent, kLayoutButtonId, node + "/btn_tables_layout", 0xa,
                      caption(nullptr, "dlg.table.btn-layout-tables-chinese"), m_btnLayout.get());
    if (m_owner->hasText("dlg.table.btn-layout-tables.info-tip"))
        scl::CTRL(*m_btnLayout).setToolTip(m_owner->getText("dlg.table.btn-layout-tables.info-tip"));
    struct SOptional {
        std::unique_ptr<scl::IButton>* button;
        const char* node;
        std::uint32_t id;
        const char* caption;
        const char* tip;
        const char* chineseCaption;
    };
    const SOptional optional[] = {
        {&m_btnTile, "/btn-tables-tile", kTileButtonId, "dlg.table.btn-tile-tables", "dlg.table.tooltip-tile-tables",
         "dlg.table.btn-tile-tables-chinese"},
        {&m_btnCascade, "/btn-tables-cascade", kCascadeButtonId, "dlg.table.btn-cascade-tables",
         "dlg.table.tooltip-cascade-tables", "dlg.table.btn-cascade-tables-chinese"},
    };
    for (const SOptional& row : optional) {
        if (!loader.hasNode(node + row.node)) continue;
        make(*row.button);
        loader.loadButton(parent, row.id, node + row.node, 9, caption(row.caption, row.chineseCaption),
                          row.button->get());
        scl::CTRL(**row.button).setToolTip(m_owner->getText(row.tip));
    }
}

void CTableControlSinks::checkBoxClicked(scl::ICheckBox* checkBox) {
    if (auto* own = dynamic_cast<scl::ICheckBoxEvents*>(&m_owner))
        own->checkBoxClicked(checkBox);
    else
        m_owner.onCommonCheckBoxClicked(checkBox);
}

bool CTableControlSinks::richEditLinkActivated(scl::IRichEdit* edit, const CStringUtf8& url) {
    if (auto* own = dynamic_cast<scl::IRichEditEvents*>(&m_owner)) return own->richEditLinkActivated(edit, url);
    return false;
}

void CTableControlSinks::richEditTextChanged(scl::IRichEdit* edit) {
    if (auto* own = dynamic_cast<scl::IRichEditEvents*>(&m_owner))
        own->richEditTextChanged(edit);
    else
        m_owner.onCommonRichEditChanged(edit);
}

void CTableControlSinks::richEditContextMenuRequested(scl::IRichEdit* edit, const scl::CPoint& globalPos,
                                                      const scl::CPoint& localPos) {
    if (auto* own = dynamic_cast<scl::IRichEditEvents*>(&m_owner))
        own->richEditContextMenuRequested(edit, globalPos, localPos);
}

void CTableControlSinks::comboBoxSelectionChanged(scl::IComboBox* comboBox, int index) {
    if (auto* own = dynamic_cast<scl::IComboBoxEvents*>(&m_owner))
        own->comboBoxSelectionChanged(comboBox, index);
    else
        m_owner.onCommonComboBoxChanged(comboBox, index);
}

void CTableControlSinks::comboBoxPopupWillShow(scl::IComboBox* comboBox) {
    if (auto* own = dynamic_cast<scl::IComboBoxEvents*>(&m_owner)) own->comboBoxPopupWillShow(comboBox);
}

int CTableControlSinks::listViewCellCount(scl::ITouchedListView* list) {
    if (auto* own = dynamic_cast<scl::ITouchedListViewEvents*>(&m_owner)) return own->listViewCellCount(list);
    return 0;
}

void CTableControlSinks::listViewCellData(scl::ITouchedListView* list, int row, int column, bool selected,
                                          scl::CTouchedListViewCellData& data) {
    if (auto* own = dynamic_cast<scl::ITouchedListViewEvents*>(&m_owner))
        own->listViewCellData(list, row, column, selected, data);
}

}  // namespace forms

namespace utils {

LobbyChatProcessor::LobbyChatProcessor(gui::IPokerDialog* parent, scl::IRichEdit* chatView)
    : m_parent(parent), m_chatView(chatView) {
    m_buffer.reserve(256);
}

LobbyChatProcessor::~LobbyChatProcessor() = default;

void LobbyChatProcessor::loadColumns(const gui::CResLoader& loader, const CStringUtf8& path) {
    m_columns.clear();
    if (!loader.hasNode(path)) return;
    std::vector<tvl::base::xml::CXmlElem> cols;
    loader.getNode(path).children("col", cols);
    for (const tvl::base::xml::CXmlElem& col : cols) {
        SColumn column;
        if (col.hasAttribute("id")) column.id = col.attribute("id").text();
        if (col.hasAttribute("width")) column.width = col.attribute("width").asInt32();
        if (col.hasAttribute("align")) column.align = col.attribute("align").text();
        if (col.hasAttribute("textColor"))
            column.textColor = gui::CResLoader::parseColorText(col.attribute("textColor").text());
        m_columns.push_back(column);
    }
}

}  // namespace utils
}  // namespace Poker
