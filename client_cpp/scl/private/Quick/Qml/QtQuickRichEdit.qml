import QtQuick 2.12
import QtQuick.Controls 2.12

Flickable {
    id: view
    clip: true
    pressDelay: 0
    property string toolTip: ""
    property color color: "black"

    ScrollBar.vertical: ScrollBar { id: vBar; policy: ScrollBar.AsNeeded }
    ScrollBar.horizontal: ScrollBar { id: hBar; policy: ScrollBar.AsNeeded }

    TextArea.flickable: TextArea {
        id: textArea
        objectName: "textArea"
        property string toolTip: view.toolTip
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.Wrap
        renderType: Text.NativeRendering
        hoverEnabled: true
        focus: true
        selectByMouse: true
        color: view.color
        background: Image {
            fillMode: Image.Stretch
            cache: false
            anchors.fill: parent
        }

        ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval * 2
        ToolTip.timeout: 5000
        ToolTip.text: toolTip
        ToolTip.visible: toolTip !== "" && textArea.hovered

        onCursorRectangleChanged: {
            var r = cursorRectangle
            if (r.y < view.contentY)
                view.contentY = r.y
            else if (r.y + r.height > view.contentY + view.height)
                view.contentY = r.y + r.height - view.height
        }
        onTextChanged: sclControl.onTextChanged()
        onLinkActivated: sclControl.onLinkActivated(link)
        Keys.onPressed: event.accepted = !sclControl.onKeyPressed(event.key, event.modifiers, event.text)

        function setFontBold(bold) { font.weight = bold ? Font.Bold : Font.Normal }
        function setFontItalic(italic) { font.italic = italic }
        function setFontUnderline(underline) { font.underline = underline }
        function setFontPointSize(size) { font.pointSize = size }
    }

    Rectangle {
        id: overlappingRectangle
        objectName: "overlappingRectangle"
        parent: view
        color: "#AFFFFFFF"
        border.color: "black"
        radius: 5
        visible: false
        z: 100
        width: busyIndicator.width + 20
        height: busyIndicator.height + 20
        anchors.centerIn: parent
    }
    BusyIndicator {
        id: busyIndicator
        objectName: "busyIndicator"
        parent: view
        running: false
        z: 101
        anchors.centerIn: parent
    }

    function showScrollBar(isVertical, show) {
        var bar = isVertical ? vBar : hBar
        bar.policy = show ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    }
    function updateContentSize() {
        textArea.width = Math.max(view.width, textArea.contentWidth + textArea.leftPadding + textArea.rightPadding)
        textArea.height = Math.max(view.height, textArea.contentHeight + textArea.topPadding + textArea.bottomPadding)
        view.contentWidth = textArea.width
        view.contentHeight = textArea.height
    }
    function toggleBusyStatus(toggle) {
        busyIndicator.running = toggle
        overlappingRectangle.visible = toggle
    }
}
