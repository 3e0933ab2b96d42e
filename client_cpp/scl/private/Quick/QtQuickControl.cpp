#include "scl/private/Quick/QtQuickControl.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaEnum>
#include <QtCore/QMetaObject>
#include <QtCore/QUrl>
#include <QtGui/QFontMetrics>
#include <QtGui/QPalette>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcontroltext.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/private/Quick/QtQuickImageProvider.h"
#include "scl/ui/icontrol.h"
#include "tvl/Logging/Logger.h"

static void sclQuickInitResources() { Q_INIT_RESOURCE(sclquick); }

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_quickcontrol {

QStringList& registeredNames() {
    static QStringList names;
    return names;
}

}  // namespace detail_quickcontrol

void QtQuickControl::logDebug(const QString& text) {
    static tvl::base::logging::CLogger logger("Poker.Scl.Quick");
    TVL_LOG_DEBUG(logger, Poker::common::fromQString(text));
}

QtQuickControl::QtQuickControl(IControl* control) : QObject(nullptr), m_control(control) {}

QtQuickControl::~QtQuickControl() {
    QtQuickImageProvider::unregisterProvider(m_imageProvider);
    if (!m_item.isNull()) delete m_item.data();
    delete m_context;
}

QQmlEngine* QtQuickControl::sharedEngine() {
    static QQmlEngine* engine = nullptr;
    if (engine == nullptr) {
        sclQuickInitResources();
        engine = new QQmlEngine();
    }
    return engine;
}

bool QtQuickControl::registerComponent(const QString& name) {
    QStringList& names = detail_quickcontrol::registeredNames();
    if (names.contains(name)) return true;
    sharedEngine();
    const QUrl url(QStringLiteral("qrc:///private/Quick/Qml/") + name + QStringLiteral(".qml"));
    const QByteArray typeName = name.toLatin1();
    // The type name must outlive the registration.
    static QList<QByteArray> keptNames;
    keptNames.append(typeName);
    if (qmlRegisterType(url, "SCL", 1, 0, keptNames.last().constData()) < 0) {
        logDebug(QStringLiteral("Error registering Quick Control ") + name);
        return false;
    }
    names.append(name);
    return true;
}

const QStringList& QtQuickControl::registeredComponents() { return detail_quickcontrol::registeredNames(); }

QString QtQuickControl::componentNameOf(const QObject* object) {
    const QString name = QString::fromLatin1(object->metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

bool QtQuickControl::createItem(QObject*) {
    if (!m_item.isNull()) {
        QQuickItem* old = m_item.data();
        m_item.clear();
        delete old;
    }
    QQmlEngine* engine = sharedEngine();
    if (m_imageProvider == nullptr) {
        auto* window = dynamic_cast<IWindow*>(m_control);
        SCL_ASSERT(window != nullptr, "createItem", "WIN( m_control ) != nullptr");
        m_imageProvider = QtQuickImageProvider::registerProvider(window, engine);
    }
    registerComponent(componentNameOf(this));
    auto* context = new QQmlContext(engine->rootContext());
    delete m_context;
    m_context = context;
    m_context->setContextProperty(QStringLiteral("sclControl"), this);
    return true;
}

bool QtQuickControl::createComponentItem(QObject* parent, QQmlComponent*& component) {
    const QString name = componentNameOf(this);
    if (component == nullptr) {
        component = new QQmlComponent(sharedEngine());
        component->setData(QByteArray("import SCL 1.0\n") + name.toLatin1() + QByteArray(" {}"), QUrl());
    }
    if (component->status() != QQmlComponent::Ready) {
        logDebug(name + QStringLiteral("::createItem failed: ") + component->errorString());
        component->deleteLater();
        component = nullptr;
        return false;
    }
    QObject* created = component->create(m_context);
    auto* item = qobject_cast<QQuickItem*>(created);
    if (item == nullptr) {
        delete created;
        return false;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    m_item = item;
    item->setClip(true);
    if (auto* parentItem = qobject_cast<QQuickItem*>(parent)) {
        item->setParentItem(parentItem);
    } else if (auto* window = qobject_cast<QQuickWindow*>(parent)) {
        item->setParentItem(window->contentItem());
    }
    return true;
}

void QtQuickControl::releaseItem() { m_item.clear(); }

QQuickItem* QtQuickControl::item() const { return m_item.data(); }

QQuickItem* QtQuickControl::backgroundItem() const {
    if (m_item.isNull()) return nullptr;
    const QVariant value = m_item->property("background");
    if (!value.isValid()) return nullptr;
    return value.value<QQuickItem*>();
}

CImage QtQuickControl::fitImageToControl(const CImage& image) const {
    auto* window = dynamic_cast<IWindow*>(m_control);
    if (window == nullptr || !window->isWindow() || image.isNull()) return image;
    const CPosition client = window->getPosition();
    if (client.width <= 0 || client.height <= 0) return image;
    const CPosition& reference = m_control->m_originalPosition;
    if (reference.x == 0 && reference.y == 0 && reference.width == 0 && reference.height == 0) return image;
    if (image.width() == client.width && image.height() == client.height) return image;
    CImage stretched;
    image.resize(client.width, client.height, stretched);
    return stretched;
}

void QtQuickControl::setImageSource(QObject* imageItem, const CImage& image, const CStringUtf8& id) {
    if (imageItem == nullptr || m_imageProvider == nullptr) return;
    if (image.isNull()) {
        // Forget the key too, so that publishing the same picture again
        // shows it instead of being taken for the picture already shown.
        imageItem->setProperty("source", QUrl());
        imageItem->setProperty("pixmapKey", QVariant());
        return;
    }
    bool ok = false;
    const qint64 shown = imageItem->property("pixmapKey").toLongLong(&ok);
    const qint64 key = image.getPixmap().cacheKey();
    if (ok && shown == key) return;
    imageItem->setProperty("pixmapKey", key);
    imageItem->setProperty("source", QUrl());
    m_imageProvider->setImage(id, image);
    imageItem->setProperty("source", QUrl(m_imageProvider->imageUrl(id)));
}

void QtQuickControl::setItemText(QObject* item, const CStringUtf8& text, const CFont* elideFont, bool rich) {
    if (item == nullptr) return;
    QString shown = Poker::common::toQString(text);
    shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
    rich = rich && CControlText::isMarkup(shown);
    // Plain first: neither the old text nor the new one is ever laid out as
    // markup unless the new one is rich.
    setEnumProperty(item, "textFormat", "TextFormat", "PlainText");
    if (!shown.isEmpty()) {
        const bool hasLineBreak = shown.contains(QLatin1Char('\n'));
        if (shown.endsWith(QLatin1Char('\n'))) shown.chop(1);
        if (rich) shown.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        setEnumProperty(item, "wrapMode", "WrapMode", hasLineBreak ? "Wrap" : "NoWrap");
        // Cutting markup would break its tags: only plain text is elided.
        if (!hasLineBreak && !rich && elideFont != nullptr) {
            const QFontMetrics metrics(elideFont->getQFont());
            const int width = static_cast<int>(item->property("width").toReal());
            shown = metrics.elidedText(shown, Qt::ElideRight, width, Qt::TextShowMnemonic);
        }
    }
    item->setProperty("text", shown);
    if (rich) setEnumProperty(item, "textFormat", "TextFormat", "RichText");
}

bool QtQuickControl::setEnumProperty(QObject* object, const char* property, const char* enumName, const char* key) {
    if (object == nullptr) return false;
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfEnumerator(enumName);
    if (index < 0) return false;
    bool ok = false;
    const int value = meta->enumerator(index).keyToValue(key, &ok);
    if (!ok) return false;
    object->setProperty(property, value);
    return true;
}

bool QtQuickControl::invoke(QObject* object, const char* method, QVariant* result, const QVariant& first,
                            const QVariant& second) {
    if (object == nullptr) return false;
    QVariant ignored;
    QVariant& out = result != nullptr ? *result : ignored;
    if (!second.isValid() && !first.isValid()) {
        return QMetaObject::invokeMethod(object, method, Qt::DirectConnection, Q_RETURN_ARG(QVariant, out));
    }
    if (!second.isValid()) {
        return QMetaObject::invokeMethod(object, method, Qt::DirectConnection, Q_RETURN_ARG(QVariant, out),
                                         Q_ARG(QVariant, first));
    }
    return QMetaObject::invokeMethod(object, method, Qt::DirectConnection, Q_RETURN_ARG(QVariant, out),
                                     Q_ARG(QVariant, first), Q_ARG(QVariant, second));
}

}  // namespace scl
}  // namespace Poker
