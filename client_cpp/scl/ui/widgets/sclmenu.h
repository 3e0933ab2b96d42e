#pragma once

// The widget menus: CWidgetMenu over a QMenu or QMenuBar, CWidgetMenuItem over
// a QAction, and the watcher that turns the menu's signals into the events of
// its processor.

#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtWidgets/QProxyStyle>

#include "scl/ui/imenu.h"

class QAction;

namespace Poker {
namespace scl {

class CWidgetMenu;

class QtMenuEventWatcher : public QObject {
    Q_OBJECT
public:
    explicit QtMenuEventWatcher(CWidgetMenu* menu);
    ~QtMenuEventWatcher() override;
    void resetSize(const QSize& size) { m_lastSize = size; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onMenuAboutToShow();
    void onMenuAboutToHide();
    void onMenuAction(QAction* action);

private:
    CWidgetMenu* m_menu;
    QPointer<QObject> m_watched;
    QSize m_lastSize;
};

class CWidgetMenu : public IMenu {
public:
    explicit CWidgetMenu(bool isMenuBar);
    explicit CWidgetMenu(const tvl::base::CStringUtf8& title);
    CWidgetMenu(QObject* menu, bool owns);
    ~CWidgetMenu() override;

    using IMenu::insertMenuItem;
    using IMenu::removeMenuItem;
    void setEventProcessor(IMenuEvents* processor) override;
    IMenuItem* removeMenuItem(IMenuItem* item) override;
    int popupMenu(const CPoint& screenPoint) override;
    WindowingSubsystem windowingSubsystem() const override { return WindowingSubsystem::wsWidgets; }
    tvl::base::CStringUtf8 getTitle() const override;
    void setTitle(const tvl::base::CStringUtf8& title) override;
    bool areToolTipsVisible() const override;
    void setToolTipsVisible(bool visible) override;
    IMenuItem* getMenuAction() const override;
    void insertMenuItem(IMenuItem* before, IMenuItem* item) override;
    void setMenuStyleSheet(const tvl::base::CStringUtf8& styleSheet, std::uint32_t menuBarTextColour,
                           const CPoint& menuBarTextOffset, std::uint32_t menuColour) override;
    void popupAt(const CPoint& screenPoint) override;

private:
    QtMenuEventWatcher* m_watcher = nullptr;
};

class CWidgetMenuItem : public IMenuItem {
public:
    CWidgetMenuItem();
    CWidgetMenuItem(QAction* action, bool owns);

    void setSubMenu(IMenu* menu) override;
    WindowingSubsystem windowingSubsystem() const override { return WindowingSubsystem::wsWidgets; }
    bool isSeparator() const override;
    IMenu* getParentMenu() const override;
    tvl::base::CStringUtf8 getText() const override;
    void setText(const tvl::base::CStringUtf8& text) override;
    bool isChecked() const override;
    void setChecked(bool checked) override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;
    std::int64_t getData() const override;
    void setData(std::int64_t data) override;
    void setShortcut(const tvl::base::CStringUtf8& keys, bool applicationWide) override;
    void setIcon(const CImage& image) override;
    void init(const tvl::base::CStringUtf8& text, int commandId, const tvl::base::CStringUtf8& shortcut,
              bool applicationWide) override;
};

// Draws menu-bar texts in a colour, shifted by an offset.
class QtMenuBarProxyStyle : public QProxyStyle {
    Q_OBJECT
public:
    QtMenuBarProxyStyle(std::uint32_t colour, const QPoint& offset);
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole) const override;

private:
    std::uint32_t m_colour;
    QPoint m_offset;
};

// Paints the panel of popup menus in a colour.
class QtMenuProxyStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit QtMenuProxyStyle(std::uint32_t colour);
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    std::uint32_t m_colour;
};

}  // namespace scl
}  // namespace Poker
