import QtQuick 2.12
import QtQuick.Controls 2.12

RadioButton {
    id: control
    hoverEnabled: true
    property string toolTip: ""

    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval * 2
    ToolTip.timeout: 5000
    ToolTip.text: toolTip
    ToolTip.visible: toolTip !== "" && control.hovered

    onClicked: sclControl.onClicked()
    onCanceled: sclControl.onCanceled()
    Keys.onPressed: {
        if (event.key === Qt.Key_Down || event.key === Qt.Key_Up)
            event.accepted = true
    }
    function addToButtonGroup(group) {
        group.addButton(control)
    }

    indicator: Image {
        fillMode: Image.Stretch
        cache: false
    }
    contentItem: Label {
        font: control.font
        text: control.text
        // Captions may carry player text: plain until the control marks its own rich text.
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
    }
}
