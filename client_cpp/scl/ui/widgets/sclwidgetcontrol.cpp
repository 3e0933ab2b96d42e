#include "scl/ui/widgets/sclwidgetcontrol.h"

#include <QtGui/QPalette>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QWidget>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

CWidgetControl::CWidgetControl() = default;
CWidgetControl::CWidgetControl(QObject* object, bool owns) : CControlImpl<CWidgetWindow>(object, owns) {}
CWidgetControl::~CWidgetControl() = default;

CStringUtf8 CWidgetControl::getToolTip() const { return Poker::common::fromQString(qWidget()->toolTip()); }

void CWidgetControl::setToolTip(const CStringUtf8& text) {
    if (text.empty()) {
        qWidget()->setToolTip(QString());
        return;
    }
    const QColor colour = QToolTip::palette().brush(QPalette::Current, QPalette::ToolTipText).color();
    const CStringUtf8 css = Poker::utils::colorToCss(fromQColor(colour), true);
    const CStringUtf8 shown = isOwnRichText() ? text : CStringUtf8::escapeXml(text);
    const CStringUtf8 wrapped = tvl::base::formatArg(CStringUtf8("<font color=\"%1\">%2</font>"), css, shown);
    qWidget()->setToolTip(Poker::common::toQString(wrapped));
}

}  // namespace scl
}  // namespace Poker
