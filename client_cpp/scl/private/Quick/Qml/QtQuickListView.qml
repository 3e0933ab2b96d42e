import QtQuick 2.12
import QtQuick.Controls 2.12

Item {
    id: root
    property string toolTip: ""
    property Item background: Image {
        parent: root
        objectName: "background"
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
        z: -1
    }

    ListView {
        id: listView
        objectName: "listView"
        property bool usePullToRefresh: false
        anchors.fill: parent
        clip: true
        model: ListModel {}
        delegate: Item {
            width: listView.width
            height: 40
        }
    }
}
