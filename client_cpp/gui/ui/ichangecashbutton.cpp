#include "gui/ui/ichangecashbutton.h"

#include "scl/ui/iwindow.h"
#include "scl/ui/quick/sclquickbutton.h"
#include "scl/ui/widgets/sclbutton.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace gui {

namespace detail_changecash {

// The preset key of every type, indexed by its value.
constexpr const char* kTypeKeys[] = {
    "cbt.none", "cbt.min", "cbt.bank", "cbt.allin", "cbt.bb", "cbt.13", "cbt.12", "cbt.23", "cbt.34", "cbt.percent",
};
constexpr int kTypeCount = static_cast<int>(sizeof(kTypeKeys) / sizeof(kTypeKeys[0]));

}  // namespace detail_changecash

IChangeCashButton::IChangeCashButton()
    : m_preFlopTypeName(detail_changecash::kTypeKeys[cbtNone]),
      m_postFlopTypeName(detail_changecash::kTypeKeys[cbtNone]) {}

IChangeCashButton::~IChangeCashButton() = default;

IChangeCashButton* IChangeCashButton::createInstance(int kind, scl::IButtonEvents* eventProcessor) {
    SCL_ASSERT(eventProcessor != nullptr, "IChangeCashButton::createInstance", "eventProcessor != nullptr");
    switch (kind) {
        case 0:
            return new CChangeCashButtonImpl<scl::CWidgetButton>(eventProcessor);
        case 1:
            return new CChangeCashButtonImpl<scl::CQuickButton>(eventProcessor);
        default:
            return nullptr;
    }
}

void IChangeCashButton::setPreFlopType(ChangeCashButtonType type) {
    if (type > cbtBB) throw tvl::base::ELogicError("IChangeCashButton::setPreFlopType: Wrong pre-flop type");
    m_preFlopType = type;
}

void IChangeCashButton::setPostFlopType(ChangeCashButtonType type) {
    if (type == cbtBB) throw tvl::base::ELogicError("IChangeCashButton::setPostFlopType: Wrong post-flop type");
    m_postFlopType = type;
}

void IChangeCashButton::clearTextWhenNone() {
    if (m_type == cbtNone) scl::WIN(this)->setText(tvl::base::CStringUtf8());
}

bool IChangeCashButton::switchToPreFlop() {
    m_isPreFlop = true;
    m_type = m_preFlopType;
    clearTextWhenNone();
    return true;
}

bool IChangeCashButton::switchToPostFlop() {
    m_isPreFlop = false;
    m_type = m_postFlopType;
    clearTextWhenNone();
    return true;
}

bool IChangeCashButton::selectType(ChangeCashButtonType type) {
    if (type != m_preFlopType && type != m_postFlopType) return false;
    m_type = type;
    clearTextWhenNone();
    return true;
}

std::map<ChangeCashButtonType, tvl::base::CStringUtf8> IChangeCashButton::getTypeNames() {
    std::map<ChangeCashButtonType, tvl::base::CStringUtf8> names;
    for (int value = 0; value < detail_changecash::kTypeCount; ++value) {
        names.emplace(static_cast<ChangeCashButtonType>(value),
                      tvl::base::CStringUtf8(detail_changecash::kTypeKeys[value]));
    }
    return names;
}

ChangeCashButtonType IChangeCashButton::typeFromName(const tvl::base::CStringUtf8& name) {
    for (int value = cbtMin; value < detail_changecash::kTypeCount; ++value) {
        if (name == tvl::base::CStringUtf8(detail_changecash::kTypeKeys[value])) {
            return static_cast<ChangeCashButtonType>(value);
        }
    }
    return cbtNone;
}

tvl::base::CStringUtf8 IChangeCashButton::typeToName(ChangeCashButtonType type) {
    if (type < cbtMin || type >= detail_changecash::kTypeCount) return tvl::base::CStringUtf8();
    return tvl::base::CStringUtf8(detail_changecash::kTypeKeys[type]);
}

}  // namespace gui
}  // namespace Poker
