// Control loaders of the input controls.

#include "gui/base/guiresloader.h"
#include "gui/base/guiresloaderframe.h"
#include "scl/base/sclimagematrix.h"
#include "scl/ui/icombobox.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/idatetimepicker.h"
#include "scl/ui/iswipeview.h"
#include "scl/ui/iedit.h"
#include "scl/ui/iprogressbar.h"
#include "scl/ui/itrackbar.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/widgets/scldatetimepicker.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace Poker {
namespace gui {

using detail_frame::CAttrValue;
using detail_frame::CControlFrame;
using detail_frame::EAttrKind;

void CResLoader::loadEdit(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                          const CStringUtf8& caption, scl::IEdit* control) const {
    scl::IWindow& window = *scl::WIN(control);
    scl::IControl& ctl = *scl::CTRL(control);
    CControlFrame frame(*this, parent, path, flags);
    frame.readPosition();
    scl::CFont font;
    frame.readFont(font, "font");
    frame.readTabStop();
    control->m_images.clear();
    frame.readStateImages("img", control->m_images, 1);
    frame.readResizeRules(ctl);
    control->applySkin(parent, frame.position, caption, font, frame.flags, static_cast<int>(ctrlId));
    frame.applyVisibility(window);
    detail_frame::readAttributes(frame.node, {
        {"bgcolor", EAttrKind::colour, [&](const CAttrValue& v) { control->setBackgroundColor(v.number); }},
    });
    const scl::CTextOffsets offsets = frame.readOffsets();
    detail_frame::setAreaThenOffsets(window, offsets);
}

void CResLoader::loadProgressBar(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path,
                                 std::uint32_t flags, scl::IProgressBar* control) const {
    scl::IWindow& window = *scl::WIN(control);
    scl::IControl& ctl = *scl::CTRL(control);
    CControlFrame frame(*this, parent, path, flags);
    frame.readPosition();
    scl::CFont font;
    frame.readFont(font, "font");
    frame.readTabStop();
    control->m_images.clear();
    const CXmlElem img = detail_frame::firstChild(frame.node, "img");
    if (!img.isNull()) {
        // A single state unless the image says it has both, whatever the caller's bit was.
        if (detail_frame::attrIs(img, "hasState", "true")) {
            frame.flags &= ~detail_frame::sbSingleImage;
        } else {
            frame.flags |= detail_frame::sbSingleImage;
        }
        buildImageMatrix(img, control->m_images, 1, (frame.flags & detail_frame::sbSingleImage) ? 1 : 2);
    }
    frame.readResizeRules(ctl);
    control->applySkin(parent, frame.position, font, frame.flags, static_cast<int>(ctrlId));
    frame.applyVisibility(window);
}

namespace detail_inputs {

// The popup colour types in reading order, each with its setter.
struct CPopupColour {
    const char* type;
    void (scl::IComboBox::*setter)(std::uint32_t);
};
const CPopupColour kPopupColours[] = {
    {"bg", &scl::IComboBox::setPopupListBgColor},
    {"border", &scl::IComboBox::setPopupListBorderColor},
    {"text", &scl::IComboBox::setPopupListTextColor},
    {"selection", &scl::IComboBox::setPopupListSelectionColor},
    {"selection-text", &scl::IComboBox::setPopupListSelectionTextColor},
    {"pressed", &scl::IComboBox::setPopupListPressedColor},
};

}  // namespace detail_inputs

void CResLoader::loadComboBox(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                              scl::IComboBox* control) const {
    scl::IWindow& window = *scl::WIN(control);
    scl::IControl& ctl = *scl::CTRL(control);
    CControlFrame frame(*this, parent, path, flags);
    frame.readPosition();
    scl::CFont font;
    frame.readFont(font, "font");
    frame.readTabStop();
    frame.readResizeRules(ctl);
    control->m_images.clear();
    frame.readHotStateImages(control->m_images);
    detail_frame::readAttributes(frame.node, {
        {"align", EAttrKind::hAlign, [&](const CAttrValue& v) { control->setHorizontalAlignment(static_cast<std::int32_t>(v.number)); }},
        {"valign", EAttrKind::vAlign, [&](const CAttrValue& v) { control->setVerticalAlignment(static_cast<std::int32_t>(v.number)); }},
    });
    const CXmlElem styleSheet = detail_frame::firstChild(frame.node, "style-sheet");
    if (!styleSheet.isNull()) control->setComboStyleSheet(styleSheet.text());

    control->resetPopupColors();
    CXmlElem colours = detail_frame::firstChild(frame.node, "popup-colors");
    if (colours.isNull() && hasNode("/combobox-popup-colors")) colours = getNode("/combobox-popup-colors");
    if (!colours.isNull()) {
        for (const detail_inputs::CPopupColour& entry : detail_inputs::kPopupColours) {
            const CXmlElem colour = colours.findChild("color", "type", entry.type);
            if (colour.isNull()) continue;
            (control->*entry.setter)(parseColorText(colour.attribute("color").text()));
        }
    }
    control->applySkin(parent, frame.position, font, frame.flags, static_cast<int>(ctrlId));
    frame.applyVisibility(window);
    detail_frame::readAttributes(frame.node, {
        {"editable", EAttrKind::exactTrue, [&](const CAttrValue& v) { control->setEditable(v.flag); }},
    });
    const scl::CTextOffsets offsets = frame.readOffsets();
    detail_frame::setOffsetsThenArea(window, offsets);
}

void CResLoader::loadDateEdit(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                              scl::IDateTimePicker* control) const {
    scl::IWindow& window = *scl::WIN(control);
    scl::IControl& ctl = *scl::CTRL(control);
    CControlFrame frame(*this, parent, path, flags);
    frame.readPosition();
    scl::CFont font;
    frame.readFont(font, "font");
    frame.readTabStop();
    frame.readResizeRules(ctl);
    control->m_images.clear();
    frame.readHotStateImages(control->m_images);
    control->applySkin(parent, frame.position, font, frame.flags, static_cast<int>(ctrlId));
    if (window.windowingSubsystem() != scl::WindowingSubsystem::wsQuick) {
        CXmlElem source = detail_frame::firstChild(frame.node, "style-sheet");
        if (source.isNull()) source = detail_frame::firstChild(getNode(CStringUtf8()), "calendar-style-sheet");
        const CStringUtf8 styleSheet = source.isNull() ? CStringUtf8() : source.text();
        // Over the widget back end the control is the widget picker; anything else is a programming error.
        if (!styleSheet.empty()) dynamic_cast<scl::CWidgetDateTimePicker&>(*control).setCalendarStyleSheet(styleSheet);
    }
    frame.applyVisibility(window);
}

void CResLoader::loadSwipeView(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                               scl::ISwipeView* control) {
    scl::IWindow& window = *scl::WIN(control);
    scl::IControl& ctl = *scl::CTRL(control);
    CControlFrame frame(*this, parent, path, flags);
    frame.readPosition();
    control->m_images.clear();
    control->m_indicatorImages.clear();
    const scl::CResizeInfo lastRule = frame.readResizeRules(ctl);
    readSizedImages(frame.node, frame.position, lastRule, control->m_images);
    const CXmlElem indicator = detail_frame::firstChild(frame.node, "page-indicator");
    if (!indicator.isNull()) buildImageMatrix(indicator.child("img"), control->m_indicatorImages, 1, 2);
    const scl::CTextOffsets offsets = frame.readOffsets();
    detail_frame::setOffsetsThenArea(window, offsets);
    control->applySkin(parent, frame.position, frame.flags, static_cast<int>(ctrlId));
    frame.applyVisibility(window);
}

void CResLoader::loadSlider(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                            scl::ITrackBar* control) const {
    scl::IWindow& window = *scl::WIN(control);
    scl::IControl& ctl = *scl::CTRL(control);
    CControlFrame frame(*this, parent, path, flags);
    frame.readPosition();
    frame.readTabStop();
    // The progress images stay when the node names none.
    control->m_images.clear();
    control->m_thumbImages.clear();
    frame.readStateImages("img", control->m_images, 1);
    frame.readStateImages("img-thumb", control->m_thumbImages, (frame.flags & detail_frame::sbHotRow) ? 2 : 1);
    if (!detail_frame::firstChild(frame.node, "img-progress").isNull()) {
        control->m_progressImages.clear();
        frame.readStateImages("img-progress", control->m_progressImages, 1);
    }
    frame.readResizeRules(ctl);
    const scl::CTextOffsets offsets = frame.readOffsets();
    detail_frame::setAreaThenOffsets(window, offsets);
    detail_frame::readAttributes(frame.node, {
        {"vertical", EAttrKind::exactTrue, [&](const CAttrValue& v) { control->m_vertical = v.flag; }},
    });
    control->applySkin(parent, frame.position, frame.flags, static_cast<int>(ctrlId));
    frame.applyVisibility(window);
}

}  // namespace gui
}  // namespace Poker
