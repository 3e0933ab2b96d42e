#include "scl/ui/sclhelpers.h"

#include <QtGui/QGuiApplication>

#include "common/config/QtHelpers.h"

namespace Poker {
namespace scl {

double applicationDevicePixelRatio() { return qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0; }

tvl::base::CStringUtf8 formatArgs(const tvl::base::CStringUtf8& format, const tvl::base::CStringUtf8& first,
                                  const tvl::base::CStringUtf8& second) {
    const QString text = Poker::common::toQString(format);
    const QString one = Poker::common::toQString(first);
    const QString two = Poker::common::toQString(second);
    QString result;
    result.reserve(text.size() + one.size() + two.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('%') || i + 1 == text.size()) {
            result.append(c);
            continue;
        }
        const QChar next = text.at(++i);
        if (next == QLatin1Char('1')) {
            result.append(one);
        } else if (next == QLatin1Char('2')) {
            result.append(two);
        } else {
            result.append(next);
        }
    }
    return Poker::common::fromQString(result);
}

}  // namespace scl
}  // namespace Poker
