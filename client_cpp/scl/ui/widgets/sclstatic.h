#pragma once

// The widget label: a QtCustomLabel that paints the label's state image and
// its text itself, plays animated images, shows help hints and reports clicks
// and links.

#include <QtWidgets/QLabel>

#include "scl/ui/istatic.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

namespace Poker {
namespace scl {

class CWidgetStatic : public CStaticImpl<CWidgetControl> {
public:
    explicit CWidgetStatic(CCharImageSet* charImages = nullptr);
    ~CWidgetStatic() override;

    bool isHelpHint() const override { return m_helpHint; }
    void setHelpHint(bool hint) override { m_helpHint = hint; }
    bool isRichText() const override;
    void updateBitmap(int column, int row) override;
    bool isWordWrap() const override;
    void setWordWrap(bool wrap) override;
    void detach() override;
    void onTextStyleChanged(const tvl::base::CStringUtf8& text) override;
    tvl::base::CStringUtf8 buildStyleSheet() const override;

    // The text as the label shows it now (elided to its width when it neither
    // wraps nor is rich text nor adjusts its font).
    QString shownText() const;

protected:
    void createControl(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                       const CFont& font, std::uint32_t flags, int ctrlId) override;

private:
    bool m_helpHint = false;
};

class QtCustomLabel : public QLabel {
    Q_OBJECT
public:
    QtCustomLabel(IStatic* owner, QWidget* parent);
    ~QtCustomLabel() override;

    void detachOwner() { m_owner = nullptr; }
    IStatic* owner() const { return m_owner; }
    bool hintFlag() const { return m_hintFlag; }
    // The rectangle the current state image is drawn into and the part of
    // the image drawn there (fit and fill modes).
    static void imageRects(const QRect& widgetRect, const QSize& imageSize, bool fit, bool fill, QRect& target,
                           QRect& source);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onLinkClicked(const QString& link);

private:
    void postHint();

    IStatic* m_owner;
    bool m_isLink;
    bool m_hintFlag = true;
};

}  // namespace scl
}  // namespace Poker
