#pragma once

// The QML single-line edit over a QtQuickEdit item (a TextField), with its
// own Copy, Paste, Delete and Select All menu.

#include "scl/ui/iedit.h"
#include "scl/ui/imenuevents.h"
#include "scl/ui/quick/sclquickcontrol.h"

namespace Poker {
namespace scl {

class IMenu;

// Commands of the text controls' context menu.
enum ETextMenuCommand { tmCopy = 1, tmPaste = 2, tmDelete = 3, tmSelectAll = 4 };

// The context menu of the QML text controls, with the display texts of the
// bundle or the English defaults; null when no menu can be made.
IMenu* sclCreateQuickTextMenu(IMenuEvents* sink);

class CQuickEdit : public CEditImpl<CQuickControl>, public IMenuEvents {
public:
    CQuickEdit(IEditEvents* events, bool passwordMode);
    ~CQuickEdit() override;

    void setPasswordMode(bool on) override;
    void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                   const CFont& font, std::uint32_t flags, int ctrlId) override;
    using IEdit::applySkin;
    tvl::base::CStringUtf8 getPlaceholderText() const override;
    void setPlaceholderText(const tvl::base::CStringUtf8& text) override;
    bool isReadOnly() const override;
    void setReadOnly(bool readOnly) override;
    void setInputMask(const tvl::base::CStringUtf8& mask) override;
    int getMaxLength() const override;
    void setMaxLength(int length) override;
    void appendText(const tvl::base::CStringUtf8& text) override;
    void clear() override;
    int getSelectionStart() const override;
    int getSelectionLength() const override;
    void setSelection(int start, int length) override;
    void selectAll() override;
    void deselect() override;
    void applyValidator() override;

    void getText(tvl::base::CStringUtf8& out) const override;
    using CControlText::getText;
    void destroy() override;
    void onTextStyleChanged(const tvl::base::CStringUtf8& text) override;
    void applyTextStyle() override;
    void menuItemClicked(IMenu* menu, IMenuItem* item, int commandId) override;

    bool showContextMenu(const CPoint& global, const CPoint& local);
    IMenu* contextMenu() const { return m_contextMenu; }
    // Brings the menu's enabled states up to date (done at every opening).
    void updateContextMenu();

protected:
    void createControl(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                       const CFont& font, std::uint32_t flags, int ctrlId) override;

private:
    IMenu* m_contextMenu = nullptr;
};

}  // namespace scl
}  // namespace Poker
