import QtQuick 2.12
import QtQuick.Controls 2.12

Slider {
    id: control
    property string toolTip: ""
    live: true
    snapMode: Slider.SnapAlways
    locale: Qt.locale("en")

    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval * 2
    ToolTip.timeout: 5000
    ToolTip.text: toolTip
    ToolTip.visible: toolTip !== "" && control.hovered

    onMoved: sclControl.onMoved()

    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }
    handle: Image {
        fillMode: Image.Stretch
        cache: false
        x: control.horizontal ? control.leftPadding + control.visualPosition * (control.availableWidth - width)
                              : control.leftPadding + (control.availableWidth - width) / 2
        y: control.horizontal ? control.topPadding + (control.availableHeight - height) / 2
                              : control.topPadding + control.visualPosition * (control.availableHeight - height)
    }
}
