#include "scl/ui/widgets/sclstatusbar.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtWidgets/QStatusBar>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclfont.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_statusbar {

std::uint32_t paletteColour(QPalette::ColorRole role) {
    QColor colour = QGuiApplication::palette().brush(QPalette::Current, role).color();
    colour.setAlpha(255);
    return fromQColor(colour);
}

}  // namespace detail_statusbar

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar() {
    clearImages();
    clearPanes();
}

QStatusBar* CStatusBar::bar() const { return qobject_cast<QStatusBar*>(qObject()); }

void CStatusBar::create(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                        int ctrlId) {
    TSavedParams params = saveParams(flags);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->isWindow()) parentWidget = qobject_cast<QWidget*>(parent->qObject());
    auto* widget = new QStatusBar(parentWidget);
    postCreateControlAndRestoreParams(widget, ctrlId, params);
    if (!isWindow()) return;
    widget->setSizePolicy(QSizePolicy());
    setFont(font);
    IControl::setPosition(position);
}

void CStatusBar::clearImages() {
    for (auto& entry : m_images) entry.second = CImage();
}

void CStatusBar::clearPanes() {
    // Labels of panes that go are removed from the bar as well, so a new set
    // of panes does not show behind the old one.
    for (auto& pane : m_panes) {
        delete pane->imageLabel.data();
        delete pane->textLabel.data();
    }
    m_panes.clear();
    m_paneIndex.clear();
}

void CStatusBar::setPanes(const std::vector<CStringUtf8>& names) {
    if (names.empty()) return;
    clearPanes();
    for (const CStringUtf8& name : names) {
        auto pane = std::make_unique<CStatusBarPane>();
        pane->index = static_cast<int>(m_panes.size());
        pane->name = name;
        m_paneIndex[name] = pane.get();
        m_panes.push_back(std::move(pane));
    }
    refreshPanes();
}

std::vector<CStringUtf8> CStatusBar::getPaneNames() const {
    std::vector<CStringUtf8> names;
    for (const auto& pane : m_panes) names.push_back(pane->name);
    return names;
}

std::vector<CStringUtf8> CStatusBar::getPaneCaptions() const {
    std::vector<CStringUtf8> captions;
    for (const auto& pane : m_panes) captions.push_back(pane->caption);
    return captions;
}

CStatusBarPane* CStatusBar::findPane(const CStringUtf8& name) {
    const auto it = m_paneIndex.find(name);
    return it == m_paneIndex.end() ? nullptr : it->second;
}

const CStatusBarPane* CStatusBar::pane(const CStringUtf8& name) const {
    const auto it = m_paneIndex.find(name);
    return it == m_paneIndex.end() ? nullptr : it->second;
}

void CStatusBar::setPaneText(const CStringUtf8& name, const CStringUtf8& text) {
    if (CStatusBarPane* found = findPane(name)) {
        found->text = text;
        updatePane(*found, true, false);
    }
}

void CStatusBar::setPaneCaption(const CStringUtf8& name, const CStringUtf8& caption) {
    if (CStatusBarPane* found = findPane(name)) {
        found->caption = caption;
        updatePane(*found, true, false);
    }
}

void CStatusBar::setPaneImage(const CStringUtf8& name, const CStringUtf8& imageName) {
    CStatusBarPane* found = findPane(name);
    if (found == nullptr || m_images.find(imageName) == m_images.end()) return;
    found->imageName = imageName;
    updatePane(*found, false, true);
}

void CStatusBar::setPaneVisible(const CStringUtf8& name, bool visible) {
    CStatusBarPane* found = findPane(name);
    if (found == nullptr || found->visible == visible) return;
    found->visible = visible;
    refreshPanes();
}

void CStatusBar::setSizeGripEnabled(bool enabled) { bar()->setSizeGripEnabled(enabled); }

CStringUtf8 CStatusBar::getPaneDisplayText(const CStatusBarPane& pane) {
    CStringUtf8 text = pane.caption;
    text.append(" ");
    text.append(pane.text);
    return text;
}

void CStatusBar::refreshPanes() {
    if (!isWindow()) return;
    QStatusBar* widget = bar();
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        CStatusBarPane& pane = *m_panes[i];
        if (!pane.visible) {
            delete pane.imageLabel.data();
            delete pane.textLabel.data();
            pane.imageLabel.clear();
            pane.textLabel.clear();
            continue;
        }
        bool last = true;
        for (std::size_t j = i + 1; j < m_panes.size(); ++j) last = last && !m_panes[j]->visible;
        if (pane.textLabel.isNull()) {
            pane.imageLabel = new QLabel();
            widget->addWidget(pane.imageLabel.data(), 0);
            pane.textLabel = new QLabel();
            pane.textLabel->setFont(getFont().getQFont());
            widget->addWidget(pane.textLabel.data(), 1);
        }
        CStringUtf8 style = tvl::base::formatArg(CStringUtf8("color: %1;"), Poker::utils::colorToCss(getFont().getColor(), true));
        style.append(" background-color: transparent;");
        pane.imageLabel->setStyleSheet(Poker::common::toQString(style));
        if (!last) {
            style.append(tvl::base::formatArg(
                CStringUtf8(" border-right: 1px solid %1;"),
                Poker::utils::colorToCss(detail_statusbar::paletteColour(QPalette::Dark), true)));
        }
        pane.textLabel->setStyleSheet(Poker::common::toQString(style));
        const CImage& image = m_images[pane.imageName];
        if (!image.isNull()) pane.imageLabel->setPixmap(image.getPixmap());
        // Pane values come from the server (names, amounts): plain text.
        pane.textLabel->setTextFormat(Qt::PlainText);
        pane.textLabel->setText(Poker::common::toQString(getPaneDisplayText(pane)));
    }
}

void CStatusBar::updatePane(CStatusBarPane& pane, bool text, bool image) {
    if (text && !pane.textLabel.isNull()) {
        pane.textLabel->setText(Poker::common::toQString(getPaneDisplayText(pane)));
    }
    if (image && !pane.imageLabel.isNull()) {
        pane.imageLabel->setPixmap(pane.imageName.empty() ? QPixmap() : m_images[pane.imageName].getPixmap());
    }
}

void CStatusBar::setFont(const CFont& font) {
    CWidgetControl::setFont(font);
    for (auto& pane : m_panes) {
        if (!pane->textLabel.isNull()) pane->textLabel->setFont(getFont().getQFont());
    }
    refreshPanes();
}

TSavedParams CStatusBar::saveParams(std::uint32_t flags) {
    const bool grip = isWindow() ? bar()->isSizeGripEnabled() : true;
    TSavedParams params = CWidgetControl::saveParams(flags);
    if (!params.empty()) params.emplace_front(grip);
    return params;
}

void CStatusBar::postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) {
    const bool grip = params.empty() ? true : takeFrontSavedParam<bool>(params);
    CWidgetControl::postCreateControlAndRestoreParams(object, ctrlId, params);
    if (!isWindow()) return;
    // The old labels went with the old bar.
    for (auto& pane : m_panes) {
        pane->imageLabel.clear();
        pane->textLabel.clear();
    }
    if (bar()->isSizeGripEnabled() != grip) bar()->setSizeGripEnabled(grip);
    refreshPanes();
}

CStringUtf8 CStatusBar::buildStyleSheet() const {
    CStringUtf8 sheet = CWidgetWindow::buildStyleSheet();
    if (m_topColor != 0 || m_bottomColor != 0) {
        sheet.append(tvl::base::formatArg(
            CStringUtf8(" background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);"),
            Poker::utils::colorToCss(m_topColor, true), Poker::utils::colorToCss(m_bottomColor, true)));
    } else {
        sheet.append(tvl::base::formatArg(
            CStringUtf8(" background-color: %1;"),
            Poker::utils::colorToCss(detail_statusbar::paletteColour(QPalette::Button), true)));
    }
    sheet.append(" } QStatusBar::item { border: none; }");
    return sheet;
}

}  // namespace scl
}  // namespace Poker
