#pragma once

// A single-column list of text items with 64-bit values and icons, drawn on
// skin images (one for normal items, one for the current item) instead of
// Qt's selection highlight. Widget back end only.

#include <QtWidgets/QItemDelegate>
#include <QtWidgets/QListWidget>

#include "scl/base/sclfont.h"
#include "scl/base/sclimagematrix.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

namespace Poker {
namespace scl {

class CListBox;

class IListBoxEvents {
public:
    virtual void listBoxCurrentRowChanged(CListBox* listBox, int row);
    virtual void listBoxRowClicked(CListBox* listBox, int row);

protected:
    ~IListBoxEvents() = default;
};

class CListBox : public CWidgetControl {
public:
    explicit CListBox(IListBoxEvents* events);
    ~CListBox() override;

    void create(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags, int ctrlId);
    void addItem(const tvl::base::CStringUtf8& text, std::int64_t value);
    void clear();
    int getCount() const;
    int getCurrentRow() const;
    void setCurrentRow(int row);
    bool hasSelection() const;
    void clearSelection();
    tvl::base::CStringUtf8 getItemText(int row) const;
    void setItemText(int row, const tvl::base::CStringUtf8& text);
    std::int64_t getItemData(int row) const;
    void setItemData(int row, std::int64_t value);
    void setItemIcon(int row, int iconColumn);
    void sortItems(bool ascending);
    void setTransparent(bool on);
    void setBorderless(bool on);
    void setRightToLeft(bool on);

    // The brushes of a normal and of the current item (none without images).
    QBrush normalBackground() const;
    QBrush currentBackground() const;
    IListBoxEvents* eventProcessor() const { return m_eventProcessor; }

    bool getControlSize(CSize& size) override;
    TSavedParams saveParams(std::uint32_t flags) override;
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override;
    tvl::base::CStringUtf8 buildStyleSheet() const override;
    void getText(tvl::base::CStringUtf8& out) const override { out.clear(); }
    void setText(const tvl::base::CStringUtf8&) override {}
    using CControlText::getText;

    CImageMatrix m_itemImages;
    CImageMatrix m_itemIcons;
    CFont m_itemFont;
    CFont m_selectedItemFont;

private:
    QListWidget* list() const;

    IListBoxEvents* m_eventProcessor;
    bool m_transparent = false;
    bool m_rightToLeft = false;
    bool m_borderless = false;
};

class QtCustomListBox : public QListWidget {
    Q_OBJECT
public:
    QtCustomListBox(CListBox* owner, QWidget* parent);
    ~QtCustomListBox() override;
    void detachOwner() { m_owner = nullptr; }

private slots:
    void onCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void onRowClicked(QListWidgetItem* item);

private:
    CListBox* m_owner;
};

class QtCustomListBoxItemDelegate : public QItemDelegate {
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace scl
}  // namespace Poker
