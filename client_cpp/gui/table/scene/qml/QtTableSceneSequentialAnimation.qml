import QtQuick 2.12

// A group of the table scene's animations; it tells the scene when it starts
// and when it stops.
SequentialAnimation {
    id: group
    objectName: "sequentialAnimation"

    function animationCount() { return group.animations.length }
    function animationAt(idx) {
        if (idx < 0 || idx >= group.animations.length)
            return null
        return group.animations[idx]
    }
    function animationList() {
        var list = []
        for (var i = 0; i < group.animations.length; ++i)
            list.push(group.animations[i])
        return list
    }
    function addAnimation(ani) {
        var list = animationList()
        list.push(ani)
        group.animations = list
    }
    function removeAnimation(ani) {
        var list = animationList()
        var idx = list.indexOf(ani)
        if (idx < 0) {
            console.log("removeAnimation(): the item not found!")
            return false
        }
        list.splice(idx, 1)
        group.animations = list
        return true
    }
    function removeAnimationAt(idx) {
        var list = animationList()
        if (idx < 0 || idx >= list.length) {
            console.log("removeAnimationAt(): invalid item index " + idx)
            return null
        }
        var taken = list.splice(idx, 1)[0]
        group.animations = list
        return taken
    }

    onStarted: cppScene.onAnimationGroupStarted(group)
    onStopped: cppScene.onAnimationGroupFinished(group)
}
