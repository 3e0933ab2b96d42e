import QtQuick 2.12
import QtQuick.Controls 2.12

Button {
    id: control
    property string toolTip: ""
    property bool capitalize: false

    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval * 2
    ToolTip.timeout: 5000
    ToolTip.text: toolTip
    ToolTip.visible: toolTip !== "" && mouseArea.containsMouse

    onCapitalizeChanged: font.capitalization = capitalize ? Font.AllUppercase : Font.MixedCase
    onClicked: sclControl.onClicked()
    onPressed: sclControl.onPressed()
    onReleased: sclControl.onReleased()
    onCanceled: sclControl.onCanceled()

    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }
    contentItem: Label {
        font: control.font
        text: control.text
        // Captions may carry player text: plain until the control marks its own rich text.
        textFormat: Text.PlainText
    }
    indicator: Image {
        fillMode: Image.Stretch
        cache: false
    }

    MouseArea {
        id: mouseArea
        objectName: "mouseArea"
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        hoverEnabled: true
        propagateComposedEvents: true
        onEntered: sclControl.onMouseEnter()
        onExited: sclControl.onMouseLeave()
    }
}
