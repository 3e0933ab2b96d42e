#pragma once

// The widget combo box: a QtCustomComboBox painting its closed state from the
// skin, its popup coloured by a style sheet, and a toolkit line edit as its
// field while it is editable.

#include <memory>

#include <QtWidgets/QComboBox>

#include "scl/ui/icombobox.h"
#include "scl/ui/iedit.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

namespace Poker {
namespace scl {

class CWidgetEdit;

class CWidgetComboBox : public CComboBoxImpl<CWidgetControl>, public IEditEvents {
public:
    explicit CWidgetComboBox(IComboBoxEvents* events);
    ~CWidgetComboBox() override;

    int getCount() const override;
    int getCurrentIndex() const override;
    void setCurrentIndex(int index) override;
    tvl::base::CStringUtf8 getItemText(int index) const override;
    void setItemText(int index, const tvl::base::CStringUtf8& text) override;
    std::int64_t getItemData(int index) const override;
    void setItemData(int index, std::int64_t data) override;
    CImage getItemImage(int index) const override;
    void setItemImage(int index, const CImage& image) override;
    void addItem(const tvl::base::CStringUtf8& text, std::int64_t data = 0) override;
    void removeItem(int index) override;
    void setMaxVisibleItems(int count) override;
    void clear() override;
    bool isEditable() const override;
    void setEditable(bool editable) override;
    void setComboStyleSheet(const tvl::base::CStringUtf8& styleSheet) override;
    void getText(tvl::base::CStringUtf8& out) const override;
    void setText(const tvl::base::CStringUtf8& text) override;
    using CControlText::getText;
    tvl::base::CStringUtf8 buildStyleSheet() const override;
    void applyTextStyle() override;
    void editTextChanged(IEdit*) override {}

    CWidgetEdit* innerEdit() const { return m_edit.get(); }

protected:
    void createControl(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                       int ctrlId) override;

private:
    QComboBox* combo() const;

    tvl::base::CStringUtf8 m_styleSheetText;
    std::unique_ptr<CWidgetEdit> m_edit;
};

class QtCustomComboBox : public QComboBox {
    Q_OBJECT
public:
    QtCustomComboBox(IComboBox* owner, QWidget* parent);
    ~QtCustomComboBox() override;
    void detachOwner() { m_owner = nullptr; }
    void showPopup() override;
    void hidePopup() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onActivated(int index);
    void onSelChanged(int index);

private:
    IComboBox* m_owner;
    bool m_reported = false;
};

}  // namespace scl
}  // namespace Poker
