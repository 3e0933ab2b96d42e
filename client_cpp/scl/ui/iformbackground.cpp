// The background of forms and the scaling of their controls to the form's size.

#include <cmath>

#include <QtWidgets/QWidget>

#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/iform.h"
#include "scl/ui/istatic.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

CFormBackground::CFormBackground(IForm* form) : m_form(form) {}

CFormBackground::~CFormBackground() {
    delete m_background;
    m_background = nullptr;
}

IStatic* CFormBackground::backgroundStatic() {
    if (m_background == nullptr) m_background = IStatic::createInstance(WIN(*m_form).windowingSubsystem(), nullptr);
    return m_background;
}

int CFormBackground::getBackgroundWidth() {
    const CImage* image = m_background != nullptr ? m_background->currentImage() : nullptr;
    if (image == nullptr) return 0;
    return image->width() + getExtraWidth();
}

int CFormBackground::getBackgroundHeight() {
    const CImage* image = m_background != nullptr ? m_background->currentImage() : nullptr;
    if (image == nullptr) return 0;
    return image->height() + getExtraHeight();
}

void CFormBackground::setBackgroundImage(const CStringUtf8& source) {
    IStatic* background = backgroundStatic();
    background->m_images.loadImage(source, 1, 1);
    if (WIN(*background).isWindow()) {
        background->updateBitmap(0, 0);
        resizeToBackground();
    }
}

void CFormBackground::setBackgroundImage(const CImage& picture) {
    IStatic* background = backgroundStatic();
    if (picture.isNull()) {
        background->m_images.clear();
    } else {
        background->m_images.loadImage(picture, 1, 1);
    }
    if (WIN(*background).isWindow()) {
        background->updateBitmap(0, 0);
        resizeToBackground();
    }
}

void CFormBackground::resizeToBackground() {
    const int width = getBackgroundWidth();
    const int height = getBackgroundHeight();
    if (width <= 0 || height <= 0) return;
    IWindow& window = WIN(*m_form);
    window.setMinimumSize(10, 10);
    window.setClientSize(width, height);
    if (m_background != nullptr && WIN(*m_background).isWindow()) CTRL(*m_background).updatePosition();
}

CSize CFormBackground::getBackgroundSize() {
    if (!m_keepOriginalSize && m_originalSize.width >= 1 && m_originalSize.height >= 1) {
        const CPosition client = WIN(*m_form).getPosition();
        QSize size(client.width, client.height);
        m_form->scaleToOriginalSize(size);
        return CSize(size.width() - getExtraWidth(), size.height() - getExtraHeight());
    }
    return m_originalSize;
}

bool CFormBackground::isBackgroundScaled() { return getBackgroundSize() != m_originalSize; }

void CFormBackground::setupBackground() {
    IStatic* background = backgroundStatic();
    IWindow& formWindow = WIN(*m_form);
    background->applySkin(&formWindow, CPosition(), CStringUtf8(), CFont(), 0, -1);
    IWindow& window = WIN(*background);
    if (window.isWindow() && window.windowingSubsystem() == WindowingSubsystem::wsWidgets) {
        qobject_cast<QWidget*>(window.qObject())->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    resizeToBackground();
}

void CFormBackground::destroyBackgroundWindow() {
    if (m_background != nullptr && WIN(*m_background).isWindow()) WIN(*m_background).destroy();
}

void IForm::scaleToSize(QSize& size, const QSize& ratioSize) {
    if (ratioSize.height() == 0) return;
    const double ratio = static_cast<double>(ratioSize.width()) / ratioSize.height();
    const int extraWidth = getExtraWidth();
    const int extraHeight = getExtraHeight();
    int width = size.width();
    int height = Poker::common::roundToUInt((size.width() - extraWidth) / ratio) + extraHeight;
    if (height > size.height()) {
        height = size.height();
        width = Poker::common::roundToUInt(ratio * (size.height() - extraHeight)) + extraWidth;
    }
    size = QSize(width, height);
}

void IForm::scaleToOriginalSize(QSize& size) { scaleToSize(size, getOriginalSize()); }

QSize IForm::getOriginalSize() const { return QSize(m_originalSize.width, m_originalSize.height); }

void IForm::formResized(const QSize& oldSize, const QSize& newSize) {
    const QSize original = getOriginalSize();
    if (oldSize.width() < 1 || oldSize.height() < 1 || original.width() < 1 || original.height() < 1) return;
    if (newSize == oldSize) return;
    const QSize client(newSize.width() - getExtraWidth(), newSize.height() - getExtraHeight());
    for (IWindow* child : formWindow().childWindows()) scaleChild(child, client);
}

void IForm::scaleChildControl(IControl* control, const QSize& clientSize) {
    if (control != nullptr) scaleChild(&WIN(*control), clientSize);
}

void IForm::scaleChild(IWindow* child, const QSize& clientSize) {
    auto* control = dynamic_cast<IControl*>(child);
    if (control == nullptr) return;
    const bool updating = isUpdating();
    const CResizeInfo& rule = updating ? control->m_resizeInfoAlt : control->m_resizeInfo;
    const QSize original = getOriginalSize();
    if (original.width() < 1 || original.height() < 1) return;
    QSize target = clientSize;
    if (!updating) {
        const double ratio = static_cast<double>(original.width()) / original.height();
        int targetHeight = Poker::common::roundToUInt(clientSize.width() / ratio);
        int targetWidth = clientSize.width();
        if (clientSize.height() < targetHeight) {
            targetHeight = clientSize.height();
            targetWidth = Poker::common::roundToUInt(ratio * clientSize.height());
        }
        target = QSize(targetWidth, targetHeight);
    }
    CImageResize scaler(CSize(original.width(), original.height()), CSize(target.width(), target.height()), rule);
    CPosition scaled = control->m_originalPosition;
    scaler.scalePosition(scaled);
    scaled.x += (clientSize.width() - target.width()) / 2;
    scaled.y += (clientSize.height() - target.height()) / 2;
    if (scaled == control->m_position) return;
    child->setPosition(scaled);
    if (rule.m_widthMode == CResizeInfo::rmProportional || rule.m_heightMode == CResizeInfo::rmProportional) {
        const CTextOffsets current = child->getTextOffsets();
        CTextOffsets offsets = current;
        if (rule.m_widthMode == CResizeInfo::rmProportional) {
            offsets.left = scaler.scaleWidth(offsets.left);
            offsets.right = scaler.scaleWidth(offsets.right);
        }
        if (rule.m_heightMode == CResizeInfo::rmProportional) {
            offsets.top = scaler.scaleHeight(offsets.top);
            offsets.bottom = scaler.scaleHeight(offsets.bottom);
        }
        // Setting offsets restyles the widget: only a change is worth it.
        if (offsets.left != current.left || offsets.top != current.top || offsets.right != current.right ||
            offsets.bottom != current.bottom) {
            child->setTextOffsets(offsets);
        }
    }
    auto scaleFont = [&](const CFont& current, auto setter) {
        CFont copy(current);
        const CResizeInfo& fontRule = updating ? current.getResizeInfoAlt() : current.getResizeInfo();
        if (fontRule.m_heightMode != CResizeInfo::rmProportional) return;
        CImageResize fontScaler(scaler.getOriginalSize(), scaler.getCurrentSize(), fontRule);
        const double size = fontScaler.scaleFontSize(current.getUnscaledSize());
        if (size == current.getSize()) return;
        copy.setSize(size);
        setter(copy);
    };
    scaleFont(child->getFont(), [child](const CFont& font) { child->setFont(font); });
    scaleFont(child->getFontAlt(), [child](const CFont& font) { child->setFontAlt(font); });
    scaleFont(child->getFontHover(), [child](const CFont& font) { child->setFontHover(font); });
    if (auto* button = dynamic_cast<IButton*>(child)) {
        if (button->m_images.isEmpty()) return;
        const CResizeInfo& imageRule = updating ? button->m_icon.m_resizeInfoAlt : button->m_icon.m_resizeInfo;
        if (imageRule.m_widthMode != CResizeInfo::rmProportional &&
            imageRule.m_heightMode != CResizeInfo::rmProportional) {
            return;
        }
        CImageResize imageScaler(scaler.getOriginalSize(), scaler.getCurrentSize(), imageRule);
        const int width = imageRule.m_widthMode == CResizeInfo::rmProportional
                              ? imageScaler.scaleWidth(button->m_images.cellWidth())
                              : button->m_images.cellWidth();
        const int height = imageRule.m_heightMode == CResizeInfo::rmProportional
                               ? imageScaler.scaleHeight(button->m_images.cellHeight())
                               : button->m_images.cellHeight();
        button->m_images.resize(width, height);
        CPosition iconPosition = button->m_icon.m_originalPosition;
        imageScaler.scalePosition(iconPosition);
        button->m_icon.m_position = iconPosition;
    }
}

void IForm::applyToChildWindows(int dy) {
    for (IWindow* child : formWindow().childWindows()) {
        auto* control = dynamic_cast<IControl*>(child);
        if (control == nullptr) continue;
        CPosition moved = control->m_originalPosition;
        moved.y += dy;
        control->setOriginalPosition(moved);
        child->setPosition(moved);
        control->updatePosition();
    }
}

void IForm::menuBarResized(IMenu*, const QSize& oldSize, const QSize& newSize) {
    if (oldSize.height() == newSize.height()) return;
    if (!m_isUpdating) {
        const int width = getBackgroundWidth();
        const int height = getBackgroundHeight();
        if (width <= 0 || height <= 0) return;
        suspendEventProcessing();
        formWindow().setClientSize(width, height);
        resumeEventProcessing();
    }
    applyToChildWindows(newSize.height() - oldSize.height());
}

}  // namespace scl
}  // namespace Poker
