#include "forms/table/TableCommonControls.h"

#include <QtCore/QSettings>

#include <cassert>
#include <string>

#include "cdm/ClientDataModel.h"
#include "cdm/stores/ChatFloodControl.h"
#include "clientcore/app/AppManager.h"
#include "forms/table/ITableDialogCommon.h"
#include "gui/base/guiresloader.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/base/sclcolor.h"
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

using tvl::base::CStringUtf8;

namespace {

const char kTableOpening[] = "<table width=\"100%\" cellspacing=\"5\">\n";

// A player's text in the table: markup characters written as entities.
CStringUtf8 escapedHtml(const CStringUtf8& text) {
    std::string out;
    for (const char c : std::string(text.c_str())) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c; break;
        }
    }
    return CStringUtf8(out.c_str());
}

}  // namespace

LobbyChatProcessor::LobbyChatProcessor(gui::IPokerDialog* parent, scl::IRichEdit* chatView)
    : m_parent(parent), m_chatView(chatView) {}

LobbyChatProcessor::~LobbyChatProcessor() = default;

void LobbyChatProcessor::loadColumns(const gui::CResLoader& loader, const CStringUtf8& path) {
    m_columns.clear();
    if (!loader.hasNode(path)) return;
    std::vector<tvl::base::xml::CXmlElem> cols;
    loader.getNode(path).children("col", cols);
    const auto text = [](const tvl::base::xml::CXmlElem& col, const char* name) {
        return col.hasAttribute(name) ? col.attribute(name).text() : CStringUtf8();
    };
    for (const tvl::base::xml::CXmlElem& col : cols)
        m_columns.push_back({text(col, "id"), text(col, "width"), text(col, "textColor"), text(col, "align")});
}

scl::IWindow* LobbyChatProcessor::liveView() const {
    scl::IWindow* view = scl::WIN(m_chatView);
    return view != nullptr && view->isWindow() ? view : nullptr;
}

void LobbyChatProcessor::init() {
    assert(m_parent != nullptr);
    m_html = CStringUtf8(kTableOpening);
    m_nextMessage = 0;
    m_rowMessages.clear();
    loadFont();
    updateMessages();
}

void LobbyChatProcessor::loadFont() {
    scl::IWindow* view = liveView();
    if (view == nullptr) return;
    QSettings settings;
    const double size = settings.value(QStringLiteral("Settings/Chat/Player/TextSize"), -1.0).toDouble();
    const QString weight = settings.value(QStringLiteral("Settings/Chat/Player/TextWeight"), QStringLiteral("Normal")).toString();
    m_font = view->getFont();
    if (size != -1.0) m_font.setSize(size);
    const QString lower = weight.toLower();
    if (!lower.contains(QLatin1String("normal")) && !lower.contains(QLatin1String("regular")))
        m_font.setFace(m_font.getBaseFace() + CStringUtf8(" ") + CStringUtf8(weight.toUtf8().constData()));
    view->setFont(m_font);
    m_fontLoaded = true;
}

void LobbyChatProcessor::updateMessages() {
    cdm::CClientDataModel* model = m_parent != nullptr ? m_parent->dataModelPtr() : nullptr;
    if (model == nullptr) return;
    cdm::CChatFloodControl& store = model->chat();
    const std::uint64_t count = store.getMessageCount();
    if (count <= static_cast<std::uint64_t>(m_nextMessage)) return;
    if (count > kMaxRows) {
        m_html = CStringUtf8(kTableOpening);
        m_rowMessages.clear();
        m_nextMessage = static_cast<std::int32_t>(count - kMaxRows);
    }
    const std::vector<Poker::CChatMessageInfo> lines = store.getMessagesFrom(static_cast<std::uint64_t>(m_nextMessage));
    const gui::CGameOptionsHolder* options = cc::g_appManager;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Poker::CChatMessageInfo& line = lines[i];
        if (line.authorId != 0 && options != nullptr && options->isPlayerChatMessagesBlocked(line.authorId)) continue;
        m_rowMessages.push_back(m_nextMessage + static_cast<std::int32_t>(i));
        appendRow(line);
    }
    // The lines copied, not the count read before: a line stored meanwhile
    // is not skipped.
    m_nextMessage += static_cast<std::int32_t>(lines.size());
    if (liveView() != nullptr) m_chatView->setFormattedText(m_html);
}

void LobbyChatProcessor::appendRow(const Poker::CChatMessageInfo& line) {
    const bool player = line.authorId != 0;
    const auto own = [player](const CStringUtf8& text) { return player ? escapedHtml(text) : text; };
    std::string row = "<tr>";
    for (const SColumn& column : m_columns) {
        row += "<td width=\"";
        row += column.width.c_str();
        row += "\" align=\"";
        row += column.align.c_str();
        row += "\" style=\"color:";
        CStringUtf8 content;
        if (column.id == "nick" || column.id == "time") {
            row += column.textColor.c_str();
        } else if (column.id == "text") {
            if (!player || line.mColor.empty()) {
                const std::uint32_t colour = m_chatView != nullptr ? m_chatView->getTextColorAt(player ? 0 : 1) : 0;
                row += colorToHexString(colour, false).c_str();
            } else {
                row += own(line.mColor).c_str();
            }
        }
        row += "\">";
        if (column.id == "nick") {
            row += own(line.author).c_str();
            row += ":";
        } else if (column.id == "text") {
            row += own(line.message).c_str();
        } else if (column.id == "time" && m_parent != nullptr) {
            row += m_parent->formatDateTime(line.creationTime, m_parent->getText("dlg.lobby-chat.time-format")).c_str();
        }
        row += "</td>";
    }
    row += "</tr>\n";
    m_html = m_html + CStringUtf8(row.c_str());
}

void LobbyChatProcessor::applyToView() {
    scl::IWindow* view = liveView();
    if (view == nullptr) return;
    m_chatView->setFormattedText(m_html);
    // A view that came with a later skin has no kept font yet.
    if (m_fontLoaded)
        view->setFont(m_font);
    else
        loadFont();
}

std::int32_t LobbyChatProcessor::getMessageIndex(std::int32_t row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= m_rowMessages.size()) return -1;
    return m_rowMessages[static_cast<std::size_t>(row)];
}

}  // namespace utils
}  // namespace Poker
