import QtQuick 2.12
import QtQuick.Controls 2.12

Label {
    id: root
    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }

    SwipeView {
        id: view
        objectName: "view"
        anchors.fill: parent
        currentIndex: pageIndicator.currentIndex
    }

    PageIndicator {
        id: pageIndicator
        objectName: "pageIndicator"
        interactive: true
        count: view ? view.count : 0
        currentIndex: view ? view.currentIndex : 0
        anchors.bottom: root.bottom
        anchors.horizontalCenter: root.horizontalCenter
    }

    Component {
        id: wrapperComponent
        Item { clip: true }
    }

    Component {
        id: indicatorDelegate
        Item {
            id: indicatorItem
            objectName: "indicatorItem"
            clip: true
            implicitWidth: Math.max(inactiveImage.implicitWidth, activeImage.implicitWidth)
            implicitHeight: Math.max(inactiveImage.implicitHeight, activeImage.implicitHeight)
            Image {
                id: inactiveImage
                objectName: "inactiveImage"
                opacity: index === pageIndicator.currentIndex ? 0.0 : 0.95
                Behavior on opacity { OpacityAnimator { duration: 150 } }
            }
            Image {
                id: activeImage
                objectName: "activeImage"
                opacity: index === pageIndicator.currentIndex ? 0.95 : 0.0
                Behavior on opacity { OpacityAnimator { duration: 150 } }
            }
        }
    }

    function addSwipeViewItem(item) {
        var wrapper = wrapperComponent.createObject(view)
        item.parent = wrapper
        view.addItem(wrapper)
        return wrapper
    }
    function insertSwipeViewItem(index, item) {
        var wrapper = wrapperComponent.createObject(view)
        item.parent = wrapper
        view.insertItem(index, wrapper)
        return wrapper
    }
    function enableCustomPageIndicator() {
        pageIndicator.delegate = indicatorDelegate
    }
}
