import QtQuick 2.12
import QtQuick.Controls 2.12
import "QtTableSceneScript.js" as SceneScript

// The root of one table's scene: every picture and text of the table is an
// item inside it. The functions make the animation objects the scene plays.
Item {
    id: scene
    objectName: "scene"
    antialiasing: true
    clip: true

    function createParallelAnimationGroup() { return SceneScript.createParallelAnimationGroup(scene) }
    function createSequentialAnimationGroup() { return SceneScript.createSequentialAnimationGroup(scene) }
    function createXAnimator() { return SceneScript.createXAnimator(scene) }
    function createYAnimator() { return SceneScript.createYAnimator(scene) }
    function createPauseAnimation() { return SceneScript.createPauseAnimation(scene) }
    function createNumberAnimation() { return SceneScript.createNumberAnimation(scene) }
    function createOpacityAnimator() { return SceneScript.createOpacityAnimator(scene) }
    function createRotationAnimator() { return SceneScript.createRotationAnimator(scene) }
    function createRotation() { return SceneScript.createRotation(scene) }
    function createScale() { return SceneScript.createScale(scene) }
    function createTranslate() { return SceneScript.createTranslate(scene) }
    function itemTransform(item) { return SceneScript.itemTransform(item) }
    function addItemTransform(item, tr) { SceneScript.addItemTransform(item, tr) }
    function setItemTransform(item, list) { SceneScript.setItemTransform(item, list) }
    function resetItemScalingTransform(item) { SceneScript.resetItemScalingTransform(item) }
    function createItemRotationAnimation(item, axis, origin, initialAngle) {
        return SceneScript.createItemRotationAnimation(scene, item, axis, origin, initialAngle)
    }

    Component.onCompleted: console.log("Table Scene has been just created!")
}
