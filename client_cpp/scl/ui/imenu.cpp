#include "scl/ui/imenu.h"

#include <algorithm>

#include <QtCore/QVariant>
#include <QtWidgets/QAction>
#include <QtQuick/QQuickItem>

#include "scl/ui/widgets/sclmenu.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_imenu {
const char* const kMenuAddress = "sclMenuAddress";
const char* const kItemAddress = "sclMenuItemAddress";
const char* const kCommandId = "menuCommandId";
}  // namespace detail_imenu

IMenuItem::IMenuItem(QAction* action, bool owns) : m_action(action), m_ownsAction(owns) {
    if (action != nullptr) {
        action->setProperty(detail_imenu::kItemAddress, QVariant::fromValue(static_cast<void*>(this)));
    }
}

IMenuItem::~IMenuItem() {
    delete m_subMenu;
    m_subMenu = nullptr;
    if (m_action.isNull()) return;
    if (m_ownsAction) {
        delete m_action.data();
    } else {
        m_action->setProperty(detail_imenu::kItemAddress, QVariant());
    }
}

IMenuItem& IMenuItem::operator=(const IMenuItem& other) {
    m_action = other.m_action;
    m_ownsAction = false;
    return *this;
}

int IMenuItem::getCommandId() const {
    if (m_action.isNull()) return -1;
    const QVariant id = m_action->property(detail_imenu::kCommandId);
    return id.isValid() ? id.toInt() : -1;
}

void IMenuItem::setCommandId(int id) { qObject()->setProperty(detail_imenu::kCommandId, id); }

QAction* IMenuItem::qObject() const {
    SCL_ASSERT(!m_action.isNull(), "qObject", "m_action != nullptr");
    return m_action.data();
}

QAction* IMenuItem::releaseAction() {
    m_ownsAction = false;
    return m_action.data();
}

IMenuItem* IMenuItem::createInstance(WindowingSubsystem, const CStringUtf8& text, const CStringUtf8& shortcut,
                                     bool applicationWide) {
    auto* item = new CWidgetMenuItem();
    item->init(text, -1, shortcut, applicationWide);
    return item;
}

IMenuItem* IMenuItem::createInstance(WindowingSubsystem, const CStringUtf8& text, int commandId,
                                     const CStringUtf8& shortcut, bool applicationWide) {
    auto* item = new CWidgetMenuItem();
    item->init(text, commandId, shortcut, applicationWide);
    return item;
}

IMenuItem* IMenuItem::createInstance(IMenu* subMenu, const CStringUtf8& shortcut, bool applicationWide) {
    if (subMenu == nullptr || subMenu->windowingSubsystem() != WindowingSubsystem::wsWidgets) return nullptr;
    auto* item = new CWidgetMenuItem();
    item->init(subMenu->getTitle(), -1, shortcut, applicationWide);
    item->setSubMenu(subMenu);
    return item;
}

IMenuItem* IMenuItem::createInstance(QAction* action, bool owns) {
    if (action == nullptr) return nullptr;
    return new CWidgetMenuItem(action, owns);
}

IMenuItem* IMenuItem::fromQObject(const QObject* object) {
    if (object == nullptr) return nullptr;
    const QVariant value = object->property(detail_imenu::kItemAddress);
    return value.isValid() ? static_cast<IMenuItem*>(value.value<void*>()) : nullptr;
}

IMenu::IMenu(bool isMenuBar) : m_ownsMenu(true), m_isMenuBar(isMenuBar) {}
IMenu::IMenu(QObject* menu, bool owns) : m_menu(menu), m_ownsMenu(owns), m_isMenuBar(false) {}
IMenu::IMenu() = default;

IMenu::~IMenu() {
    while (!m_items.empty()) {
        IMenuItem* item = m_items.back();
        m_items.pop_back();
        item->takeOwnership();
        delete item;
    }
    if (m_menu.isNull()) return;
    if (m_ownsMenu) {
        delete m_menu.data();
    } else {
        m_menu->setProperty(detail_imenu::kMenuAddress, QVariant());
    }
}

IMenu& IMenu::operator=(const IMenu& other) {
    m_menu = other.m_menu;
    m_ownsMenu = false;
    m_isMenuBar = other.m_isMenuBar;
    return *this;
}

void IMenu::init(const CStringUtf8& title) {
    qObject()->setProperty(detail_imenu::kMenuAddress, QVariant::fromValue(static_cast<void*>(this)));
    if (!title.empty()) setTitle(title);
    if (!m_isMenuBar) setToolTipsVisible(true);
}

IMenuItem* IMenu::removeMenuItem(IMenuItem* item) {
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end()) return nullptr;
    m_items.erase(it);
    return item;
}

int IMenu::popupMenu(const CPoint&) { return 0; }

IMenuItem* IMenu::itemAt(std::size_t pos) const {
    SCL_ASSERT(pos < m_items.size(), "itemAt", "pos < m_items.size()");
    return m_items[pos];
}

IMenuItem* IMenu::itemByCommandId(int commandId) const {
    for (IMenuItem* item : m_items) {
        if (item->getCommandId() == commandId) return item;
    }
    for (IMenuItem* item : m_items) {
        if (IMenu* sub = item->getSubMenu()) {
            if (IMenuItem* found = sub->itemByCommandId(commandId)) return found;
        }
    }
    return nullptr;
}

void IMenu::addMenuItem(IMenuItem* item) {
    removeMenuItem(item);
    m_items.push_back(item);
    insertMenuItem(nullptr, item);
}

void IMenu::insertMenuItem(std::size_t pos, IMenuItem* item) {
    removeMenuItem(item);
    if (pos >= m_items.size()) {
        m_items.push_back(item);
        insertMenuItem(nullptr, item);
        return;
    }
    IMenuItem* before = m_items[pos];
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(pos), item);
    insertMenuItem(before, item);
}

void IMenu::addSeparator() { addMenuItem(IMenuItem::createInstance(windowingSubsystem(), CStringUtf8("-"))); }

void IMenu::insertSeparator(std::size_t pos) {
    insertMenuItem(pos, IMenuItem::createInstance(windowingSubsystem(), CStringUtf8("-")));
}

IMenuItem* IMenu::removeMenuItem(std::size_t pos) {
    SCL_ASSERT(pos < m_items.size(), "removeMenuItem", "pos < m_items.size()");
    return removeMenuItem(m_items[pos]);
}

void IMenu::deleteMenuItem(IMenuItem* item) { delete removeMenuItem(item); }

void IMenu::deleteMenuItem(std::size_t pos) {
    SCL_ASSERT(pos < m_items.size(), "deleteMenuItem", "pos < m_items.size()");
    deleteMenuItem(m_items[pos]);
}

void IMenu::deleteAllMenuItems() { clearMenuItems(true); }

void IMenu::clearMenuItems(bool deleteActions) {
    while (!m_items.empty()) {
        IMenuItem* item = m_items.back();
        m_items.pop_back();
        if (deleteActions) item->takeOwnership();
        delete item;
    }
}

void IMenu::enableMenuItem(int commandId, bool enabled) {
    if (IMenuItem* item = itemByCommandId(commandId)) item->setEnabled(enabled);
}

void IMenu::checkMenuItem(int commandId, bool checked) {
    if (IMenuItem* item = itemByCommandId(commandId)) item->setChecked(checked);
}

void IMenu::setMenuItemData(int commandId, std::int64_t data) {
    if (IMenuItem* item = itemByCommandId(commandId)) item->setData(data);
}

bool IMenu::clickMenuItem(int commandId) {
    IMenuItem* item = itemByCommandId(commandId);
    if (item == nullptr || m_eventProcessor == nullptr) return false;
    m_eventProcessor->menuItemClicked(this, item, item->getCommandId());
    return true;
}

QObject* IMenu::qObject() const {
    SCL_ASSERT(!m_menu.isNull(), "qObject", "m_menu != nullptr");
    return m_menu.data();
}

QObject* IMenu::releaseMenu() {
    m_ownsMenu = false;
    return m_menu.data();
}

IMenu* IMenu::createInstance(WindowingSubsystem kind, bool isMenuBar) {
    if (kind == WindowingSubsystem::wsWidgets) return new CWidgetMenu(isMenuBar);
    if (kind == WindowingSubsystem::wsQuick) return isMenuBar ? nullptr : new CWidgetMenu(false);
    return nullptr;
}

IMenu* IMenu::createInstance(WindowingSubsystem, const CStringUtf8& title) { return new CWidgetMenu(title); }

IMenu* IMenu::createInstance(QObject* menu, bool owns) {
    if (menu == nullptr || qobject_cast<QQuickItem*>(menu) != nullptr) return nullptr;
    return new CWidgetMenu(menu, owns);
}

IMenu* IMenu::fromQObject(const QObject* object) {
    if (object == nullptr) return nullptr;
    const QVariant value = object->property(detail_imenu::kMenuAddress);
    return value.isValid() ? static_cast<IMenu*>(value.value<void*>()) : nullptr;
}

}  // namespace scl
}  // namespace Poker
