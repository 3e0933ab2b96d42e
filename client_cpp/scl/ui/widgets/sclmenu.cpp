#include "scl/ui/widgets/sclmenu.h"

#include <QtCore/QSignalBlocker>
#include <QtCore/QVariant>
#include <QtGui/QHelpEvent>
#include <QtGui/QIcon>
#include <QtGui/QKeySequence>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QToolTip>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclimage.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_sclmenu {

QMenu* asMenu(QObject* object) { return qobject_cast<QMenu*>(object); }

}  // namespace detail_sclmenu

QtMenuEventWatcher::QtMenuEventWatcher(CWidgetMenu* menu) : QObject(nullptr), m_menu(menu) {
    QObject* object = menu->qObject();
    m_watched = object;
    object->installEventFilter(this);
    connect(object, SIGNAL(triggered(QAction*)), this, SLOT(onMenuAction(QAction*)));
    if (qobject_cast<QMenu*>(object) != nullptr) {
        connect(object, SIGNAL(aboutToShow()), this, SLOT(onMenuAboutToShow()));
        connect(object, SIGNAL(aboutToHide()), this, SLOT(onMenuAboutToHide()));
    }
}

QtMenuEventWatcher::~QtMenuEventWatcher() {
    if (!m_watched.isNull()) {
        disconnect(m_watched, nullptr, this, nullptr);
        m_watched->removeEventFilter(this);
    }
}

void QtMenuEventWatcher::onMenuAboutToShow() {
    if (IMenuEvents* processor = m_menu->getEventProcessor()) processor->popupMenuWillShow(m_menu);
}

void QtMenuEventWatcher::onMenuAboutToHide() {
    if (IMenuEvents* processor = m_menu->getEventProcessor()) processor->popupMenuWillHide(m_menu);
}

void QtMenuEventWatcher::onMenuAction(QAction* action) {
    if (m_menu->isMenuBar() || action == nullptr || action->isSeparator()) return;
    IMenuItem* item = IMenuItem::fromQObject(action);
    if (item == nullptr) return;
    if (m_menu->getEventProcessor() != nullptr && item->getParentMenu() != m_menu) return;
    IMenu* menu = m_menu;
    while (menu->getEventProcessor() == nullptr) {
        IMenuItem* own = menu->getMenuAction();
        IMenu* parent = own != nullptr ? own->getParentMenu() : nullptr;
        if (parent == nullptr) return;
        menu = parent;
    }
    menu->getEventProcessor()->menuItemClicked(menu, item, item->getCommandId());
}

bool QtMenuEventWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_watched.data()) return false;
    if (event->type() == QEvent::Resize && m_menu->isMenuBar()) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        if (IMenuEvents* processor = m_menu->getEventProcessor()) {
            if (size != m_lastSize) processor->menuBarResized(m_menu, m_lastSize, size);
        }
        m_lastSize = size;
    } else if (event->type() == QEvent::ToolTip && !m_menu->isMenuBar()) {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu != nullptr && menu->toolTipsVisible() && menu->activeAction() != nullptr) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), menu->activeAction()->toolTip(), menu);
            return true;
        }
    }
    return false;
}

CWidgetMenu::CWidgetMenu(bool isMenuBar) : IMenu(isMenuBar) {
    if (isMenuBar) {
        m_menu = new QMenuBar();
    } else {
        m_menu = new QMenu();
    }
    m_watcher = new QtMenuEventWatcher(this);
    init(CStringUtf8());
}

CWidgetMenu::CWidgetMenu(const CStringUtf8& title) : IMenu(false) {
    m_menu = new QMenu();
    m_watcher = new QtMenuEventWatcher(this);
    init(title);
}

CWidgetMenu::CWidgetMenu(QObject* menu, bool owns) : IMenu(menu, owns) {
    m_isMenuBar = qobject_cast<QMenuBar*>(menu) != nullptr;
    m_watcher = new QtMenuEventWatcher(this);
    m_menu->setProperty("sclMenuAddress", QVariant::fromValue(static_cast<void*>(static_cast<IMenu*>(this))));
}

CWidgetMenu::~CWidgetMenu() {
    delete m_watcher;
    m_watcher = nullptr;
}

void CWidgetMenu::setEventProcessor(IMenuEvents* processor) {
    IMenu::setEventProcessor(processor);
    auto* widget = qobject_cast<QWidget*>(m_menu.data());
    if (processor == nullptr || widget == nullptr) {
        m_watcher->resetSize(QSize());
    } else if (!widget->isHidden()) {
        m_watcher->resetSize(widget->frameGeometry().size());
    }
}

IMenuItem* CWidgetMenu::removeMenuItem(IMenuItem* item) {
    IMenuItem* removed = IMenu::removeMenuItem(item);
    if (removed == nullptr) return nullptr;
    auto* widget = qobject_cast<QWidget*>(m_menu.data());
    if (widget != nullptr && removed->qObject() != nullptr) {
        const QSignalBlocker block(widget);
        widget->removeAction(removed->qObject());
        removed->qObject()->setParent(nullptr);
    }
    removed->takeOwnership();
    return removed;
}

int CWidgetMenu::popupMenu(const CPoint& screenPoint) {
    SCL_ASSERT(!m_isMenuBar, "popupMenu", "!m_isMenuBar");
    QAction* chosen = detail_sclmenu::asMenu(qObject())->exec(QPoint(screenPoint.x, screenPoint.y));
    IMenuItem* item = IMenuItem::fromQObject(chosen);
    return item != nullptr ? item->getCommandId() : 0;
}

CStringUtf8 CWidgetMenu::getTitle() const {
    SCL_ASSERT(!m_isMenuBar, "getTitle", "!m_isMenuBar");
    return Poker::common::fromQString(detail_sclmenu::asMenu(qObject())->title());
}

void CWidgetMenu::setTitle(const CStringUtf8& title) {
    SCL_ASSERT(!m_isMenuBar, "setTitle", "!m_isMenuBar");
    const QSignalBlocker block(qObject());
    detail_sclmenu::asMenu(qObject())->setTitle(Poker::common::toQString(title));
}

bool CWidgetMenu::areToolTipsVisible() const {
    SCL_ASSERT(!m_isMenuBar, "areToolTipsVisible", "!m_isMenuBar");
    return detail_sclmenu::asMenu(qObject())->toolTipsVisible();
}

void CWidgetMenu::setToolTipsVisible(bool visible) {
    SCL_ASSERT(!m_isMenuBar, "setToolTipsVisible", "!m_isMenuBar");
    detail_sclmenu::asMenu(qObject())->setToolTipsVisible(visible);
}

IMenuItem* CWidgetMenu::getMenuAction() const {
    if (m_isMenuBar) return nullptr;
    return IMenuItem::fromQObject(detail_sclmenu::asMenu(qObject())->menuAction());
}

void CWidgetMenu::insertMenuItem(IMenuItem* before, IMenuItem* item) {
    auto* widget = qobject_cast<QWidget*>(qObject());
    const QSignalBlocker block(widget);
    QAction* action = item->releaseAction();
    if (before != nullptr) {
        widget->insertAction(before->qObject(), action);
    } else {
        widget->addAction(action);
    }
    action->setParent(widget);
}

void CWidgetMenu::setMenuStyleSheet(const CStringUtf8& styleSheet, std::uint32_t menuBarTextColour,
                                    const CPoint& menuBarTextOffset, std::uint32_t menuColour) {
    auto* widget = qobject_cast<QWidget*>(qObject());
    if (!styleSheet.empty()) widget->setStyleSheet(Poker::common::toQString(styleSheet));
    if (m_isMenuBar && menuBarTextColour != 0) {
        widget->setStyle(new QtMenuBarProxyStyle(menuBarTextColour, QPoint(menuBarTextOffset.x, menuBarTextOffset.y)));
    } else if (!m_isMenuBar && menuColour != 0) {
        widget->setStyle(new QtMenuProxyStyle(menuColour));
    }
}

void CWidgetMenu::popupAt(const CPoint& screenPoint) {
    SCL_ASSERT(!m_isMenuBar, "popupAt", "!m_isMenuBar");
    detail_sclmenu::asMenu(qObject())->popup(QPoint(screenPoint.x, screenPoint.y));
}

CWidgetMenuItem::CWidgetMenuItem() : IMenuItem(nullptr, true) {}

CWidgetMenuItem::CWidgetMenuItem(QAction* action, bool owns) : IMenuItem(action, owns) {
    if (action != nullptr && action->menu() != nullptr) {
        m_subMenu = IMenu::fromQObject(action->menu());
        if (m_subMenu == nullptr) m_subMenu = new CWidgetMenu(action->menu(), false);
    }
}

void CWidgetMenuItem::setSubMenu(IMenu* menu) {
    if (menu == m_subMenu) return;
    delete m_subMenu;
    m_subMenu = menu;
    const QSignalBlocker block(qObject());
    qObject()->setMenu(menu != nullptr ? qobject_cast<QMenu*>(menu->qObject()) : nullptr);
}

bool CWidgetMenuItem::isSeparator() const { return qObject()->isSeparator(); }

IMenu* CWidgetMenuItem::getParentMenu() const {
    QObject* parent = qObject()->parent();
    if (qobject_cast<QMenu*>(parent) != nullptr || qobject_cast<QMenuBar*>(parent) != nullptr) {
        return IMenu::fromQObject(parent);
    }
    return nullptr;
}

CStringUtf8 CWidgetMenuItem::getText() const { return Poker::common::fromQString(qObject()->text()); }

void CWidgetMenuItem::setText(const CStringUtf8& text) {
    const QSignalBlocker block(qObject());
    if (text == CStringUtf8("-")) {
        qObject()->setSeparator(true);
        return;
    }
    qObject()->setSeparator(false);
    qObject()->setText(Poker::common::toQString(text));
}

bool CWidgetMenuItem::isChecked() const { return qObject()->isChecked(); }

void CWidgetMenuItem::setChecked(bool checked) {
    const QSignalBlocker block(qObject());
    if (!qObject()->isCheckable()) qObject()->setCheckable(true);
    qObject()->setChecked(checked);
}

bool CWidgetMenuItem::isEnabled() const { return qObject()->isEnabled(); }

void CWidgetMenuItem::setEnabled(bool enabled) {
    const QSignalBlocker block(qObject());
    qObject()->setEnabled(enabled);
}

std::int64_t CWidgetMenuItem::getData() const { return qObject()->data().toLongLong(); }
void CWidgetMenuItem::setData(std::int64_t data) { qObject()->setData(QVariant(static_cast<qlonglong>(data))); }

void CWidgetMenuItem::setShortcut(const CStringUtf8& keys, bool applicationWide) {
    if (keys.empty()) return;
    const QSignalBlocker block(qObject());
    qObject()->setShortcut(QKeySequence(Poker::common::toQString(keys), QKeySequence::NativeText));
    if (applicationWide) qObject()->setShortcutContext(Qt::ApplicationShortcut);
}

void CWidgetMenuItem::setIcon(const CImage& image) {
    const QSignalBlocker block(qObject());
    qObject()->setIcon(image.isNull() ? QIcon() : QIcon(image.getPixmap()));
}

void CWidgetMenuItem::init(const CStringUtf8& text, int commandId, const CStringUtf8& shortcut, bool applicationWide) {
    SCL_ASSERT(m_action.isNull(), "init", "m_action == nullptr");
    m_action = new QAction(nullptr);
    m_ownsAction = true;
    m_action->setProperty("sclMenuItemAddress", QVariant::fromValue(static_cast<void*>(static_cast<IMenuItem*>(this))));
    setText(text);
    setCommandId(commandId);
    setShortcut(shortcut, applicationWide);
}

QtMenuBarProxyStyle::QtMenuBarProxyStyle(std::uint32_t colour, const QPoint& offset)
    : QProxyStyle(), m_colour(colour), m_offset(offset) {}

void QtMenuBarProxyStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                       bool enabled, const QString& text, QPalette::ColorRole textRole) const {
    painter->save();
    painter->setPen(toQColor(m_colour));
    painter->drawText(rect.translated(m_offset), flags, text);
    painter->restore();
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}

QtMenuProxyStyle::QtMenuProxyStyle(std::uint32_t colour) : QProxyStyle(), m_colour(colour) {}

void QtMenuProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
    if (element == PE_PanelMenu) {
        painter->fillRect(option->rect, toQColor(m_colour));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

}  // namespace scl
}  // namespace Poker
