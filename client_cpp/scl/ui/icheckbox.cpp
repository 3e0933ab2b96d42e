#include "scl/ui/icheckbox.h"

#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/ui/widgets/sclcheckbox.h"
#include "scl/ui/quick/sclquickcheckbox.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

ICheckBox::ICheckBox(ICheckBoxEvents* events) : m_eventProcessor(events) {
    SCL_ASSERT(m_eventProcessor != nullptr, "ICheckBox", "m_eventProcessor != nullptr");
}

ICheckBox::~ICheckBox() = default;

ICheckBox* ICheckBox::createInstance(WindowingSubsystem kind, ICheckBoxEvents* events) {
    SCL_ASSERT(events != nullptr, "createInstance", "eventProcessor != nullptr");
    return createForSubsystem<ICheckBox, CWidgetCheckBox, CQuickCheckBox>(kind, events);
}

int ICheckBox::getImageCount(std::uint32_t flags) {
    return 3 + ((flags & cfHasDisabled) ? 1 : 0) - ((flags & cfHasHot2) ? 0 : 1);
}

IWindow& ICheckBox::boxWindow() const { return WIN(*const_cast<ICheckBox*>(this)); }
IControl& ICheckBox::boxControl() const { return CTRL(*const_cast<ICheckBox*>(this)); }

void ICheckBox::applySkin(IWindow* parent, const CPosition& position, const CStringUtf8& caption, const CFont& font,
                          std::uint32_t flags, int ctrlId, const CFont* fontAlt) {
    IWindow& window = boxWindow();
    const std::uint32_t radioTest = window.isWindow() ? boxControl().m_flags : flags;
    m_radioButton = (radioTest & (kRadioFlag | kNewGroupFlag)) != 0;
    boxControl().m_defaultDrawing = m_images.isEmpty();
    createControl(parent, position, caption, font, flags, ctrlId);
    if (!window.isWindow()) return;
    boxControl().m_defaultDrawing = m_images.isEmpty();
    window.setFont(font);
    window.setFontAlt(fontAlt != nullptr ? *fontAlt : font);
    boxControl().setPosition(position);
    window.setText(caption);
}

void ICheckBox::applySkin(IWindow* parent, const CPosition& position, const CStringUtf8& caption, const CFont& font,
                          const CImage& image, std::uint32_t flags, int ctrlId, const CFont* fontAlt) {
    if (!image.isNull()) m_images.loadImage(image, 1, getImageCount(flags));
    applySkin(parent, position, caption, font, flags, ctrlId, fontAlt);
}

bool ICheckBox::isRadioStyle() const {
    return boxWindow().isWindow() && (boxControl().m_flags & (kRadioFlag | kNewGroupFlag)) != 0;
}

void ICheckBox::notifyClicked() {
    if (m_eventProcessor != nullptr) m_eventProcessor->checkBoxClicked(this);
}

CPoint ICheckBox::boxTopLeftTextOffset() const {
    IControl& control = boxControl();
    if (control.m_defaultDrawing) return CPoint(20, 0);
    const CTextOffsets& offsets = boxWindow().getTextOffsets();
    if (offsets.left != 0 || offsets.top != 0) return CPoint(offsets.left, offsets.top);
    int x = m_images.cellWidth();
    if (control.needsStretch()) x = control.getImageResize().scaleWidth(x);
    return CPoint(x + 2, 0);
}

void ICheckBox::boxSetText(const CStringUtf8& text) {
    IWindow& window = boxWindow();
    if (!window.isWindow()) return;
    window.onTextStyleChanged(window.getDisplayText(text));
    window.repaint();
    boxControl().updatePosition();
}

bool ICheckBox::boxGetControlSize(CSize& size) {
    IControl& control = boxControl();
    IWindow& window = boxWindow();
    const int limit = control.m_position.widthSet ? control.m_position.width : 0;
    const CSize text = window.getTextSize(window.getText(), limit);
    const CPoint offset = window.getTopLeftTextOffset();
    if (control.m_defaultDrawing) {
        size = CSize(offset.x + text.width, text.height > 20 ? text.height : 20);
        return true;
    }
    const CSize cell = control.stretchedCellSize(m_images);
    size.width = offset.x + text.width > cell.width ? offset.x + text.width : cell.width;
    size.height = offset.y + text.height > cell.height ? offset.y + text.height : cell.height;
    return true;
}

}  // namespace scl
}  // namespace Poker
