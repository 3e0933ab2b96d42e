#pragma once

// The QML combo box: its list lives in the QtQuickComboBox object's model,
// which the item's ComboBox shows.

#include "scl/ui/icombobox.h"
#include "scl/ui/quick/sclquickcontrol.h"

namespace Poker {
namespace scl {

class QtQuickComboBoxModel;

class CQuickComboBox : public CComboBoxImpl<CQuickControl> {
public:
    explicit CQuickComboBox(IComboBoxEvents* events);
    ~CQuickComboBox() override;

    void applySkin(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                   int ctrlId) override;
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
    void onTextStyleChanged(const tvl::base::CStringUtf8& text) override;
    void applyTextStyle() override;

protected:
    void createControl(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                       int ctrlId) override;

private:
    QtQuickComboBoxModel* model() const;
};

}  // namespace scl
}  // namespace Poker
