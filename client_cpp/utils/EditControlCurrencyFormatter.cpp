#include "utils/EditControlCurrencyFormatter.h"

#include <QLocale>

#include <string>

#include "cdm/ClientDataModel.h"
#include "common/config/StringBundle.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"
#include "tvl/Core/Exception.h"
#include "utils/PokerFormatter.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"
#include "utils/UtilsLocale.h"

namespace Poker {
namespace utils {

using tvl::base::CStringUtf8;

namespace {

void replaceAll(std::string& raw, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (std::size_t at = raw.find(what); at != std::string::npos; at = raw.find(what, at + with.size()))
        raw.replace(at, what.size(), with);
}

}  // namespace

CEditControlCurrencyFormatter::CEditControlCurrencyFormatter(scl::IEdit* edit, cdm::CClientDataModel* model,
                                                             const CCurrencyInfo& currency)
    : m_edit(edit), m_model(model), m_amount(currency), m_display(currency) {
    if (m_model != nullptr) m_display = m_model->getSelectedMoneyTypeCurrency(currency);
    if (m_display.flags & detail::kUseSystemLocale) {
        const QLocale locale = detail::languageLocale();
        m_display.digitGroupSep = detail::charText(locale.groupSeparator());
        if (!m_display.decimalSep.empty() && !locale.decimalPoint().isNull())
            m_display.decimalSep = detail::charText(locale.decimalPoint());
    }
}

CStringUtf8 CEditControlCurrencyFormatter::getGroupSeparator() const { return m_display.digitGroupSep; }

CStringUtf8 CEditControlCurrencyFormatter::getDecimalSeparator() const { return m_display.decimalSep; }

CStringUtf8 CEditControlCurrencyFormatter::normalizeAmountText(const CStringUtf8& input) const {
    if (input.empty()) return input;
    std::string raw = input.c_str();
    replaceAll(raw, m_display.digitGroupSep.c_str(), "");
    if (m_display.prec < 1) return CStringUtf8(raw.c_str());
    std::string separator = m_display.decimalSep.c_str();
    if (!(m_display.flags & detail::kUseSystemLocale) && !separator.empty()) {
        const QChar point = detail::languageLocale().decimalPoint();
        if (!point.isNull()) {
            const std::string localePoint = QString(point).toUtf8().constData();
            replaceAll(raw, separator, localePoint);
            separator = localePoint;
        }
    }
    if (!separator.empty()) {
        const std::size_t at = raw.rfind(separator);
        if (at != std::string::npos && raw.find_first_not_of('0', at + separator.size()) == std::string::npos)
            raw.erase(at);
    }
    return CStringUtf8(raw.c_str());
}

bool CEditControlCurrencyFormatter::parseAmount(const CStringUtf8& input, double& value, scl::IForm* form) const {
    scl::IWindow* window = dynamic_cast<scl::IWindow*>(m_edit);
    if (window == nullptr || !window->isWindow()) return false;
    const CStringUtf8 plain = window->hasFocus() ? input : normalizeAmountText(input);
    value = 0;
    try {
        value = scl::IForm::stringToDouble(plain);
        return true;
    } catch (const tvl::base::EConversionException&) {
        if (form != nullptr) form->failDataExchange(window->getCtrlId());
        return false;
    }
}

CStringUtf8 CEditControlCurrencyFormatter::formatAmountText(const CStringUtf8& input) const {
    double value = 0;
    if (!parseAmount(input, value, nullptr)) return input;
    return PokerFormatter::formatMoney(doubleToFunds(m_amount.mt, value), m_amount.mt, false, true, false);
}

}  // namespace utils
}  // namespace Poker
