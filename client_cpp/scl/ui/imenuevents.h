#pragma once

// The events of the toolkit's menus; forms and small handler objects
// implement them. The defaults do nothing.

class QSize;

namespace Poker {
namespace scl {

class IMenu;
class IMenuItem;

class IMenuEvents {
public:
    virtual void menuBarResized(IMenu* menuBar, const QSize& oldSize, const QSize& newSize);
    virtual void menuItemClicked(IMenu* menu, IMenuItem* item, int commandId);
    virtual void popupMenuWillShow(IMenu* menu);
    virtual void popupMenuWillHide(IMenu* menu);

protected:
    ~IMenuEvents() = default;
};

}  // namespace scl
}  // namespace Poker
