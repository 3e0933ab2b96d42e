#pragma once

// The QObject behind every QML control: it makes the control's item from a
// component of the module "SCL" 1.0, gives the item a context in which it is
// visible as `sclControl`, receives the item's callbacks and keeps the item
// in step with the control.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include "tvl/Core/StringUtf8.h"

class QQmlComponent;
class QQmlContext;
class QQmlEngine;
class QQuickItem;

namespace Poker {
namespace scl {

class CFont;
class CImage;
class IControl;
class QtQuickImageProvider;

class QtQuickControl : public QObject {
    Q_OBJECT
public:
    explicit QtQuickControl(IControl* control);
    ~QtQuickControl() override;

    virtual bool createItem(QObject* parent);
    virtual void updateItem() = 0;

    void releaseItem();
    QQuickItem* item() const;
    IControl* control() const { return m_control; }
    QQmlContext* context() const { return m_context; }
    QtQuickImageProvider* imageProvider() const { return m_imageProvider; }
    QQuickItem* backgroundItem() const;
    CImage fitImageToControl(const CImage& image) const;
    void setImageSource(QObject* imageItem, const CImage& image, const tvl::base::CStringUtf8& id);

    // Shows a text on a QML text item. It is plain text unless `rich` says the
    // client marked it as its own rich text (showsAsMarkup): nicks and other
    // texts from outside may hold markup that would load pictures.
    static void setItemText(QObject* item, const tvl::base::CStringUtf8& text, const CFont* elideFont,
                            bool rich = false);
    static bool setEnumProperty(QObject* object, const char* property, const char* enumName, const char* key);

    // The process's one engine, with the module's resources loaded.
    static QQmlEngine* sharedEngine();
    // Registers the file of a component of the module once; false on failure.
    static bool registerComponent(const QString& name);
    static const QStringList& registeredComponents();
    // The class name without its namespaces.
    static QString componentNameOf(const QObject* object);
    // The back end's debug log.
    static void logDebug(const QString& text);
    // Calls a QML function of an object synchronously.
    static bool invoke(QObject* object, const char* method, QVariant* result = nullptr,
                       const QVariant& first = QVariant(), const QVariant& second = QVariant());

protected:
    // The shared part of every subclass's createItem after the base: builds
    // the cached component on first use, creates the item in this object's
    // context and puts it under the parent.
    bool createComponentItem(QObject* parent, QQmlComponent*& component);

    IControl* m_control;
    QQmlContext* m_context = nullptr;
    QPointer<QQuickItem> m_item;
    QtQuickImageProvider* m_imageProvider = nullptr;
};

}  // namespace scl
}  // namespace Poker
