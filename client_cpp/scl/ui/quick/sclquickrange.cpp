#include "scl/ui/quick/sclquickrange.h"

#include <cmath>

#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include "scl/private/Quick/QtQuickItems.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

CQuickTrackBar::CQuickTrackBar(ITrackBarEvents* events) : CTrackBarImpl<CQuickControl>(events) {}
CQuickTrackBar::~CQuickTrackBar() { destroy(); }

void CQuickTrackBar::createControl(IWindow* parent, const CPosition&, std::uint32_t flags, int ctrlId) {
    TSavedParams params = saveParams(flags);
    createQuickItem(new QtQuickSlider(this), parent, ctrlId, params);
}

void CQuickTrackBar::applySkin(IWindow* parent, const CPosition& position, std::uint32_t flags, int ctrlId) {
    ITrackBar::applySkin(parent, position, flags, ctrlId);
    // Without a handle picture the slider draws itself.
    if (m_thumbImages.isEmpty()) m_defaultDrawing = true;
    if (!isWindow()) return;
    if (m_vertical) qItem()->setProperty("orientation", static_cast<int>(Qt::Vertical));
    applyTextStyle();
}

int CQuickTrackBar::readRounded(const char* property) const {
    return isWindow() ? static_cast<int>(std::lround(qItem()->property(property).toReal())) : 0;
}

void CQuickTrackBar::writeReal(const char* property, int value) {
    if (!isWindow()) return;
    qItem()->setProperty(property, static_cast<qreal>(value));
    if (m_quickControl != nullptr) m_quickControl->updateItem();
}

int CQuickTrackBar::getMinimum() const { return readRounded("from"); }
void CQuickTrackBar::setMinimum(int value) { writeReal("from", value); }
int CQuickTrackBar::getMaximum() const { return readRounded("to"); }
void CQuickTrackBar::setMaximum(int value) { writeReal("to", value); }
int CQuickTrackBar::getSingleStep() const { return readRounded("stepSize"); }
void CQuickTrackBar::setSingleStep(int value) { writeReal("stepSize", value); }
int CQuickTrackBar::getValue() const { return readRounded("value"); }
void CQuickTrackBar::setValue(int value) { writeReal("value", value); }

bool CQuickTrackBar::isSliderDown() const { return isWindow() && qItem()->property("pressed").toBool(); }

void CQuickTrackBar::setSliderDown(bool down) {
    if (!isWindow()) return;
    qItem()->setProperty("pressed", down);
    if (m_quickControl != nullptr) m_quickControl->updateItem();
}

void CQuickTrackBar::applyTextStyle() {
    if (!isWindow()) return;
    QQuickItem* item = qItem();
    const CTextOffsets& offsets = getTextOffsets();
    setItemPadding(item, offsets);
    if (m_quickControl != nullptr) m_quickControl->updateItem();
}

CQuickProgressBar::CQuickProgressBar(int orientation) : CProgressBarImpl<CQuickControl>(orientation) {}

void CQuickProgressBar::createControl(IWindow* parent, const CPosition&, const CFont&, std::uint32_t flags,
                                      int ctrlId) {
    TSavedParams params = saveParams(flags);
    createQuickItem(new QtQuickProgressBar(this), parent, ctrlId, params);
}

void CQuickProgressBar::applySkin(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                                  int ctrlId) {
    IProgressBar::applySkin(parent, position, font, flags, ctrlId);
    if (!isWindow()) return;
    applyTextStyle();
    updateText();
}

void CQuickProgressBar::setTextFormat(const CStringUtf8& format) {
    IProgressBar::setTextFormat(format);
    if (isWindow()) updateText();
}

int CQuickProgressBar::readTruncated(const char* property) const {
    return isWindow() ? static_cast<int>(qItem()->property(property).toReal()) : 0;
}

void CQuickProgressBar::writeReal(const char* property, int value) {
    if (!isWindow()) return;
    qItem()->setProperty(property, static_cast<qreal>(value));
    if (m_quickControl != nullptr) m_quickControl->updateItem();
    updateText();
}

int CQuickProgressBar::getMinimum() const { return readTruncated("from"); }
void CQuickProgressBar::setMinimum(int value) { writeReal("from", value); }
int CQuickProgressBar::getMaximum() const { return readTruncated("to"); }
void CQuickProgressBar::setMaximum(int value) { writeReal("to", value); }
int CQuickProgressBar::getValue() const { return readTruncated("value"); }
void CQuickProgressBar::setValue(int value) { writeReal("value", value); }

bool CQuickProgressBar::isTextVisible() const {
    if (m_quickControl == nullptr) return false;
    QQuickItem* text = static_cast<QtQuickProgressBar*>(m_quickControl)->textItem();
    return text != nullptr && text->isVisible();
}

void CQuickProgressBar::setTextVisible(bool visible) {
    if (m_quickControl == nullptr) return;
    if (QQuickItem* text = static_cast<QtQuickProgressBar*>(m_quickControl)->textItem()) text->setVisible(visible);
}

void CQuickProgressBar::applyTextStyle() {
    CQuickControl::applyTextStyle();
    if (!isWindow() || m_quickControl == nullptr) return;
    if (QQuickItem* text = static_cast<QtQuickProgressBar*>(m_quickControl)->textItem()) {
        text->setProperty("color", qItem()->property("color"));
    }
    m_quickControl->updateItem();
}

void CQuickProgressBar::updateText() {
    if (m_quickControl == nullptr) return;
    QQuickItem* text = static_cast<QtQuickProgressBar*>(m_quickControl)->textItem();
    if (text == nullptr) return;
    QtQuickControl::setItemText(text, tvl::base::formatArg(m_textFormat, getValue()), nullptr);
}

}  // namespace scl
}  // namespace Poker
