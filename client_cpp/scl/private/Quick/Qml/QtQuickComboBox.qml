import QtQuick 2.12
import QtQuick.Controls 2.12

ComboBox {
    id: control
    property string toolTip: ""
    property color color: "black"
    model: sclControl ? sclControl.dataModel : null
    textRole: "display"
    hoverEnabled: true

    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval * 2
    ToolTip.timeout: 5000
    ToolTip.text: toolTip
    ToolTip.visible: toolTip !== "" && control.hovered

    onActivated: sclControl.onSelChanged(index)
    onAccepted: sclControl.onAccepted()
    onHoveredChanged: hovered ? sclControl.onMouseEnter() : sclControl.onMouseLeave()

    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }
    contentItem: TextField {
        text: control.editable ? control.editText : control.displayText
        font: control.font
        color: control.color
        readOnly: !control.editable
        background: null
        onTextEdited: control.editText = text
    }
    popup.onAboutToShow: sclControl.onPopupWillShow()
    popup.onOpened: sclControl.onPopupDidShow()
    popup.onClosed: sclControl.onPopupDidHide()
}
