#pragma once

// The QtQuickControl of each QML control kind: it makes the kind's item from
// the module's component of its own name, refreshes it from the control and
// turns the component's calls on `sclControl` into the control's events.

#include <cstdint>
#include <vector>

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include "scl/private/Quick/QtQuickControl.h"

class QQmlComponent;

namespace Poker {
namespace scl {

class IButton;
class ICheckBox;
class IComboBox;
class IEdit;
class IProgressBar;
class IStatic;
class ITrackBar;

class QtQuickLabel : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickLabel(IStatic* owner);
    bool createItem(QObject* parent) override;
    void updateItem() override;
    bool isHyperLink() const { return m_isHyperLink; }

    Q_INVOKABLE void onLinkClicked(const QString& link);
    Q_INVOKABLE void onMouseEnter();
    Q_INVOKABLE void onMouseLeave();
    Q_INVOKABLE void onMousePress();
    Q_INVOKABLE void onMouseRelease();

private:
    IStatic* m_static;
    bool m_isHyperLink;
    static QQmlComponent* s_component;
};

class QtQuickButton : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickButton(IButton* owner);
    bool createItem(QObject* parent) override;
    void updateItem() override;
    void setText(const tvl::base::CStringUtf8& text);
    // A button with id 0, 1, 5 or 6 on a dialog ends the dialog; any other
    // click goes to the owner.
    void reportClick();

    Q_INVOKABLE void onClicked();
    Q_INVOKABLE void onPressed();
    Q_INVOKABLE void onReleased();
    Q_INVOKABLE void onCanceled();
    Q_INVOKABLE void onMouseEnter();
    Q_INVOKABLE void onMouseLeave();

private:
    bool closeDialogWithButtonId();
    void restyle();

    IButton* m_button;
    static QQmlComponent* s_component;
};

class QtQuickCheckBox : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickCheckBox(ICheckBox* owner);
    bool createItem(QObject* parent) override;
    void updateItem() override;
    virtual int imageState() const;
    QQuickItem* contentItem() const;

    Q_INVOKABLE void onClicked();
    Q_INVOKABLE void onCanceled();

protected:
    bool createWith(QObject* parent, QQmlComponent*& component);
    ICheckBox* m_box;

private:
    static QQmlComponent* s_component;
};

class QtQuickRadioButton : public QtQuickCheckBox {
    Q_OBJECT
public:
    QtQuickRadioButton(ICheckBox* owner, bool newGroup);
    bool createItem(QObject* parent) override;
    int imageState() const override;
    void setText(const tvl::base::CStringUtf8& text);
    // The other radio buttons under the same parent restyle themselves.
    void refreshGroup();
    bool startsGroup() const { return m_newGroup; }

private:
    bool m_newGroup;
    static QQmlComponent* s_component;
};

class QtQuickEdit : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickEdit(IEdit* owner);
    bool createItem(QObject* parent) override;
    void updateItem() override;

    Q_INVOKABLE void onTextChanged();
    Q_INVOKABLE void onFocusChanged(bool focused);
    Q_INVOKABLE bool onKeyPressed(int key, int modifiers, const QString& text);

private:
    IEdit* m_edit;
    static QQmlComponent* s_component;
};

// The entries of a QML combo box: text and a 64-bit value.
class QtQuickComboBoxModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct CEntry {
        QString text;
        std::uint64_t data = 0;
    };

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void append(const QString& text, std::uint64_t value);
    void remove(int row);
    void clear();
    bool setText(int row, const QString& text);
    bool setValue(int row, std::uint64_t value);
    const std::vector<CEntry>& entries() const { return m_entries; }

private:
    std::vector<CEntry> m_entries;
};

class QtQuickComboBox : public QtQuickControl {
    Q_OBJECT
    Q_PROPERTY(QObject* dataModel READ dataModel CONSTANT)
public:
    explicit QtQuickComboBox(IComboBox* owner);
    bool createItem(QObject* parent) override;
    void updateItem() override;
    QObject* dataModel() { return &m_model; }
    QtQuickComboBoxModel& model() { return m_model; }
    QQuickItem* contentItem() const;

    Q_INVOKABLE void onSelChanged(int index);
    Q_INVOKABLE void onAccepted();
    Q_INVOKABLE void onPopupWillShow();
    Q_INVOKABLE void onPopupDidShow();
    Q_INVOKABLE void onPopupDidHide();
    Q_INVOKABLE void onMouseEnter();
    Q_INVOKABLE void onMouseLeave();

private:
    IComboBox* m_combo;
    QtQuickComboBoxModel m_model;
    static QQmlComponent* s_component;
};

class QtQuickSlider : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickSlider(ITrackBar* owner);
    bool createItem(QObject* parent) override;
    void updateItem() override;

    Q_INVOKABLE void onMoved();

private:
    ITrackBar* m_trackBar;
    static QQmlComponent* s_component;
};

class QtQuickProgressBar : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickProgressBar(IProgressBar* owner);
    bool createItem(QObject* parent) override;
    void updateItem() override;
    QQuickItem* textItem() const;

private:
    IProgressBar* m_bar;
    static QQmlComponent* s_component;
};


}  // namespace scl
}  // namespace Poker
