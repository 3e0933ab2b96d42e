import QtQuick 2.12
import QtQuick.Controls 2.12

// The touch list. Cells are filled by sclControl.prepareCell and
// sclControl.prepareHeaderCell; this file only lays them out and passes
// touches and scrolling on.
Image {
    id: root
    fillMode: Image.Stretch
    cache: false

    Component {
        id: listDelegate
        Row {
            id: row
            objectName: "row"
            property int modelIndex: index

            Repeater {
                objectName: "colRepeater"
                model: sclControl.rowSubCellsCount(row.modelIndex)
                Column {
                    id: column
                    objectName: "column"
                    property int colIndex: index

                    Repeater {
                        objectName: "rowRepeater"
                        model: sclControl.colSubCellsCount(row.modelIndex)
                        Item {
                            id: cell
                            objectName: "cell"
                            clip: true
                            property int rowIndex: index
                            property int subIndex: Math.max(column.colIndex, cell.rowIndex)

                            function cellItemAt(itemIndex) {
                                if (itemIndex < 0 || itemIndex >= cellItemsRepeater.count)
                                    return null
                                return cellItemsRepeater.itemAt(itemIndex)
                            }

                            Text {
                                visible: false
                                text: sclControl.prepareCell(cell, row.modelIndex, cell.subIndex)
                            }
                            Rectangle {
                                objectName: "bg-fill"
                                anchors.fill: parent
                                color: "transparent"
                            }
                            Image {
                                objectName: "bg"
                                fillMode: Image.Stretch
                                cache: false
                                clip: true
                            }
                            Image {
                                id: selectedBackground
                                objectName: "bg-sel"
                                fillMode: Image.Stretch
                                cache: false
                                clip: true
                            }
                            Repeater {
                                id: cellItemsRepeater
                                objectName: "cellItemsRepeater"
                                model: sclControl.cellDataItemsCount(row.modelIndex, cell.subIndex)
                                Item {
                                    clip: true
                                    Image {
                                        objectName: "image"
                                        fillMode: Image.Stretch
                                        cache: false
                                        clip: true
                                    }
                                    Text {
                                        objectName: "text"
                                        textFormat: Text.PlainText
                                        clip: true
                                        elide: Text.ElideRight
                                    }
                                }
                            }
                            MouseArea {
                                objectName: "mouse-area"
                                anchors.fill: parent
                                acceptedButtons: Qt.LeftButton
                                scrollGestureEnabled: false
                                onPressed: sclControl.onCellPressed(cell, mouse.x, mouse.y, row.modelIndex, cell.subIndex)
                                onClicked: sclControl.onCellClicked(cell, mouse.x, mouse.y, row.modelIndex, cell.subIndex)
                                onPressAndHold: {
                                    if (mouse.button === Qt.LeftButton && mouse.buttons === Qt.LeftButton)
                                        mouse.accepted = sclControl.onCellTapAndHold(cell, mouse.x, mouse.y,
                                                                                     row.modelIndex, cell.subIndex)
                                    else
                                        mouse.accepted = false
                                }
                                onPositionChanged: {
                                    mouse.accepted = false
                                    sclControl.onScrollingStarted()
                                }
                            }
                            NumberAnimation {
                                objectName: "opacityAnimator"
                                property int sclPostAniSelectedIndex: -1
                                target: selectedBackground
                                property: "opacity"
                                from: 1.0
                                to: 0.0
                                duration: 180
                                easing.type: Easing.OutCubic
                                running: false
                                onStopped: {
                                    selectedBackground.opacity = 1.0
                                    sclControl.setSelectedIndex(sclPostAniSelectedIndex)
                                    sclPostAniSelectedIndex = -1
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: listHeaderComponent
        Row {
            id: headerRow
            objectName: "headerRow"

            function colRepeaterModel() {
                return listView.orientation === ListView.Vertical ? sclControl.headerCellsCount() : 1
            }
            function rowRepeaterModel() {
                return listView.orientation === ListView.Horizontal ? sclControl.headerCellsCount() : 1
            }
            function refresh() {
                var columns = colRepeaterModel()
                if (columns !== headerColRepeater.count)
                    headerColRepeater.model = columns
                for (var i = 0; i < headerColRepeater.count; ++i) {
                    var headerColumn = headerColRepeater.itemAt(i)
                    if (headerColumn)
                        headerColumn.refreshRows()
                }
            }

            Repeater {
                id: headerColRepeater
                objectName: "headerColRepeater"
                model: headerRow.colRepeaterModel()
                Column {
                    id: headerColumn
                    objectName: "headerColumn"
                    property int colIndex: index

                    function refreshRows() {
                        var rows = headerRow.rowRepeaterModel()
                        if (rows !== headerRowRepeater.count)
                            headerRowRepeater.model = rows
                        for (var i = 0; i < headerRowRepeater.count; ++i) {
                            var headerCell = headerRowRepeater.itemAt(i)
                            if (headerCell)
                                headerCell.refreshDataItems()
                        }
                    }

                    Repeater {
                        id: headerRowRepeater
                        objectName: "headerRowRepeater"
                        model: headerRow.rowRepeaterModel()
                        Item {
                            id: headerCell
                            objectName: "headerCell"
                            clip: true
                            property int rowIndex: index
                            property int subIndex: Math.max(headerColumn.colIndex, headerCell.rowIndex)

                            function cellItemAt(itemIndex) {
                                if (itemIndex < 0 || itemIndex >= headerItemsRepeater.count)
                                    return null
                                return headerItemsRepeater.itemAt(itemIndex)
                            }
                            function refreshDataItems() {
                                var items = sclControl.headerCellDataItemsCount(headerCell.subIndex)
                                if (items !== headerItemsRepeater.count)
                                    headerItemsRepeater.model = items
                                sclControl.prepareHeaderCell(headerCell, headerCell.subIndex, headerButton.pressed)
                            }

                            Text {
                                visible: false
                                text: sclControl.prepareHeaderCell(headerCell, headerCell.subIndex, headerButton.pressed)
                            }
                            Rectangle {
                                objectName: "bg-fill"
                                anchors.fill: parent
                                color: "transparent"
                            }
                            Image {
                                objectName: "bg"
                                fillMode: Image.Stretch
                                cache: false
                                clip: true
                            }
                            Image {
                                objectName: "bg-sel"
                                fillMode: Image.Stretch
                                cache: false
                                clip: true
                            }
                            Repeater {
                                id: headerItemsRepeater
                                objectName: "headerCellDataItemRepeater"
                                model: sclControl.headerCellDataItemsCount(headerCell.subIndex)
                                Item {
                                    clip: true
                                    Image {
                                        objectName: "image"
                                        fillMode: Image.Stretch
                                        cache: false
                                        clip: true
                                    }
                                    Text {
                                        objectName: "text"
                                        textFormat: Text.PlainText
                                        clip: true
                                        elide: Text.ElideRight
                                    }
                                }
                            }
                            Button {
                                id: headerButton
                                anchors.fill: parent
                                z: 1000
                                background: Item {}
                                onClicked: sclControl.onHeaderCellClicked(headerCell, headerCell.subIndex)
                                onPressed: sclControl.prepareHeaderCell(headerCell, headerCell.subIndex, true)
                                onReleased: sclControl.prepareHeaderCell(headerCell, headerCell.subIndex, false)
                                onCanceled: sclControl.prepareHeaderCell(headerCell, headerCell.subIndex, false)
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: pullToRefreshIndicatorComponent
        Item {
            id: indicator
            property int optimalSize: Math.min(parent ? parent.width : 0, parent ? parent.height : 0) / 8
            anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
            z: 0xFFFFFFFF
            width: optimalSize
            height: optimalSize

            function indicatorImage() {
                return indicatorPicture
            }
            function startIndicatorRotation() {
                var animator = Qt.createQmlObject(
                    "import QtQuick 2.12\nimport QtQuick.Controls 2.12\n RotationAnimator {}", indicator)
                animator.target = indicatorPicture
                animator.from = indicatorPicture.rotation
                animator.to = indicatorPicture.rotation + 360
                animator.duration = 1000
                animator.loops = Animation.Infinite
                animator.start()
            }

            Rectangle {
                anchors.fill: parent
                color: "white"
                border.color: "black"
                radius: indicator.optimalSize / 2
            }
            Image {
                id: indicatorPicture
                anchors.fill: parent
                anchors.margins: indicator.optimalSize / 10
                fillMode: Image.Stretch
                cache: false
                clip: true
                source: "qrc:/private/images/circle-arrow.svg"
            }
        }
    }

    ListView {
        id: listView
        objectName: "listView"
        anchors.fill: parent
        model: sclControl.model()
        delegate: listDelegate
        focus: true
        clip: true

        property real sclVelocityFactor: 1.75
        property bool usePullToRefresh: false
        property int pullToRefreshBoundOffset: height / 4
        property bool isPullingToRefreshInProgress: false
        property bool shouldRefreshOnDragFinish: false
        property Item pullToRefreshIndicator: null

        ScrollBar.vertical: ScrollBar { id: verticalBar }
        ScrollBar.horizontal: ScrollBar { id: horizontalBar }

        function updateScrollBarsInteractivity(interactive) {
            verticalBar.interactive = interactive
            horizontalBar.interactive = verticalBar.interactive
        }
        function updateScrollBarsPolicy(vAlwaysOn, hAlwaysOn) {
            if (verticalBar.interactive)
                verticalBar.policy = vAlwaysOn ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            if (horizontalBar.interactive)
                horizontalBar.policy = hAlwaysOn ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
        function createHeader() {
            header = listHeaderComponent
            headerPositioning = ListView.OverlayHeader
            if (headerItem)
                headerItem.z = 0xFFFFFFF0
        }
        function updateHeader() {
            if (headerItem)
                headerItem.refresh()
        }
        // The indicator goes away by itself once its animation has run.
        function dismissIndicator(animatorText, property, to, duration) {
            var shown = pullToRefreshIndicator
            if (!shown)
                return
            var animator = null
            try {
                animator = Qt.createQmlObject(animatorText, shown)
            } catch (error) {
                animator = null
            }
            if (!animator) {
                shown.destroy()
                pullToRefreshIndicator = null
                return
            }
            animator.target = property === "opacity" ? shown.indicatorImage() : shown
            animator.property = property
            animator.from = animator.target[property]
            animator.to = to
            animator.duration = duration
            animator.stopped.connect(function() { shown.destroy() })
            pullToRefreshIndicator = null
            animator.start()
        }

        onMovementStarted: sclControl.onScrollingStarted()
        onMovementEnded: sclControl.onScrollingEnded()

        onVerticalOvershootChanged: {
            if (!usePullToRefresh)
                return
            if (!isPullingToRefreshInProgress && dragging && verticalOvershoot < 0) {
                isPullingToRefreshInProgress = true
                if (!pullToRefreshIndicator)
                    pullToRefreshIndicator = pullToRefreshIndicatorComponent.createObject(listView.contentItem.parent)
            }
            if (!isPullingToRefreshInProgress)
                return
            var distance = -verticalOvershoot
            var bound = pullToRefreshBoundOffset
            shouldRefreshOnDragFinish = distance > bound
            if (pullToRefreshIndicator) {
                pullToRefreshIndicator.y = Math.min(distance - pullToRefreshIndicator.optimalSize, bound)
                var picture = pullToRefreshIndicator.indicatorImage()
                picture.opacity = shouldRefreshOnDragFinish ? 1.0 : 0.5 * distance / bound
                picture.rotation = 360 * distance / bound
            }
        }
        onDraggingChanged: {
            if (!usePullToRefresh || dragging || !isPullingToRefreshInProgress)
                return
            isPullingToRefreshInProgress = false
            if (shouldRefreshOnDragFinish) {
                shouldRefreshOnDragFinish = false
                if (pullToRefreshIndicator) {
                    pullToRefreshIndicator.startIndicatorRotation()
                    dismissIndicator("import QtQuick 2.12\n NumberAnimation {}", "opacity", 0, 1000)
                }
                sclControl.generateRefreshEvent()
            } else if (pullToRefreshIndicator) {
                dismissIndicator("import QtQuick 2.12\n NumberAnimation {}", "y",
                                 -pullToRefreshIndicator.optimalSize, 250)
            }
        }
    }
}
