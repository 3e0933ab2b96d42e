#pragma once

// The widget line edit: a frameless QtCustomLineEdit over the skin image, with
// the edit's echo mode, validator, alignment, margins and colours, and the
// key capture of hot-key fields.

#include <QtWidgets/QLineEdit>

#include "scl/ui/iedit.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

namespace Poker {
namespace scl {

class CWidgetEdit : public CEditImpl<CWidgetControl> {
public:
    CWidgetEdit(IEditEvents* events, bool passwordMode);
    ~CWidgetEdit() override;

    void setPasswordMode(bool on) override;
    tvl::base::CStringUtf8 getPlaceholderText() const override;
    void setPlaceholderText(const tvl::base::CStringUtf8& text) override;
    bool isReadOnly() const override;
    void setReadOnly(bool readOnly) override;
    void setInputMask(const tvl::base::CStringUtf8& mask) override;
    int getMaxLength() const override;
    void setMaxLength(int length) override;
    void appendText(const tvl::base::CStringUtf8& text) override;
    void clear() override;
    int getSelectionStart() const override;
    int getSelectionLength() const override;
    void setSelection(int start, int length) override;
    void selectAll() override;
    void deselect() override;
    void applyValidator() override;
    void getText(tvl::base::CStringUtf8& out) const override;
    using CControlText::getText;
    void setTextOffsets(const CTextOffsets& offsets) override;
    using IWindow::setTextOffsets;
    void onTextStyleChanged(const tvl::base::CStringUtf8& text) override;
    tvl::base::CStringUtf8 buildStyleSheet() const override;

protected:
    void createControl(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                       const CFont& font, std::uint32_t flags, int ctrlId) override;

private:
    QLineEdit* lineEdit() const;
};

class QtCustomLineEdit : public QLineEdit {
    Q_OBJECT
public:
    QtCustomLineEdit(IEdit* owner, const QString& text, QWidget* parent);
    ~QtCustomLineEdit() override;
    void detachOwner() { m_owner = nullptr; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onTextChanged(const QString& text);

private:
    IEdit* m_owner;
};

}  // namespace scl
}  // namespace Poker
