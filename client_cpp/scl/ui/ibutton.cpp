#include "scl/ui/ibutton.h"

#include <QtCore/QTimer>
#include <QtGui/QPainter>

#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/quick/sclquickbutton.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

IButton::IButton(IButtonEvents* events, bool clickOnPress, bool adjustWidth)
    : m_clickOnPress(clickOnPress), m_adjustWidth(adjustWidth), m_eventProcessor(events) {
    SCL_ASSERT(m_eventProcessor != nullptr, "IButton", "m_eventProcessor != nullptr");
}

IButton::~IButton() = default;

IButton* IButton::createInstance(WindowingSubsystem kind, IButtonEvents* events, bool clickOnPress, bool adjustWidth) {
    return createForSubsystem<IButton, CWidgetButton, CQuickButton>(kind, events, clickOnPress, adjustWidth);
}

int IButton::getImageCount(std::uint32_t flags) {
    if (flags & cfSingleImage) return 1;
    return 3 + ((flags & cfHasPressedHot) ? 1 : 0) + ((flags & cfHasDisabled) ? 1 : 0) - ((flags & cfHasHot2) ? 0 : 1);
}

int IButton::paintRow(unsigned hit, std::uint32_t flags, bool pressTimerRunning, double& opacity) {
    opacity = 1.0;
    if (flags & cfSingleImage) return 0;
    if (hit & htDisabled) {
        if (flags & cfHasDisabled) return (flags & cfHasHot2) ? 3 : 2;
        opacity = 144.0 / 255.0;
        return 0;
    }
    if ((hit & htPressed) && !pressTimerRunning) {
        return ((hit & htHover) && (flags & cfHasPressedHot)) ? 4 : 1;
    }
    return ((hit & htHover) && (flags & cfHasHot2)) ? 2 : 0;
}

IWindow& IButton::buttonWindow() const { return WIN(*const_cast<IButton*>(this)); }
IControl& IButton::buttonControl() const { return CTRL(*const_cast<IButton*>(this)); }

void IButton::applySkin(IWindow* parent, const CPosition& position, const CStringUtf8& caption, const CFont& font,
                        std::uint32_t flags, int ctrlId, const CFont* fontAlt, const CFont* fontHover) {
    buttonControl().m_defaultDrawing = m_images.isEmpty();
    createControl(parent, position, caption, font, flags, ctrlId);
    IWindow& window = buttonWindow();
    if (!window.isWindow()) return;
    window.setFont(font);
    window.setFontAlt(fontAlt != nullptr ? *fontAlt : font);
    window.setFontHover(fontHover != nullptr ? *fontHover : font);
    buttonControl().setPosition(position);
    if (m_adjustWidth && caption.find(CStringUtf8::CodePoint('\n')) == caption.end()) fitImagesToText(caption);
}

void IButton::applySkin(const CImage& image, IWindow* parent, const CPosition& position, const CStringUtf8& caption,
                        const CFont& font, std::uint32_t flags, int ctrlId, const CFont* fontAlt,
                        const CFont* fontHover) {
    if (!image.isNull()) m_images.loadImage(image, 1, getImageCount(flags));
    applySkin(parent, position, caption, font, flags, ctrlId, fontAlt, fontHover);
}

void IButton::notifyClicked() { m_eventProcessor->buttonClicked(this); }

int IButton::imageState(double* opacity) const {
    double factor = 1.0;
    int row = 0;
    if (!m_images.isEmpty()) {
        const IControl& control = buttonControl();
        row = paintRow(control.hitTest(), control.m_flags, isPressTimerRunning(), factor);
    }
    if (opacity != nullptr) *opacity = factor;
    return row;
}

bool IButton::isPressTimerRunning() const { return m_pressTimer != nullptr && m_pressTimer->isActive(); }

void IButton::onNativePressed() {
    if (m_clickOnPress) {
        if (m_pressTimer == nullptr) {
            m_pressTimer = std::make_unique<QTimer>();
            m_pressTimer->setSingleShot(true);
            QObject::connect(m_pressTimer.get(), &QTimer::timeout, [this]() { onPressDelayOver(); });
        }
        m_pressTimer->start(kPressDelayMs);
    }
    refreshState();
}

// The click is reported last: the owner may close the form and with it the button.
void IButton::onNativeClicked() {
    if (!m_clickOnPress) {
        reportClick();
        return;
    }
    if (!isPressTimerRunning()) return;
    m_pressTimer->stop();
    refreshState();
    reportClick();
}

void IButton::onNativeCanceled() {
    if (m_pressTimer != nullptr) m_pressTimer->stop();
    refreshState();
}

void IButton::onPressDelayOver() {
    refreshState();
    if (isDown()) reportClick();
}

void IButton::setPushed(bool pushed) {
    if (pushed == m_pushed) return;
    m_pushed = pushed;
    IWindow& window = buttonWindow();
    if (!window.isWindow()) return;
    window.applyTextStyle();
    window.repaint();
}

void IButton::setTextAlign(std::uint32_t align) {
    if (align == m_textAlign) return;
    m_textAlign = align;
    if (buttonWindow().isWindow()) {
        buttonWindow().applyTextStyle();
        buttonWindow().repaint();
    }
}

void IButton::setTextVAlign(std::uint32_t align) {
    if (align == m_textVAlign) return;
    m_textVAlign = align;
    if (buttonWindow().isWindow()) {
        buttonWindow().applyTextStyle();
        buttonWindow().repaint();
    }
}

CPosition IButton::getTextRect(const CPosition& rect) const {
    CPosition result = rect.isNull() ? buttonWindow().getPosition() : rect;
    const CTextOffsets& offsets = buttonWindow().getTextOffsets();
    if (offsets.left != 0 || offsets.top != 0 || offsets.right != 0 || offsets.bottom != 0) {
        result.x += offsets.left;
        result.y += offsets.top;
        result.width -= offsets.left + offsets.right;
        result.height -= offsets.top + offsets.bottom;
    } else if (result.width >= 11) {
        result.x += 5;
        result.width -= 10;
    }
    return result;
}

void IButton::fitImagesToText(const CStringUtf8& caption) {
    IControl& control = buttonControl();
    if (control.m_position.widthSet || control.m_defaultDrawing || caption.empty() || m_images.isEmpty()) return;
    const int textWidth = buttonWindow().getTextSize(caption, 0).width;
    const int w = m_images.cellWidth();
    const int h = m_images.cellHeight();
    const int extra = textWidth - w + (5 * h) / 4;
    if (extra == 0) return;
    for (int row = 0; row < m_images.rows(); ++row) {
        for (int column = 0; column < m_images.cols(); ++column) {
            CImage& old = m_images.imageAt(column, row);
            const int oldWidth = old.width();
            const int newWidth = oldWidth + extra;
            const int height = old.height();
            int cap = height;
            const int m = oldWidth < newWidth ? oldWidth : newWidth;
            if (2 * cap + 4 > m) {
                if (m - 4 < 2) return;
                cap = (m - 4) / 2;
            }
            CImage canvas(newWidth, height);
            old.copyTo(CPosition(0, 0, cap, height, 0, 0), canvas, CPoint(0, 0));
            old.copyTo(CPosition(oldWidth - cap, 0, cap, height, 0, 0), canvas, CPoint(newWidth - cap, 0));
            for (int x = cap; x < newWidth - cap; ++x) {
                old.copyTo(CPosition(oldWidth / 2, 0, 1, height, 0, 0), canvas, CPoint(x, 0));
            }
            old = canvas;
        }
    }
    m_images.updateCellSize();
    control.updatePosition();
}

void IButton::buttonSetText(const CStringUtf8& text) {
    IWindow& window = buttonWindow();
    const CStringUtf8 display = window.getDisplayText(text);
    if (window.isWindow()) window.onTextStyleChanged(display);
    if (m_adjustWidth && text.find(CStringUtf8::CodePoint('\n')) == text.end()) fitImagesToText(text);
}

bool IButton::buttonGetControlSize(CSize& size) {
    IControl& control = buttonControl();
    if (control.m_defaultDrawing) {
        size = CSize(control.m_position.width, control.m_position.height);
        return true;
    }
    size = control.stretchedCellSize(m_images);
    return true;
}

void IButton::buttonAfterRestore() {
    if (m_pushed && !isDown()) {
        m_pushed = false;
        setPushed(true);
    }
}

}  // namespace scl
}  // namespace Poker
