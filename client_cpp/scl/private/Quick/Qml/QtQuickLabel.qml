import QtQuick 2.12
import QtQuick.Controls 2.12

Label {
    id: label
    property string toolTip: ""
    property bool isHelpHint: false
    property bool capitalize: false
    property Item animatedBackground: AnimatedImage {
        objectName: "animatedImage"
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
        visible: false
    }
    property Item coloredBackground: Rectangle {
        objectName: "coloredBackground"
        color: "transparent"
        border.color: "transparent"
        border.width: 1
        anchors.fill: parent
        visible: false
    }

    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval * 2
    ToolTip.timeout: 5000
    ToolTip.text: toolTip
    ToolTip.visible: toolTip !== "" && mouseArea.containsMouse

    onCapitalizeChanged: font.capitalization = capitalize ? Font.AllUppercase : Font.MixedCase
    onLinkActivated: sclControl.onLinkClicked(link)

    background: Image {
        objectName: "staticImage"
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
        visible: false
    }

    MouseArea {
        id: mouseArea
        objectName: "mouseArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        hoverEnabled: true
        propagateComposedEvents: true
        onEntered: sclControl.onMouseEnter()
        onExited: sclControl.onMouseLeave()
        onPressed: {
            sclControl.onMousePress()
            mouse.accepted = false
            if (label.isHelpHint && label.toolTip !== "")
                label.ToolTip.show(label.toolTip, 2000)
        }
    }
}
