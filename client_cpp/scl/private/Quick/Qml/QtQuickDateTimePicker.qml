import QtQuick 2.12
import QtQuick.Controls 2.12

Button {
    id: control
    property string toolTip: ""
    property color color: "black"
    property var date: new Date()

    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval * 2
    ToolTip.timeout: 5000
    ToolTip.text: toolTip
    ToolTip.visible: toolTip !== "" && control.hovered

    contentItem: Label {
        font: control.font
        color: control.color
        verticalAlignment: Text.AlignVCenter
    }
    onClicked: popup.open()

    Popup {
        id: popup
        modal: true
        focus: true
        onClosed: sclControl.onPopupClosed()
        Row {
            Tumbler { id: dayTumbler; objectName: "dayTumbler"; visibleItemCount: 3 }
            Tumbler { id: monthTumbler; objectName: "monthTumbler"; visibleItemCount: 3 }
            Tumbler { id: yearTumbler; objectName: "yearTumbler"; visibleItemCount: 3 }
            Tumbler { id: dateTumbler; objectName: "dateTumbler"; visibleItemCount: 3 }
            Tumbler { id: hourTumbler; objectName: "hourTumbler"; visibleItemCount: 3 }
            Tumbler { id: minsTumbler; objectName: "minsTumbler"; visibleItemCount: 3 }
            Tumbler { id: amPmTumbler; objectName: "amPmTumbler"; visibleItemCount: 3 }
        }
    }
}
