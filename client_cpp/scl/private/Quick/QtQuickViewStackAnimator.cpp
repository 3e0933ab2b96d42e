#include "scl/private/Quick/QtQuickViewStackAnimator.h"

#include <QtCore/QVariant>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include "scl/private/Quick/QtQuickControl.h"

namespace Poker {
namespace scl {

namespace detail_quickanimator {

// One inline document per factory, compiled on first use.
struct CFactory {
    const char* document;
    const char* failed;
    const char* notCreated;
    QQmlComponent* component;
};

const char* const kGroupFunction =
    "    function addAnimation(ani) {\n"
    "        var list = [];\n"
    "        for (var i = 0; i < animations.length; ++i) list.push(animations[i]);\n"
    "        list.push(ani);\n"
    "        animations = list;\n"
    "    }\n";

enum EFactory { fParallel, fSequential, fX, fY, fOpacity, fNumber, fBlur, fCount };

CFactory* factories() {
    static const QByteArray parallel = QByteArray(
        "import QtQuick 2.12\nimport QtQuick.Controls 2.12\nParallelAnimation {\n    id: parallelAni\n"
        "    objectName: \"parallelAnimation\"\n") + kGroupFunction + "}\n";
    static const QByteArray sequential = QByteArray(
        "import QtQuick 2.12\nimport QtQuick.Controls 2.12\nSequentialAnimation {\n    id: sequentialAni\n"
        "    objectName: \"sequentialAnimation\"\n") + kGroupFunction + "}\n";
    static CFactory table[fCount] = {
        {parallel.constData(), "QtQuickViewStackAnimator::createParallelAnimationGroup failed: ",
         "QQmlComponent::create() failed for ParallelAnimation !!!", nullptr},
        {sequential.constData(), "QtQuickViewStackAnimator::createSequentialAnimationGroup failed: ",
         "QQmlComponent::create() failed for SequentialAnimation !!!", nullptr},
        {"import QtQuick 2.12\nimport QtQuick.Controls 2.12\nXAnimator { objectName: \"xAnimator\" }\n",
         "QtQuickViewStackAnimator::createXAnimator failed: ", "QQmlComponent::create() failed for XAnimator !!!",
         nullptr},
        {"import QtQuick 2.12\nimport QtQuick.Controls 2.12\nYAnimator { objectName: \"yAnimator\" }\n",
         "QtQuickViewStackAnimator::createYAnimator failed: ", "QQmlComponent::create() failed for YAnimator !!!",
         nullptr},
        {"import QtQuick 2.12\nimport QtQuick.Controls 2.12\nOpacityAnimator { objectName: \"opacityAnimator\" }\n",
         "QtQuickViewStackAnimator::createOpacityAnimator failed: ",
         "QQmlComponent::create() failed for OpacityAnimator !!!", nullptr},
        {"import QtQuick 2.12\nNumberAnimation { objectName: \"numberAnimation\" }\n",
         "QtQuickViewStackAnimator::createNumberAnimation failed: ",
         "QQmlComponent::create() failed for NumberAnimation !!!", nullptr},
        {"import QtQuick 2.12\nimport QtGraphicalEffects 1.0\nFastBlur { objectName: \"fastBlur\" }\n",
         "QtQuickViewStackAnimator::createFastBlurItem failed: ", "QQmlComponent::create() failed for FastBlur !!!",
         nullptr},
    };
    return table;
}

QObject* create(EFactory which) {
    CFactory& factory = factories()[which];
    if (factory.component == nullptr) {
        factory.component = new QQmlComponent(QtQuickControl::sharedEngine());
        factory.component->setData(QByteArray(factory.document), QUrl());
    }
    if (factory.component->status() != QQmlComponent::Ready) {
        QtQuickControl::logDebug(QString::fromLatin1(factory.failed) + factory.component->errorString());
        factory.component->deleteLater();
        factory.component = nullptr;
        return nullptr;
    }
    QObject* object = factory.component->create(nullptr);
    if (object == nullptr) QtQuickControl::logDebug(QString::fromLatin1(factory.notCreated));
    return object;
}

QObject* adopt(QObject* object, QObject* parent) {
    if (object == nullptr) return nullptr;
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    object->setParent(parent);
    return object;
}

QObject* createGroup(EFactory which, QObject* parent) {
    SCL_ASSERT(qobject_cast<QQuickWindow*>(parent) != nullptr || qobject_cast<QQuickItem*>(parent) != nullptr,
               which == fParallel ? "createParallelAnimationGroup" : "createSequentialAnimationGroup",
               "qobject_cast<QQuickWindow *>( parentObject ) != nullptr || qobject_cast<QQuickItem *>( parentObject ) "
               "!= nullptr");
    return adopt(create(which), parent);
}

}  // namespace detail_quickanimator

QtQuickViewStackAnimator::QtQuickViewStackAnimator(CViewStackController* controller)
    : QtViewStackAnimatorBase(controller) {
    setDuration(kDurationMs);
}

QtQuickViewStackAnimator::~QtQuickViewStackAnimator() { disconnect(); }

QObject* QtQuickViewStackAnimator::createParallelAnimationGroup(QObject* parent) {
    return detail_quickanimator::createGroup(detail_quickanimator::fParallel, parent);
}

QObject* QtQuickViewStackAnimator::createSequentialAnimationGroup(QObject* parent) {
    return detail_quickanimator::createGroup(detail_quickanimator::fSequential, parent);
}

QObject* QtQuickViewStackAnimator::createXAnimator(QObject* parent) {
    return detail_quickanimator::adopt(detail_quickanimator::create(detail_quickanimator::fX), parent);
}

QObject* QtQuickViewStackAnimator::createYAnimator(QObject* parent) {
    return detail_quickanimator::adopt(detail_quickanimator::create(detail_quickanimator::fY), parent);
}

QObject* QtQuickViewStackAnimator::createOpacityAnimator(QObject* parent) {
    return detail_quickanimator::adopt(detail_quickanimator::create(detail_quickanimator::fOpacity), parent);
}

QObject* QtQuickViewStackAnimator::createNumberAnimation(QObject* parent) {
    return detail_quickanimator::adopt(detail_quickanimator::create(detail_quickanimator::fNumber), parent);
}

QQuickItem* QtQuickViewStackAnimator::createFastBlurItem(QQuickItem* source) {
    QObject* object = detail_quickanimator::create(detail_quickanimator::fBlur);
    auto* blur = qobject_cast<QQuickItem*>(object);
    if (blur == nullptr) {
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(blur, QQmlEngine::CppOwnership);
    if (source != nullptr) {
        blur->setParentItem(source->parentItem());
        blur->setPosition(source->position());
        blur->setSize(source->size());
        blur->setProperty("source", QVariant::fromValue(source));
    }
    return blur;
}

bool QtQuickViewStackAnimator::addAnimation(QObject* group, QObject* animation) {
    if (group == nullptr || animation == nullptr) return false;
    return QMetaObject::invokeMethod(group, "addAnimation", Qt::DirectConnection,
                                     Q_ARG(QVariant, QVariant::fromValue(animation)));
}

}  // namespace scl
}  // namespace Poker
