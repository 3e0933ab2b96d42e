#pragma once

// The toolkit's menus: popup menus and menu bars holding items with command
// identifiers, texts, shortcuts, icons, check states, 64-bit data and
// sub-menus; the clicks go to one IMenuEvents processor. Both back ends use
// the widget menus.

#include <cstdint>
#include <vector>

#include <QtCore/QPointer>

#include "scl/ui/imenuevents.h"
#include "scl/ui/iwindow.h"
#include "tvl/Core/StringUtf8.h"

class QAction;
class QObject;

namespace Poker {
namespace scl {

class CImage;

class IMenuItem {
public:
    IMenuItem(QAction* action, bool owns);
    virtual ~IMenuItem();
    IMenuItem(const IMenuItem&) = delete;
    IMenuItem& operator=(const IMenuItem& other);

    virtual int getCommandId() const;
    virtual void setCommandId(int id);
    virtual IMenu* getSubMenu() const { return m_subMenu; }
    virtual void setSubMenu(IMenu* menu) = 0;
    virtual WindowingSubsystem windowingSubsystem() const = 0;
    virtual bool isSeparator() const = 0;
    virtual IMenu* getParentMenu() const = 0;
    virtual tvl::base::CStringUtf8 getText() const = 0;
    virtual void setText(const tvl::base::CStringUtf8& text) = 0;
    virtual bool isChecked() const = 0;
    virtual void setChecked(bool checked) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual std::int64_t getData() const = 0;
    virtual void setData(std::int64_t data) = 0;
    virtual void setShortcut(const tvl::base::CStringUtf8& keys, bool applicationWide) = 0;
    virtual void setIcon(const CImage& image) = 0;
    virtual void init(const tvl::base::CStringUtf8& text, int commandId, const tvl::base::CStringUtf8& shortcut,
                      bool applicationWide) = 0;

    QAction* qObject() const;
    QAction* releaseAction();
    void takeOwnership() { m_ownsAction = true; }
    bool ownsAction() const { return m_ownsAction; }

    static IMenuItem* createInstance(WindowingSubsystem kind, const tvl::base::CStringUtf8& text,
                                     const tvl::base::CStringUtf8& shortcut = {}, bool applicationWide = false);
    static IMenuItem* createInstance(WindowingSubsystem kind, const tvl::base::CStringUtf8& text, int commandId,
                                     const tvl::base::CStringUtf8& shortcut = {}, bool applicationWide = false);
    static IMenuItem* createInstance(IMenu* subMenu, const tvl::base::CStringUtf8& shortcut = {},
                                     bool applicationWide = false);
    static IMenuItem* createInstance(QAction* action, bool owns);
    static IMenuItem* fromQObject(const QObject* object);

protected:
    QPointer<QAction> m_action;
    bool m_ownsAction;
    IMenu* m_subMenu = nullptr;
};

class IMenu {
public:
    explicit IMenu(bool isMenuBar);
    IMenu(QObject* menu, bool owns);
    IMenu();
    virtual ~IMenu();
    IMenu(const IMenu&) = delete;
    IMenu& operator=(const IMenu& other);

    virtual IMenuEvents* getEventProcessor() const { return m_eventProcessor; }
    virtual void setEventProcessor(IMenuEvents* processor) { m_eventProcessor = processor; }
    virtual IMenuItem* removeMenuItem(IMenuItem* item);
    virtual int popupMenu(const CPoint& screenPoint);
    virtual WindowingSubsystem windowingSubsystem() const = 0;
    virtual tvl::base::CStringUtf8 getTitle() const = 0;
    virtual void setTitle(const tvl::base::CStringUtf8& title) = 0;
    virtual bool areToolTipsVisible() const = 0;
    virtual void setToolTipsVisible(bool visible) = 0;
    virtual IMenuItem* getMenuAction() const = 0;
    virtual void insertMenuItem(IMenuItem* before, IMenuItem* item) = 0;
    virtual void setMenuStyleSheet(const tvl::base::CStringUtf8& styleSheet, std::uint32_t menuBarTextColour,
                                   const CPoint& menuBarTextOffset, std::uint32_t menuColour) = 0;
    virtual void popupAt(const CPoint& screenPoint) = 0;

    bool isMenuBar() const { return m_isMenuBar; }
    bool isEmpty() const { return m_items.empty(); }
    const std::vector<IMenuItem*>& items() const { return m_items; }
    IMenuItem* itemAt(std::size_t pos) const;
    IMenuItem* itemByCommandId(int commandId) const;
    void addMenuItem(IMenuItem* item);
    void insertMenuItem(std::size_t pos, IMenuItem* item);
    void addSeparator();
    void insertSeparator(std::size_t pos);
    IMenuItem* removeMenuItem(std::size_t pos);
    void deleteMenuItem(IMenuItem* item);
    void deleteMenuItem(std::size_t pos);
    void deleteAllMenuItems();
    void clearMenuItems(bool deleteActions);
    void enableMenuItem(int commandId, bool enabled);
    void checkMenuItem(int commandId, bool checked);
    void setMenuItemData(int commandId, std::int64_t data);
    bool clickMenuItem(int commandId);
    QObject* qObject() const;
    void takeOwnership() { m_ownsMenu = true; }
    QObject* releaseMenu();

    static IMenu* createInstance(WindowingSubsystem kind, bool isMenuBar);
    static IMenu* createInstance(WindowingSubsystem kind, const tvl::base::CStringUtf8& title);
    static IMenu* createInstance(QObject* menu, bool owns);
    static IMenu* fromQObject(const QObject* object);

protected:
    void init(const tvl::base::CStringUtf8& title);

    QPointer<QObject> m_menu;
    bool m_ownsMenu = true;
    bool m_isMenuBar = false;
    std::vector<IMenuItem*> m_items;
    IMenuEvents* m_eventProcessor = nullptr;
};

}  // namespace scl
}  // namespace Poker
