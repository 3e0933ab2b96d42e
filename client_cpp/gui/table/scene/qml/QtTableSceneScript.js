// The factories of the table scene's animation objects and transforms. No
// library pragma: each scene has its own copy of the two cached components.

var parallelComponent = null
var sequentialComponent = null

function createGroup(name, fileName, cached, parent) {
    var component = cached
    if (component === null)
        component = Qt.createComponent(fileName)
    if (component.status !== Component.Ready) {
        console.log(name + "() failed: " + component.errorString())
        return { component: null, object: null }
    }
    var object = component.createObject(parent)
    if (object === null)
        console.log(name + "() failed: cannot create the object!")
    return { component: component, object: object }
}

function createParallelAnimationGroup(parent) {
    var made = createGroup("createParallelAnimationGroup", "QtTableSceneParallelAnimation.qml",
                           parallelComponent, parent)
    parallelComponent = made.component
    return made.object
}

function createSequentialAnimationGroup(parent) {
    var made = createGroup("createSequentialAnimationGroup", "QtTableSceneSequentialAnimation.qml",
                           sequentialComponent, parent)
    sequentialComponent = made.component
    return made.object
}

function createSingle(parent, type, name) {
    var source = "import QtQuick 2.12\nimport QtQuick.Controls 2.12\n" +
                 type + " { id: " + name + "; objectName: \"" + name + "\" }"
    var object = null
    try {
        object = Qt.createQmlObject(source, parent, name)
    } catch (error) {
        object = null
    }
    return object
}

function createLogged(parent, type, name, func) {
    var object = createSingle(parent, type, name)
    if (object === null)
        console.log(func + "() failed: cannot create the object!")
    return object
}

function createXAnimator(parent) { return createLogged(parent, "XAnimator", "xAnimator", "createXAnimator") }
function createYAnimator(parent) { return createLogged(parent, "YAnimator", "yAnimator", "createYAnimator") }
function createPauseAnimation(parent) { return createSingle(parent, "PauseAnimation", "pauseAnimation") }
function createNumberAnimation(parent) {
    return createLogged(parent, "NumberAnimation", "numberAnimation", "createNumberAnimation")
}
function createOpacityAnimator(parent) {
    return createLogged(parent, "OpacityAnimator", "opacityAnimator", "createOpacityAnimator")
}
function createRotationAnimator(parent) {
    return createLogged(parent, "RotationAnimator", "rotationAnimator", "createRotationAnimator")
}
function createRotation(parent) { return createLogged(parent, "Rotation", "rotation", "createRotation") }
function createScale(parent) { return createLogged(parent, "Scale", "scale", "createScale") }
function createTranslate(parent) { return createLogged(parent, "Translate", "translate", "createTranslate") }

function itemTransform(item) {
    var list = []
    if (!item)
        return list
    for (var i = 0; i < item.transform.length; ++i)
        list.push(item.transform[i])
    return list
}

function addItemTransform(item, tr) {
    if (!item)
        return
    var list = []
    for (var i = 0; i < item.transform.length; ++i) {
        if (item.transform[i].objectName !== tr.objectName)
            list.push(item.transform[i])
    }
    list.push(tr)
    item.transform = list
}

function setItemTransform(item, list) {
    if (!item)
        return
    console.log("setItemTransform(): " + item.transform.length + " -> " + list.length)
    item.transform = list
    console.log("setItemTransform(): now " + item.transform.length)
}

function resetItemScalingTransform(item) {
    if (!item)
        return
    var list = []
    for (var i = 0; i < item.transform.length; ++i) {
        var name = item.transform[i].objectName
        if (name !== "scale" && name !== "translate")
            list.push(item.transform[i])
    }
    item.transform = list
}

function createItemRotationAnimation(parent, item, axis, origin, initialAngle) {
    var rotation = createRotation(parent)
    var animation = createNumberAnimation(parent)
    if (rotation === null || animation === null)
        return null
    rotation.axis = axis
    // A point of the item's plane, or a point in space.
    rotation.origin = Qt.vector3d(origin.x, origin.y, origin.z === undefined ? 0 : origin.z)
    rotation.angle = initialAngle
    addItemTransform(item, rotation)
    animation.target = rotation
    animation.property = "angle"
    return animation
}
