// The text-view loader.

#include "gui/base/guiresloader.h"
#include "gui/base/guiresloaderframe.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclimagematrix.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/irichedit.h"
#include "scl/ui/iwindow.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace Poker {
namespace gui {

namespace detail_textviewload {

// "/" and the names of the element's ancestors from the outermost down, the
// document's root element left out, then "/" and the relative path.
CStringUtf8 absoluteFromHolder(const CXmlElem& node, const CStringUtf8& relative) {
    std::vector<CStringUtf8> names;
    for (TiXmlNode* p = node->Parent(); p != nullptr && p->ToElement() != nullptr; p = p->Parent()) {
        if (p->Parent() == nullptr || p->Parent()->ToElement() == nullptr) break;  // the root element
        names.emplace_back(p->Value());
    }
    CStringUtf8 out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) out += CStringUtf8("/") + *it;
    return out + "/" + relative;
}

}  // namespace detail_textviewload

void CResLoader::loadTextView(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                              scl::IRichEdit* control, const std::vector<const char*>& colorNames,
                              const CStringUtf8& iconMatrixPath) const {
    scl::IWindow& window = *scl::WIN(control);
    scl::IControl& ctl = *scl::CTRL(control);
    detail_frame::CControlFrame frame(*this, parent, path, flags);
    frame.readPosition();
    scl::CFont font;
    frame.readFont(font, "font");
    frame.readTabStop();
    control->m_images.clear();
    frame.readStateImages("img", control->m_images, 1);
    frame.readResizeRules(ctl);
    control->applySkin(parent, frame.position, CStringUtf8(), font, frame.flags, static_cast<int>(ctrlId));
    frame.applyVisibility(window);
    detail_frame::setOffsetsThenArea(window, frame.readOffsets());
    CStringUtf8 text;
    if (readNodeText(path, text, "text")) control->setFormattedText(text);

    std::vector<CSkinIcon> icons;
    readIconList(frame.node, icons);
    for (const CSkinIcon& icon : icons) control->addImage(icon.m_id, *icon.m_image);
    if (!iconMatrixPath.empty()) {
        readIconMatrix(detail_textviewload::absoluteFromHolder(frame.node, iconMatrixPath), icons);
        for (const CSkinIcon& icon : icons) control->addImage(icon.m_id, *icon.m_image);
    }
    if (!colorNames.empty()) {
        std::vector<std::uint32_t> colours;
        parseColorSet(frame.node, "colorset", false, colours, colorNames);
        control->m_textColors.clear();
        for (std::uint32_t colour : colours) control->addTextColor(colour);
        const auto rows = parseBackgroundColors(frame.node);
        control->setEvenRowColor(rows.first);
        control->setOddRowColor(rows.second);
    }
}

}  // namespace gui
}  // namespace Poker
