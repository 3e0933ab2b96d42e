import QtQuick 2.12
import QtQuick.Controls 2.12

TextField {
    id: control
    property string toolTip: ""
    selectByMouse: true

    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval * 2
    ToolTip.timeout: 5000
    ToolTip.text: toolTip
    ToolTip.visible: toolTip !== "" && control.hovered
    hoverEnabled: true

    onTextEdited: sclControl.onTextChanged()
    onActiveFocusChanged: sclControl.onFocusChanged(activeFocus)
    Keys.onPressed: event.accepted = sclControl.onKeyPressed(event.key, event.modifiers, event.text)

    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }
}
