#pragma once

// The edit-field formatter of money amounts: the separators the field's
// input mask uses, the plain text for editing, the money text once editing
// ends, and the amount read back as a number.

#include "common/records/CurrencyInfo.h"
#include "scl/ui/iedit.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {
class CClientDataModel;
}
namespace scl {
class IForm;
}
namespace utils {

class CEditControlCurrencyFormatter : public scl::IEditCurrencyFormatter {
public:
    // `model` may be null: amounts are then shown in their own currency.
    CEditControlCurrencyFormatter(scl::IEdit* edit, cdm::CClientDataModel* model, const CCurrencyInfo& currency);
    virtual ~CEditControlCurrencyFormatter() = default;

    tvl::base::CStringUtf8 getGroupSeparator() const override;
    tvl::base::CStringUtf8 getDecimalSeparator() const override;
    // The toolkit's slots: the text for editing and the formatted text.
    tvl::base::CStringUtf8 normalizeAmountText(const tvl::base::CStringUtf8& text) const override;
    tvl::base::CStringUtf8 formatAmountText(const tvl::base::CStringUtf8& text) const override;

    tvl::base::CStringUtf8 toEditText(const tvl::base::CStringUtf8& text) const { return normalizeAmountText(text); }
    tvl::base::CStringUtf8 formatText(const tvl::base::CStringUtf8& text) const { return formatAmountText(text); }
    // The number in the text; a text that is no number is reported to the
    // form (when one is given) and gives false.
    bool parseAmount(const tvl::base::CStringUtf8& text, double& value, scl::IForm* form) const;

    const CCurrencyInfo& displayCurrency() const { return m_display; }

private:
    scl::IEdit* m_edit;
    cdm::CClientDataModel* m_model;
    CCurrencyInfo m_amount;
    CCurrencyInfo m_display;
};

}  // namespace utils
}  // namespace Poker
