#include "scl/private/Quick/QtQuickItems.h"

namespace Poker {
namespace scl {

// One compiled component per item class, kept for the life of the process.
QQmlComponent* QtQuickLabel::s_component = nullptr;
QQmlComponent* QtQuickButton::s_component = nullptr;
QQmlComponent* QtQuickCheckBox::s_component = nullptr;
QQmlComponent* QtQuickRadioButton::s_component = nullptr;
QQmlComponent* QtQuickEdit::s_component = nullptr;
QQmlComponent* QtQuickComboBox::s_component = nullptr;
QQmlComponent* QtQuickSlider::s_component = nullptr;
QQmlComponent* QtQuickProgressBar::s_component = nullptr;

}  // namespace scl
}  // namespace Poker
