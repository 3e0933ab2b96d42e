#include "scl/ui/istatic.h"

#include <cmath>

#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclimagematrix.h"
#include "scl/ui/iform.h"
#include "scl/ui/widgets/sclstatic.h"
#include "scl/ui/quick/sclquickstatic.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

void IStaticEvents::staticClicked(IStatic*) {}
bool IStaticEvents::linkActivated(IStatic*, const CStringUtf8&) { return false; }
bool IStaticEvents::helpHintRequested(IStatic*, const QPoint&, CStringUtf8&) { return true; }

IStatic::~IStatic() = default;

IStatic* IStatic::createInstance(WindowingSubsystem kind, CCharImageSet* charImages) {
    return createForSubsystem<IStatic, CWidgetStatic, CQuickStatic>(kind, charImages);
}

IWindow& IStatic::labelWindow() const { return WIN(*const_cast<IStatic*>(this)); }
IControl& IStatic::labelControl() const { return CTRL(*const_cast<IStatic*>(this)); }

bool IStatic::isRichText() const {
    // Only the client's own rich text is shown as markup.
    return labelWindow().showsAsMarkup(m_text);
}

void IStatic::applySkin(IWindow* parent, const CPosition& position, const CStringUtf8& text, const CFont& font,
                        std::uint32_t flags, int ctrlId) {
    createControl(parent, position, text, font, flags, ctrlId);
    IWindow& window = labelWindow();
    if (!window.isWindow()) return;
    if (!text.empty()) {
        window.setText(text);
    } else if (m_charImages != nullptr) {
        const CStringUtf8 current = m_text;
        m_text.clear();
        window.setText(current);
    }
    if (!m_images.isEmpty()) updateBitmap(m_imageColumn, m_imageRow);
    window.setFont(font);
    labelControl().setPosition(position);
}

void IStatic::applySkin(const CImage& image, IWindow* parent, const CPosition& position, const CStringUtf8& text,
                        const CFont& font, std::uint32_t flags, int ctrlId) {
    if (!image.isNull()) m_images.loadImage(image, 1, 1);
    applySkin(parent, position, text, font, flags, ctrlId);
}

void IStatic::updateBitmap(int column, int row) {
    m_imageColumn = column;
    m_imageRow = row;
    IWindow& window = labelWindow();
    if (m_images.isEmpty()) {
        if (window.isWindow()) window.setText(window.getText());
        return;
    }
    labelControl().updatePosition();
    if (window.isWindow()) window.invalidate();
}

void IStatic::setKeepAspectRatio(bool keep) {
    m_keepAspectRatio = keep;
    if (keep) m_cropToFill = false;
    if (labelWindow().isWindow()) labelWindow().repaint();
}

void IStatic::setCropToFill(bool crop) {
    m_cropToFill = crop;
    if (crop) m_keepAspectRatio = false;
    if (labelWindow().isWindow()) labelWindow().repaint();
}

const CImage* IStatic::currentImage() const {
    if (m_images.isEmpty()) return nullptr;
    if (m_imageColumn < 0 || m_imageRow < 0 || m_imageColumn >= m_images.cols() || m_imageRow >= m_images.rows()) {
        return nullptr;
    }
    return &m_images.imageAt(m_imageColumn, m_imageRow);
}

CPosition IStatic::getImageRect() const {
    CPosition rect = labelWindow().getPosition();
    const CImage* image = currentImage();
    if (image == nullptr || !m_keepAspectRatio) return rect;
    if (rect.width == image->width() && rect.height == image->height()) return rect;
    if (image->height() <= 0) return rect;
    const double ratio = static_cast<double>(image->width()) / image->height();
    const int fittedWidth = static_cast<int>(std::round(rect.height * ratio));
    if (fittedWidth <= rect.width) {
        rect.x += (rect.width - fittedWidth) / 2;
        rect.width = fittedWidth;
    } else {
        const int fittedHeight = static_cast<int>(std::round(rect.width / ratio));
        rect.y += (rect.height - fittedHeight) / 2;
        rect.height = fittedHeight;
    }
    return rect;
}

CPosition IStatic::getImageRectInParent() const {
    CPosition rect = getImageRect();
    const CPosition& position = labelControl().m_position;
    rect.x += position.left();
    rect.y += position.top();
    return rect;
}

void IStatic::notifyClicked() {
    if (m_eventProcessor != nullptr) m_eventProcessor->staticClicked(this);
}

void IStatic::setCharImages(CCharImageSet* charImages) {
    if (charImages == m_charImages) return;
    IWindow& window = labelWindow();
    const CStringUtf8 text = m_text;
    m_charImages = charImages;
    if (window.isWindow()) {
        m_text.clear();
        window.setText(text);
    }
}

void IStatic::staticSetText(const CStringUtf8& text) {
    IWindow& window = labelWindow();
    const CStringUtf8 display = window.getDisplayText(text);
    if (display != m_text || m_charImages != nullptr) {
        m_text = display;
        if (m_charImages != nullptr) {
            const CImage picture = m_charImages->makeTextImage(m_text);
            if (!picture.isNull()) {
                m_images.loadImage(picture, 1, 1);
            } else {
                m_images.clear();
            }
        }
        if (window.isWindow()) {
            setWordWrap(m_text.find(CStringUtf8::CodePoint('\n')) != m_text.end());
            window.onTextStyleChanged(m_text);
        }
    }
    if (!window.isWindow()) return;
    const CPosition before = window.getFramePosition();
    updateLayout();
    const CPosition after = window.getFramePosition();
    if (after.width < before.width || after.height < before.height) {
        if (IWindow* parent = window.getParent(false)) parent->update();
    }
}

void IStatic::staticSetEnabled(bool enabled) {
    baseSetEnabled(enabled);
    if (m_images.rows() >= 2 && !labelControl().hasNoDisabledImage()) {
        const int row = enabled ? 0 : ((labelControl().m_flags & cfHasHot2) ? 2 : 1);
        updateBitmap(m_imageColumn, row);
    }
}

bool IStatic::staticGetControlSize(CSize& size) {
    IControl& control = labelControl();
    if (m_images.isEmpty()) {
        const int limit = control.m_position.widthSet ? control.m_position.width : 0;
        size = labelWindow().getTextSize(m_text, limit);
        return true;
    }
    size = control.stretchedCellSize(m_images);
    return true;
}

void IStatic::staticKeepInsideParent() {
    IWindow& window = labelWindow();
    if (!window.isWindow()) return;
    IWindow* parent = window.getParent(false);
    if (parent == nullptr) return;
    CPosition p = parent->getPosition();
    auto* form = dynamic_cast<IForm*>(parent);
    if (form != nullptr && !(form->m_isPanel && parent->isWindow())) {
        const QSize original = form->getOriginalSize();
        const bool originalSet = original.width() >= 1 && original.height() >= 1;
        if (form->getOrientation() == 2 && p.height > p.width &&
            !(originalSet && original.height() >= original.width())) {
            std::swap(p.width, p.height);
        } else if (form->getOrientation() == 1 && p.width > p.height &&
                   !(originalSet && original.width() >= original.height())) {
            std::swap(p.width, p.height);
        }
    }
    CPosition& position = labelControl().m_position;
    const int left = position.left();
    const int top = position.top();
    int width = position.width;
    int height = position.height;
    if (p.left() > left && position.hAnchor != 0 && left + width > p.left()) {
        width -= (p.left() - left) * (position.hAnchor == 1 ? 2 : 1);
    }
    if (p.top() > top && position.vAnchor != 0 && top + height > p.top()) {
        height -= (p.top() - top) * (position.vAnchor == 1 ? 2 : 1);
    }
    if (!position.widthSet && p.right() > left && position.hAnchor != 2 && left + width > p.right()) {
        const int overflow = left + width - p.right();
        width -= position.hAnchor == 1 ? 2 * overflow + 1 : overflow;
    }
    if (!position.heightSet && p.bottom() > top && position.vAnchor != 2 && top + height > p.bottom()) {
        const int overflow = top + height - p.bottom();
        height -= position.vAnchor == 1 ? 2 * overflow + 1 : overflow;
    }
    position.width = width < 0 ? 0 : width;
    position.height = height < 0 ? 0 : height;
}

CStringUtf8 IStatic::escapeAmpersands(const CStringUtf8& text) {
    const std::string bytes(text.c_str(), text.size());
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out.push_back(bytes[i]);
        if (bytes[i] != '&') continue;
        const bool before = i > 0 && bytes[i - 1] == '&';
        const bool after = i + 1 < bytes.size() && bytes[i + 1] == '&';
        if (!before && !after) out.push_back('&');
    }
    return CStringUtf8(out.c_str(), out.size());
}

CStringUtf8 IStatic::removeFirstAmpersand(const CStringUtf8& text) {
    const std::string bytes(text.c_str(), text.size());
    const std::size_t at = bytes.find('&');
    if (at == std::string::npos) return text;
    const std::string out = bytes.substr(0, at) + bytes.substr(at + 1);
    return CStringUtf8(out.c_str(), out.size());
}

}  // namespace scl
}  // namespace Poker
