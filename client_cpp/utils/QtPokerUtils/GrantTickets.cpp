#include <QChar>

#include <algorithm>
#include <cstring>

#include "cdm/ClientDataModel.h"
#include "common/config/MiniConfig.h"
#include "common/records/AccountRecords.h"
#include "utils/AppModel.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"

namespace Poker {
namespace utils {

void sortGrantTickets(std::vector<CGrantTicketInfo>& tickets) {
    cdm::CClientDataModel* model = appDataModel();
    // Read once: the order must not change while the sort runs.
    const bool byExpiry =
        model != nullptr && model->miniConfig().getBool(EMiniOption::PrefereTicketWithNearExpirationDate);
    std::sort(tickets.begin(), tickets.end(), [byExpiry](const CGrantTicketInfo& a, const CGrantTicketInfo& b) {
        const int dates = std::strcmp(a.expirationDate.c_str(), b.expirationDate.c_str());
        if (byExpiry) return dates != 0 ? dates < 0 : a.amount < b.amount;
        return a.amount != b.amount ? a.amount < b.amount : dates < 0;
    });
}

QString limitDiacriticSymbols(const QString& text, std::size_t maxMarks) {
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size() + 1);
    std::size_t marks = 0;
    for (const QChar unit : decomposed) {
        const QChar::Category category = unit.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining) {
            if (marks < maxMarks) out.append(unit);
            ++marks;
        } else {
            out.append(unit);
            marks = 0;
        }
    }
    return out;
}

tvl::base::CStringUtf8 limitDiacriticSymbols(const tvl::base::CStringUtf8& text, std::size_t maxMarks) {
    return tvl::base::CStringUtf8(
        limitDiacriticSymbols(QString::fromUtf8(text.c_str()), maxMarks).toUtf8().constData());
}

}  // namespace utils
}  // namespace Poker
