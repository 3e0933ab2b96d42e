#include "scl/ui/widgets/sclhyperlink.h"

#include <QtCore/QUrl>
#include <QtGui/QPalette>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFragment>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolTip>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclfont.h"
#include "scl/ui/quick/sclquickstatic.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

const char* const IHyperLink::kDefaultUrl = "https://www.qt.io/";

bool IHyperLinkEvents::hyperLinkClicked(IHyperLink*) { return false; }

IHyperLink::~IHyperLink() = default;

void openHyperLinkUrl(const CStringUtf8& url) { Poker::common::openUrl(url); }

IHyperLink* IHyperLink::createInstance(WindowingSubsystem kind, IHyperLinkEvents* events) {
    switch (kind) {
        case WindowingSubsystem::wsWidgets:
            return new CWidgetHyperLink(events);
        case WindowingSubsystem::wsQuick:
            return new CQuickHyperLink(events);
    }
    return nullptr;
}

void IHyperLink::parseLink(const CStringUtf8& html, CStringUtf8& text, CStringUtf8& href) {
    text.clear();
    href.clear();
    QTextDocument document;
    document.setHtml(Poker::common::toQString(html));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isAnchor()) continue;
            if (href.empty()) href = Poker::common::fromQString(fragment.charFormat().anchorHref());
            break;
        }
        if (!href.empty()) {
            text = Poker::common::fromQString(block.text());
            if (!text.empty()) return;
        }
    }
    text = html;
}

CStringUtf8 IHyperLink::buildLinkHtml(const CStringUtf8& style, const CStringUtf8& text, const CStringUtf8& url) {
    if (url.empty()) {
        CStringUtf8 visible;
        CStringUtf8 href;
        parseLink(text, visible, href);
        if (!href.empty()) {
            return tvl::base::formatArg(CStringUtf8("<style type=text/css>a { %1 }</style>%2"), style, text);
        }
    }
    const CStringUtf8 urlText = url.empty() ? text : url;
    QUrl qurl(QString::fromLatin1(urlText.c_str(), static_cast<int>(urlText.size())));
    if (!qurl.isValid()) qurl = QUrl(QString::fromLatin1(kDefaultUrl));
    const CStringUtf8 visible = text.empty() ? urlText : text;
    QString escaped = Poker::common::toQString(visible).toHtmlEscaped();
    if (escaped.contains(QLatin1Char(' '))) {
        const bool trailing = escaped.endsWith(QLatin1Char(' '));
        const QStringList pieces = escaped.split(QLatin1Char(' '));
        QString joined;
        for (int i = 0; i < pieces.size(); ++i) {
            joined += pieces[i];
            if (i + 1 < pieces.size() || trailing) joined += QStringLiteral("&nbsp;");
        }
        escaped = joined;
    }
    const QString encoded = QString::fromLatin1(qurl.toEncoded(QUrl::FullyEncoded));
    return tvl::base::formatArg(CStringUtf8("<style type=text/css>a { %1 }</style><a href=\"%2\">%3</a>"), style,
                                Poker::common::fromQString(encoded.toHtmlEscaped()),
                                Poker::common::fromQString(escaped));
}

CWidgetHyperLink::CWidgetHyperLink(IHyperLinkEvents* events) : CHyperLinkImpl<CWidgetStatic>(events) {}

CStringUtf8 CWidgetHyperLink::buildStyleSheet() const {
    const CFont& font = isHover() ? getFontHover() : getFont();
    CStringUtf8 sheet = tvl::base::formatArg(CStringUtf8("background-color: transparent;color: %1;"),
                                             Poker::utils::colorToCss(font.getColor(), true));
    if (!font.isUnderline()) sheet.append("text-decoration: none;");
    return sheet;
}

void CWidgetHyperLink::createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                                     const CFont& font, std::uint32_t flags, int ctrlId) {
    CWidgetStatic::createControl(parent, position, text, font, flags, ctrlId);
    if (!isWindow()) return;
    auto* label = qobject_cast<QLabel*>(qObject());
    label->setAlignment(toQtAlignment(position.hAnchor, position.vAnchor));
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(false);
}

IInfoTip::~IInfoTip() = default;

IInfoTip* IInfoTip::createInstance(WindowingSubsystem kind) {
    switch (kind) {
        case WindowingSubsystem::wsWidgets:
            return new CWidgetInfoTip();
        case WindowingSubsystem::wsQuick:
            return new CQuickInfoTip();
    }
    return nullptr;
}

CWidgetInfoTip::CWidgetInfoTip() = default;

void CWidgetInfoTip::applySkin(IWindow* parent, const CPosition& position, const CStringUtf8& text, const CFont& font,
                               std::uint32_t flags, int ctrlId) {
    CFont tipFont(font);
    tipFont.setColor(fromQColor(QToolTip::palette().color(QPalette::ToolTipText)));
    CInfoTipImpl<CWidgetStatic>::applySkin(parent, position, text, tipFont, flags, ctrlId);
    if (isWindow()) qobject_cast<QLabel*>(qObject())->setContentsMargins(5, 3, 9, 7);
}

}  // namespace scl
}  // namespace Poker
