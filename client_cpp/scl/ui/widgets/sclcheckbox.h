#pragma once

// The widget check box and radio button: a QCheckBox or QRadioButton that
// paints the skin's indicator strip at its left and the caption after it.

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include "scl/ui/icheckbox.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

namespace Poker {
namespace scl {

class CWidgetCheckBox : public CCheckBoxImpl<CWidgetControl> {
public:
    explicit CWidgetCheckBox(ICheckBoxEvents* events);
    ~CWidgetCheckBox() override;

    bool isDown() const override;
    bool isChecked() const override;
    void setChecked(bool checked, bool asClick = false) override;
    void click() override;
    void getText(tvl::base::CStringUtf8& out) const override;
    using CControlText::getText;
    void onTextStyleChanged(const tvl::base::CStringUtf8& text) override;
    tvl::base::CStringUtf8 buildStyleSheet() const override;

protected:
    void createControl(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& caption,
                       const CFont& font, std::uint32_t flags, int ctrlId) override;
};

// The skin painting both widgets share.
void paintCheckBoxSkin(QWidget* widget, ICheckBox* owner, int row, double factor);

class QtCustomCheckBox : public QCheckBox {
    Q_OBJECT
public:
    QtCustomCheckBox(ICheckBox* owner, QWidget* parent);
    ~QtCustomCheckBox() override;
    void detachOwner() { m_owner = nullptr; }

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onStateChanged(int state);

private:
    ICheckBox* m_owner;
    bool m_grabbed = false;
};

class QtCustomRadioButton : public QRadioButton {
    Q_OBJECT
public:
    QtCustomRadioButton(ICheckBox* owner, QWidget* parent, bool newGroup);
    ~QtCustomRadioButton() override;
    void detachOwner() { m_owner = nullptr; }

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onStateChanged(bool checked);

private:
    ICheckBox* m_owner;
    bool m_grabbed = false;
};

}  // namespace scl
}  // namespace Poker
