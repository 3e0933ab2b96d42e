#include "scl/ui/icombobox.h"

#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/ui/widgets/sclcombobox.h"
#include "scl/ui/quick/sclquickcombobox.h"

namespace Poker {
namespace scl {

void IComboBoxEvents::comboBoxSelectionChanged(IComboBox*, int) {}
void IComboBoxEvents::comboBoxPopupWillShow(IComboBox*) {}

IComboBox::~IComboBox() = default;

IComboBox* IComboBox::createInstance(WindowingSubsystem kind, IComboBoxEvents* events) {
    return createForSubsystem<IComboBox, CWidgetComboBox, CQuickComboBox>(kind, events);
}

IControl& IComboBox::comboControl() const { return CTRL(*const_cast<IComboBox*>(this)); }

void IComboBox::applySkin(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                          int ctrlId) {
    comboControl().m_defaultDrawing = m_images.isEmpty();
    createControl(parent, position, font, flags, ctrlId);
    IWindow& window = WIN(*this);
    if (!window.isWindow()) return;
    window.setFont(font);
    comboControl().setPosition(position);
}

void IComboBox::restyle() {
    IWindow& window = WIN(*this);
    if (!window.isWindow()) return;
    window.applyTextStyle();
    window.repaint();
}

void IComboBox::setPressed(bool pressed) { setField(m_pressed, pressed); }

void IComboBox::resetPopupColors() {
    m_popupListBgColor = m_popupListBorderColor = m_popupListTextColor = 0;
    m_popupListSelectionColor = m_popupListSelectionTextColor = m_popupListPressedColor = 0;
    restyle();
}

void IComboBox::notifySelectionChanged(int index) {
    if (m_eventProcessor != nullptr) m_eventProcessor->comboBoxSelectionChanged(this, index);
}

void IComboBox::notifyPopupWillShow() {
    if (m_eventProcessor != nullptr && WIN(*this).isWindow()) m_eventProcessor->comboBoxPopupWillShow(this);
}

bool IComboBox::comboGetControlSize(CSize& size) { return comboControl().framedCellControlSize(m_images, size); }

IComboBox::TItems IComboBox::items() const {
    TItems result;
    for (int i = 0; i < getCount(); ++i) result.emplace_back(getItemText(i), getItemData(i));
    return result;
}

void IComboBox::restoreItems(bool saved, const TItems& list, int index, bool editable) {
    if (saved && static_cast<int>(list.size()) != getCount()) {
        clear();
        for (const auto& item : list) addItem(item.first, item.second);
    }
    if (index != getCurrentIndex() && index < getCount()) setCurrentIndex(index);
    setEditable(editable);
}

}  // namespace scl
}  // namespace Poker
