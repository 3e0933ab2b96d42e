#include "scl/ui/widgets/sclstatic.h"

#include <cmath>

#include <QtCore/QCoreApplication>
#include <QtGui/QCursor>
#include <QtGui/QHelpEvent>
#include <QtGui/QMovie>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionFrame>
#include <QtWidgets/QToolTip>

#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/ui/ihyperlink.h"
#include "scl/ui/iinfotip.h"
#include "scl/ui/widgets/scltextpainter.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

CWidgetStatic::CWidgetStatic(CCharImageSet* charImages) : CStaticImpl<CWidgetControl>(charImages) {}

CWidgetStatic::~CWidgetStatic() {
    if (isWindow()) {
        if (auto* label = qobject_cast<QtCustomLabel*>(qObject())) label->detachOwner();
    }
}

void CWidgetStatic::createControl(IWindow* parent, const CPosition&, const CStringUtf8&, const CFont&,
                                  std::uint32_t flags, int ctrlId) {
    TSavedParams params = saveParams(flags);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->isWindow()) parentWidget = qobject_cast<QWidget*>(parent->qObject());
    auto* label = new QtCustomLabel(this, parentWidget);
    postCreateControlAndRestoreParams(label, ctrlId, params);
}

bool CWidgetStatic::isRichText() const {
    if (isWindow() && qobject_cast<QLabel*>(qObject())->textFormat() == Qt::RichText) return true;
    return IStatic::isRichText();
}

void CWidgetStatic::updateBitmap(int column, int row) {
    IStatic::updateBitmap(column, row);
    if (!isWindow()) return;
    auto* label = qobject_cast<QLabel*>(qObject());
    const CImage* image = currentImage();
    if (image == nullptr) return;
    QMovie* movie = label->movie();
    if (image->isAnimated()) {
        const QString file = Poker::common::toQString(image->getResolvedFileName());
        if (movie == nullptr || movie->fileName() != file) {
            movie = new QMovie(file, QByteArray(), label);
            movie->setBackgroundColor(Qt::transparent);
            const QSize logical(image->width(), image->height());
            const QSize natural(image->getNaturalSize().width, image->getNaturalSize().height);
            if (logical != natural) movie->setScaledSize(logical);
            label->setMovie(movie);
        }
        if (movie->state() != QMovie::Running) movie->start();
    } else if (movie != nullptr) {
        movie->stop();
        label->setMovie(nullptr);
    }
}

bool CWidgetStatic::isWordWrap() const { return isWindow() && qobject_cast<QLabel*>(qObject())->wordWrap(); }

void CWidgetStatic::setWordWrap(bool wrap) {
    if (isWindow()) qobject_cast<QLabel*>(qObject())->setWordWrap(wrap);
}

void CWidgetStatic::detach() {
    if (isWindow()) {
        if (auto* label = qobject_cast<QtCustomLabel*>(qObject())) label->detachOwner();
    }
    CWidgetControl::detach();
}

QString CWidgetStatic::shownText() const {
    const QString text = Poker::common::toQString(m_text);
    if (isWordWrap() || isRichText() || isAdjustFont()) return text;
    return Poker::common::toQString(elideText(m_text, getFont(), qWidget()->width(), Qt::TextShowMnemonic));
}

void CWidgetStatic::onTextStyleChanged(const CStringUtf8&) {
    if (!isWindow()) return;
    auto* label = qobject_cast<QLabel*>(qObject());
    if (m_charImages != nullptr) {
        label->setText(QString());
        repaint();
        return;
    }
    if (label->movie() != nullptr) {
        repaint();
        return;
    }
    const bool blocked = label->blockSignals(true);
    // Text of the server or of other players stays plain; only the client's
    // own marked rich text is rendered as markup (links included).
    label->setTextFormat(showsAsMarkup(m_text) ? Qt::RichText : Qt::PlainText);
    label->setText(shownText());
    label->blockSignals(blocked);
    repaint();
}

CStringUtf8 CWidgetStatic::buildStyleSheet() const {
    CStringUtf8 sheet = CWidgetWindow::buildStyleSheet();
    sheet.append("background-color: transparent; }");
    return sheet;
}

QtCustomLabel::QtCustomLabel(IStatic* owner, QWidget* parent)
    : QLabel(parent), m_owner(owner), m_isLink(dynamic_cast<IHyperLink*>(owner) != nullptr) {
    connect(this, SIGNAL(linkActivated(QString)), this, SLOT(onLinkClicked(QString)));
}

QtCustomLabel::~QtCustomLabel() {
    disconnect(this, nullptr, this, nullptr);
    m_owner = nullptr;
}

void QtCustomLabel::postHint() {
    if (m_owner == nullptr || !m_owner->isHelpHint()) return;
    if (CTRL(*m_owner).getToolTip().empty()) return;
    QCoreApplication::postEvent(this, new QHelpEvent(QEvent::ToolTip, pos(), QCursor::pos()));
}

bool QtCustomLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && m_owner != nullptr && m_owner->isHelpHint()) {
        auto* help = static_cast<QHelpEvent*>(event);
        CStringUtf8 text = CTRL(*m_owner).getToolTip();
        if (!m_hintFlag) {
            QToolTip::showText(help->globalPos(), QString());
            event->ignore();
            return true;
        }
        bool show = !text.empty();
        if (m_owner->m_eventProcessor != nullptr) {
            show = m_owner->m_eventProcessor->helpHintRequested(m_owner, help->globalPos(), text);
        }
        if (show) {
            QToolTip::showText(help->globalPos(), Poker::common::toQString(text), this);
        } else {
            QToolTip::showText(help->globalPos(), QString());
            event->ignore();
        }
        return true;
    }
    return QLabel::event(event);
}

void QtCustomLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (m_owner != nullptr) m_owner->notifyClicked();
}

void QtCustomLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (m_owner != nullptr && m_owner->isHelpHint()) {
        m_hintFlag = !m_hintFlag;
        postHint();
    }
}

void QtCustomLabel::enterEvent(QEvent* event) {
    QWidget::enterEvent(event);
    if (m_owner == nullptr) return;
    if (m_isLink) {
        dynamic_cast<IHyperLink*>(m_owner)->refreshLinkStyle();
        setCursor(Qt::PointingHandCursor);
    }
    if (m_owner->isHelpHint()) {
        m_hintFlag = true;
        postHint();
    }
}

void QtCustomLabel::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (m_owner == nullptr) return;
    if (m_isLink) {
        dynamic_cast<IHyperLink*>(m_owner)->refreshLinkStyle();
        unsetCursor();
    }
}

void QtCustomLabel::imageRects(const QRect& widgetRect, const QSize& imageSize, bool fit, bool fill, QRect& target,
                               QRect& source) {
    target = widgetRect;
    source = QRect(QPoint(0, 0), imageSize);
    if (imageSize.isEmpty() || target.size() == imageSize) return;
    if (fit) {
        const double ratio = static_cast<double>(imageSize.width()) / imageSize.height();
        const int fittedWidth = static_cast<int>(std::round(target.height() * ratio));
        if (fittedWidth > target.width()) {
            const int fittedHeight = static_cast<int>(std::round(target.width() / ratio));
            target.moveTop(target.top() + (target.height() - fittedHeight) / 2);
            target.setHeight(fittedHeight);
        } else {
            target.moveLeft(target.left() + (target.width() - fittedWidth) / 2);
            target.setWidth(fittedWidth);
        }
    } else if (fill) {
        const int neededHeight = static_cast<int>(
            std::round(target.height() / (static_cast<double>(target.width()) / imageSize.width())));
        if (imageSize.height() <= neededHeight) {
            const int neededWidth = static_cast<int>(
                std::round(target.width() / (static_cast<double>(target.height()) / imageSize.height())));
            source = QRect((imageSize.width() - neededWidth) / 2, 0, neededWidth, imageSize.height());
        } else {
            source = QRect(0, (imageSize.height() - neededHeight) / 2, imageSize.width(), neededHeight);
        }
    }
}

void QtCustomLabel::paintEvent(QPaintEvent* event) {
    if (movie() != nullptr) {
        QLabel::paintEvent(event);
    }
    if (m_owner == nullptr) return;
    IWindow& window = WIN(*m_owner);
    IControl& control = CTRL(*m_owner);
    QPainter painter(this);
    QRect textRect = rect();
    if (dynamic_cast<IInfoTip*>(m_owner) != nullptr) {
        QStyleOptionFrame option;
        option.initFrom(this);
        painter.fillRect(rect().adjusted(2, 2, -2, -2), QColor(0, 0, 0, 96));
        option.rect.adjust(0, 0, -4, -4);
        style()->drawPrimitive(QStyle::PE_PanelTipLabel, &option, &painter, this);
        textRect = contentsRect();
    } else if (movie() == nullptr) {
        if (control.hitTest() & htDisabled) painter.setOpacity(painter.opacity() * (144.0 / 255.0));
        if (const CImage* image = m_owner->currentImage()) {
            QRect target;
            QRect source;
            const QPixmap& pixmap = image->getPixmap();
            const QSize logical(image->width(), image->height());
            imageRects(rect(), logical, m_owner->m_keepAspectRatio, m_owner->m_cropToFill, target, source);
            if (target.size() != logical) painter.setRenderHint(QPainter::SmoothPixmapTransform);
            const qreal ratio = pixmap.devicePixelRatio();
            const QRect pixelSource(source.topLeft() * ratio, source.size() * ratio);
            painter.drawPixmap(target, pixmap, pixelSource);
        }
    }
    if (m_owner->m_charImages != nullptr) return;
    QString text = Poker::common::toQString(window.getText());
    const bool rich = m_owner->isRichText();
    if (!m_owner->isWordWrap() && !rich && !window.isAdjustFont()) {
        text = Poker::common::toQString(
            CControlText::elideText(window.getText(), window.getFont(), width(), Qt::TextShowMnemonic));
    }
    if (text.isEmpty()) return;
    const CTextOffsets& offsets = window.getTextOffsets();
    if (offsets.left != 0 || offsets.top != 0 || offsets.right != 0 || offsets.bottom != 0) {
        textRect.adjust(offsets.left, offsets.top, -offsets.right, -offsets.bottom);
    }
    const bool hover = m_isLink && (control.hitTest() & htHover);
    const CFont& font = hover ? window.getFontHover() : window.getFont();
    drawControlText(text, font, textRect.topLeft(), textRect.bottomRight(),
                    static_cast<int>(control.m_position.hAnchor), static_cast<int>(control.m_position.vAnchor), window,
                    painter, window.isAdjustFont(), rich);
}

void QtCustomLabel::resizeEvent(QResizeEvent* event) {
    const QSize old = event->oldSize();
    QLabel::resizeEvent(event);
    if (m_owner != nullptr && old != size()) WIN(*m_owner).onTextStyleChanged(m_owner->m_text);
}

void QtCustomLabel::onLinkClicked(const QString& link) {
    if (m_owner == nullptr) return;
    const CStringUtf8 text = Poker::common::fromQString(link);
    if (m_isLink) {
        dynamic_cast<IHyperLink*>(m_owner)->activateLink();
        return;
    }
    if (m_owner->m_eventProcessor != nullptr && m_owner->m_eventProcessor->linkActivated(m_owner, text)) return;
    // Only web and mail links reach the desktop.
    Poker::common::openUrl(text);
}

}  // namespace scl
}  // namespace Poker
