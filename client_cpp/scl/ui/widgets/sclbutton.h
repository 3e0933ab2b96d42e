#pragma once

// The widget push button: a QtImageButton that paints one row of the
// button's state strip, its icon and its caption, and reports clicks on
// release or, in press-timer mode, 200 ms after the press.

#include <QtWidgets/QPushButton>

#include "scl/ui/ibutton.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"


namespace Poker {
namespace scl {

class CWidgetButton : public CButtonImpl<CWidgetControl> {
public:
    CWidgetButton(IButtonEvents* events, bool clickOnPress, bool adjustWidth);
    ~CWidgetButton() override;

    bool isDown() const override;
    void setDown(bool down) override;
    bool isCheckable() const override;
    void setCheckable(bool checkable) override;
    bool isChecked() const override;
    void setChecked(bool checked) override;
    bool isAutoRepeat() const override;
    void setAutoRepeat(bool repeat) override;
    void click() override;
    void getText(tvl::base::CStringUtf8& out) const override;
    using CControlText::getText;
    void setTabStop(bool tabStop) override;
    void onTextStyleChanged(const tvl::base::CStringUtf8& text) override;
    tvl::base::CStringUtf8 buildStyleSheet() const override;

protected:
    void refreshState() override;
    void createControl(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& caption,
                       const CFont& font, std::uint32_t flags, int ctrlId) override;
};

class QtImageButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(double totalOpacity READ totalOpacity WRITE setTotalOpacity)
public:
    QtImageButton(IButton* owner, const QString& caption, int ctrlId, QWidget* parent);
    ~QtImageButton() override;

    double totalOpacity() const { return m_totalOpacity; }
    void setTotalOpacity(double opacity);
    void detachOwner() { m_owner = nullptr; }

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onClick(bool checked);
    void onPress();

private:
    IButton* m_owner;
    double m_totalOpacity = 1.0;
    bool m_grabbed = false;
};

}  // namespace scl
}  // namespace Poker
