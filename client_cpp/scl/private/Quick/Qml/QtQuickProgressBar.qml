import QtQuick 2.12
import QtQuick.Controls 2.12

ProgressBar {
    id: control
    property string toolTip: ""
    property color color: "black"
    // Above the fill, which is made after it and would otherwise cover it.
    property Item textItem: Label {
        parent: control
        z: 1
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        clip: true
        visible: false
        color: control.color
        font: control.font
    }
    indeterminate: false

    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval * 2
    ToolTip.timeout: 5000
    ToolTip.text: toolTip
    ToolTip.visible: toolTip !== "" && control.hovered

    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }
    contentItem: Item {
        x: 0
        y: 0
        clip: true
        Image {
            objectName: "fillImage"
            x: 0
            y: 0
            width: control.visualPosition * control.availableWidth
            height: parent.height
            clip: true
            fillMode: Image.Pad
            horizontalAlignment: Image.AlignLeft
            verticalAlignment: Image.AlignTop
            cache: false
        }
    }
}
