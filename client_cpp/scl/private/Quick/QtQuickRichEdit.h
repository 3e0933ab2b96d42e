#pragma once

// The QtQuickControl of the QML rich edit: it makes the QtQuickRichEdit item
// (a Flickable around a rich-text TextArea named "textArea"), gives access
// to the area's text document and forwards the component's text, link and
// key callbacks to the rich edit.

#include <QtCore/QPointer>
#include <QtGui/QTextCursor>

#include "scl/private/Quick/QtQuickControl.h"

class QQmlComponent;
class QTextDocument;

namespace Poker {
namespace scl {

class IRichEdit;

class QtQuickRichEdit : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickRichEdit(IRichEdit* owner);
    ~QtQuickRichEdit() override;

    bool createItem(QObject* parent) override;
    void updateItem() override;

    // The TextArea (the root when the component has none); null before createItem.
    QQuickItem* textArea() const;
    QTextDocument* document() const;
    // A cursor on the document over the area's selection, or at its cursor position.
    QTextCursor textCursor() const;
    void updateContentSize();
    void showScrollBar(bool vertical, bool alwaysOn);
    bool openLinks() const { return m_openLinks; }
    void setOpenLinks(bool open) { m_openLinks = open; }

    Q_INVOKABLE void onTextChanged();
    Q_INVOKABLE void onLinkActivated(const QString& link);
    // False marks the key as taken (the component swallows it).
    Q_INVOKABLE bool onKeyPressed(int key, int modifiers, const QString& text);

public slots:
    void checkTextColor();

private:
    IRichEdit* m_richEdit;
    QPointer<QQuickItem> m_textArea;
    bool m_openLinks = false;
    static QQmlComponent* s_component;
};

}  // namespace scl
}  // namespace Poker
